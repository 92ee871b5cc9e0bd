// The customer card as built: its controls, their captions and limits, the province lists,
// the hint bar, and a layout in which nothing is cut off or overlaps.
#include "app/Application.h"
#include "customers/Clienti.h"
#include "support/TestEnv.h"
#include "ui/FocusFrame.h"
#include "ui/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

namespace {

// The province codes of both drop-downs, in list order.
const QStringList kProvince = {
    "AG", "AL", "AN", "AO", "AP", "AQ", "AR", "AT", "AV", "BA", "BG", "BI", "BL", "BN", "BO", "BR", "BS", "BT", "BZ",
    "CA", "CB", "CE", "CH", "CI", "CL", "CN", "CO", "CR", "CS", "CT", "CZ", "EE", "EN", "FC", "FE", "FG", "FI", "FM",
    "FO", "FR", "GE", "GO", "GR", "IM", "IS", "KR", "LC", "LE", "LI", "LO", "LT", "LU", "MB", "MC", "MD", "ME", "MI",
    "MN", "MO", "MS", "MT", "NA", "NO", "NU", "OG", "OR", "OT", "PA", "PC", "PD", "PE", "PG", "PI", "PN", "PO", "PR",
    "PT", "PU", "PV", "PZ", "RA", "RC", "RE", "RG", "RI", "RM", "RN", "RO", "SA", "SI", "SO", "SP", "SR", "SS", "SV",
    "TA", "TE", "TN", "TO", "TP", "TR", "TS", "TV", "UD", "VA", "VB", "VC", "VE", "VI", "VR", "VT", "VV"};

// Sends one synthetic mouse move at (2, 2) in the target's own coordinates and returns whatever
// the hint bar then holds. If the card ignores the move, the bar's earlier text comes back
// unchanged, so callers that expect an empty result first hover a control that writes a hint.
QString Hovered(TfrmClienti *w, QWidget *target)
{
    // The point (2, 2) lies inside any target at least 3 x 3 pixels. The global position is
    // derived from it with mapToGlobal, so both coordinates describe the same spot.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the move synchronously, without the event loop, so panInfo can be read on
    // the very next line.
    QApplication::sendEvent(target, &move);
    return w->panInfo->text();
}

// Widgets that are drawn: visible, with every ancestor up to the window visible too.
QList<QWidget *> Drawn(QWidget *parent)
{
    // Only the direct children of one parent are returned; the caller in
    // nothingCutOffOrOverlapping walks the rest of the tree itself, level by level.
    QList<QWidget *> out;
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && !w->isHidden() && !w->isWindow())
            out << w;
    }
    return out;
}

} // namespace

// Layout tests for the customer card. Each slot with a `_data` companion runs once per row of that
// table through QtTest, and every test builds the card afresh inside its own TestEnv.
class TestClientiLayout : public QObject
{
    Q_OBJECT
private slots:
    void controls_data();
    void controls();
    void provinceLists();
    void hiddenHolders();
    void buttons_data();
    void buttons();
    void hints_data();
    void hints();
    void backgroundEmptiesHint_data();
    void backgroundEmptiesHint();
    void boxesAndCaptionsLeaveHint();
    void nothingCutOffOrOverlapping();
};

// One row per box, in screen order. Besides each box's own data, a row carries the name of the row
// before it, so controls() can check each box's place against its predecessor.
void TestClientiLayout::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<QString>("previous");   // the box before it in screen order
    // Screen order: section by section, row by row, left to right.
    const struct {
        const char *name;
        const char *caption;
        int max;
        int section;
        int row;
        bool centred;
    } rows[] = {
        {"txtCliente", "Cognome e nome:", 50, 1, 1, false}, {"txtDataNasc", "Data di nascita:", 30, 1, 1, true},
        {"txtComuneNasc", "Comune di nascita:", 50, 1, 1, false}, {"txtProvNasc", "Prov.", 2, 1, 1, false},
        {"txtSesso", "Sesso:", 1, 1, 2, true}, {"txtRecapito", "Tel. preferenziale:", 50, 1, 2, false},
        {"txtIndirizzoRes", "Residente in Via / Piazza e numero civico:", 50, 1, 2, false},
        {"txtProvRes", "Prov.", 2, 1, 2, false}, {"txtComuneRes", "Comune di residenza:", 50, 1, 3, false},
        {"txtCapRes", "CAP:", 5, 1, 3, false}, {"txtEstremi", "Modalit\u00E0 di pagamento:", 250, 1, 3, false},
        {"txtTelCasa", "Tel. casa:", 30, 2, 1, false}, {"txtTelUff", "Tel. ufficio:", 30, 2, 1, false},
        {"txtTelCel", "Tel. cellulare:", 30, 2, 1, false}, {"txtFax", "PEC:", 30, 2, 2, false},
        {"txtEmail", "E-mail:", 50, 2, 2, false}, {"txtCodFisc", "Codice fiscale:", 16, 3, 1, false},
        {"txtCarta", "Carta di credito n.", 30, 3, 1, false}, {"txtScadeCarta", "Scadenza:", 30, 3, 1, false},
        {"txtPartitaIva", "Partita IVA:", 11, 3, 2, false}, {"txtIban", "IBAN:", 27, 3, 2, false},
        {"txtDocumento", "Estremi documento:", 120, 4, 1, false}, {"txtOccupazione", "Occupazione:", 50, 4, 1, false},
        {"txtCivile", "Stato civile:", 50, 4, 1, false}, {"txtTitoli", "Titoli e qualifiche:", 120, 4, 2, false},
        {"txtProdotti", "Prodotti o servizi di interesse:", 120, 4, 2, false}, {"txtZona", "Zona:", 50, 4, 2, false},
        {"txtQuestioni", "Questioni in sospeso:", 250, 5, 1, false}, {"txtNote", "Note:", 250, 5, 2, false},
    };
    // `previous` starts empty, so the first box (txtCliente) gets an empty `previous` and
    // controls() skips the ordering check for it.
    QString previous;
    for (const auto &r : rows) {
        QTest::newRow(r.name) << QString::fromLatin1(r.name) << QString::fromUtf8(r.caption) << r.max << r.section
                              << r.row << r.centred << previous;
        previous = QString::fromLatin1(r.name);
    }
}

// Each box has its section and place in screen order, its caption above it, its field's
// limit, its alignment, and the fonts of the card.
void TestClientiLayout::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(int, maxLength);
    QFETCH(int, section);
    QFETCH(int, row);
    QFETCH(bool, centred);
    QFETCH(QString, previous);
    TestEnv env(true);
    TfrmClienti *w = frmClienti();
    ShowActive(w);
    QWidget *box = w->findChild<QWidget *>(name);
    QVERIFY(box);
    // The box must sit directly in its section frame: section 3 means a parent named
    // "shpSezione3", as for txtCodFisc.
    QCOMPARE(box->parentWidget()->objectName(), QStringLiteral("shpSezione%1").arg(section));
    // Its place after the box before it: further right on the same row, lower down in the
    // same section when a new row starts, or in the section below.
    if (!previous.isEmpty()) {
        QWidget *before = w->findChild<QWidget *>(previous);
        QVERIFY(before);
        // Both positions are mapped into card coordinates; they are only compared in the same-row
        // branch, where the two boxes share a parent.
        const QPoint at = box->mapTo(w, QPoint());
        const QPoint beforeAt = before->mapTo(w, QPoint());
        // A different parent means this box opens a new section, for example txtTelCasa after
        // txtEstremi. It must then be on row 1, and the previous section must end above the new
        // one.
        if (before->parentWidget() != box->parentWidget()) {
            QCOMPARE(row, 1);
            // geometry().bottom() is the last pixel row (y + height - 1), so the strict < only
            // requires that the two frames do not share a pixel row.
            QVERIFY(before->parentWidget()->geometry().bottom() < box->parentWidget()->y());
        } else if (before->y() == box->y()) {
            // Same y means same row. beforeAt.x() + width is one past the earlier box's right
            // edge, so the strict < asks for at least one free pixel between them.
            QVERIFY(beforeAt.x() + before->width() < at.x());
        } else {
            // A new row inside the same section. It must lie wholly below the previous box and
            // start at the same x, within its section, as txtCliente has within section 1.
            QVERIFY(row > 1);
            QVERIFY(before->geometry().bottom() < box->y());
            QCOMPARE(box->x(), w->findChild<QWidget *>(QStringLiteral("txtCliente"))->x());   // a row starts at the left
        }
    }
    auto *combo = qobject_cast<QComboBox *>(box);
    // For a combo box the inner line edit carries the length limit and alignment. A widget that is
    // neither a combo box nor a line edit yields null and fails the next check.
    QLineEdit *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(box);
    QVERIFY(edit);
    // Exactly the names starting with txtProv (txtProvNasc and txtProvRes) must be combo boxes;
    // every other box must be a plain line edit.
    QCOMPARE(bool(combo), name.startsWith(QLatin1String("txtProv")));
    if (combo)
        QVERIFY(combo->isEditable());
    QCOMPARE(edit->maxLength(), maxLength);
    // Only txtDataNasc and txtSesso are marked centred in the table; every other box must not have
    // AlignHCenter set.
    QCOMPARE(bool(edit->alignment() & Qt::AlignHCenter), centred);
    QVERIFY(box->font().bold());
    QCOMPARE(box->font().pointSize(), 12);
    QCOMPARE(box->font().family(), QStringLiteral("Verdana"));

    // Captions are searched among the section's direct children by exact text, same left x, and
    // lying wholly above the box. Both "Prov." captions sit in section 1, so the text alone cannot
    // tell them apart; the position checks must.
    QLabel *label = nullptr;
    for (QLabel *l : box->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (l->text() == caption && l->x() == box->x() && l->geometry().bottom() < box->y())
            label = l;
    QVERIFY2(label, "caption right above the box");
    QVERIFY(!label->font().bold());

    // The focus frame is found by the name TFocusFrame::NameFor derives from the box's name.
    QWidget *frame = w->findChild<QWidget *>(TFocusFrame::NameFor(name));
    QVERIFY(frame);
    // The frame must surround the box by 4 pixels on each side: a box at (10, 20) sized 100 x 24
    // needs a frame at (6, 16) sized 108 x 32.
    QCOMPARE(frame->geometry(), box->geometry().adjusted(-4, -4, 4, 4));
}

void TestClientiLayout::provinceLists()
{
    TestEnv env(true);
    TfrmClienti *w = frmClienti();
    ShowActive(w);
    // Both drop-downs are held to the same list.
    for (QComboBox *combo : {w->txtProvNasc, w->txtProvRes}) {
        // 112 is the length of kProvince: five rows of 19 codes plus a last row of 17.
        QCOMPARE(combo->count(), 112);
        // Neither combo box starts with a selection.
        QCOMPARE(combo->currentIndex(), -1);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        QCOMPARE(items, kProvince);
        // Equality with kProvince already fixes the order. These checks state the rules the list
        // must keep whatever kProvince holds: ascending, without duplicates (removeDuplicates
        // returns the number removed), from AG to VV.
        QStringList sorted = items;
        sorted.sort();
        QCOMPARE(items, sorted);
        QCOMPARE(items.removeDuplicates(), 0);
        QCOMPARE(items.first(), QStringLiteral("AG"));
        QCOMPARE(items.last(), QStringLiteral("VV"));
        for (const char *code : {"EE", "FO", "MB", "RM", "OT", "VB"})
            QVERIFY2(items.contains(QLatin1String(code)), code);
    }
}

void TestClientiLayout::hiddenHolders()
{
    TestEnv env(true);
    TfrmClienti *w = frmClienti();
    // Read before ShowActive, so the hint text and title must come from building the card, not
    // from showing it.
    QCOMPARE(w->panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    QCOMPARE(w->windowTitle(), QStringLiteral(" Telvarno - Archivio Clienti"));
    ShowActive(w);
    // Six attachment labels that must exist, stay invisible once the card is shown, and sit
    // directly inside imgDecoro.
    for (const char *name : {"lblFile01", "lblFile02", "lblFile03", "lblDesc01", "lblDesc02", "lblDesc03"}) {
        auto *l = w->findChild<QLabel *>(QLatin1String(name));
        QVERIFY2(l && !l->isVisible(), name);
        QCOMPARE(l->parentWidget()->objectName(), QStringLiteral("imgDecoro"));
    }
    QVERIFY(w->lblPosizione->isVisible());
    QCOMPARE(w->lblPosizione->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(w->lblPosizione->font().pointSize(), 12);
    QVERIFY(w->lblPosizione->font().bold());
    QVERIFY(w->lblPosizione->alignment() & Qt::AlignHCenter);
    // The navigation bar, left to right.
    int x = -1;
    for (const char *name : {"cmdPrimo", "cmdIndietro", "lblPosizione", "cmdAvanti", "cmdUltimo"}) {
        QWidget *control = w->findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(control, name);
        QCOMPARE(control->parentWidget()->objectName(), QStringLiteral("shpNavigazione"));
        QVERIFY2(control->x() > x, name);
        x = control->geometry().right();
    }
    QCOMPARE(w->chkRicontatta->text(), QStringLiteral("Da ricontattare"));
    QVERIFY(w->chkRicontatta->font().bold());
    QCOMPARE(w->chkRicontatta->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(w->panInfo->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(w->panInfo->font().pointSize(), 12);
    // 29 focus frames: one for each row of controls_data.
    QCOMPARE(w->findChildren<TFocusFrame *>().size(), 29);
}

void TestClientiLayout::buttons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("word");
    // Button name and the word it shows, in the column's top-to-bottom order.
    const char *column[][2] = {
        {"cmdNuovo", "Nuovo"}, {"cmdDuplica", "Duplica"}, {"cmdFile", "Allega file"}, {"cmdSalva", "Salva"},
        {"cmdTrova", "Trova"}, {"cmdAnteprima", "Anteprima"}, {"cmdStampa", "Stampa"}, {"cmdPDF", "Crea PDF"},
        {"cmdRicontatta", "Da ricontattare"}, {"cmdEsporta", "Esporta archivio"}, {"cmdGuida", "Guida"},
        {"cmdEsci", "Esci"},
    };
    for (const auto &c : column)
        QTest::newRow(c[0]) << QString::fromLatin1(c[0]) << QString::fromLatin1(c[1]);
}

// The right-hand column: twelve 148 x 32 picture buttons, top to bottom in this order.
void TestClientiLayout::buttons()
{
    QFETCH(QString, name);
    QFETCH(QString, word);
    TestEnv env(true);
    TfrmClienti *w = frmClienti();
    ShowActive(w);
    auto *b = w->findChild<TImageButton *>(name);
    QVERIFY(b);
    QCOMPARE(b->text(), word);
    // A fixed 148 x 32. The later fit check subtracts the height, leaving a square for the icon,
    // and 6 more pixels: 148 - 32 - 6 = 110 pixels for the word.
    QCOMPARE(b->size(), QSize(148, 32));
    QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
    // NoFocus means these buttons take focus neither by click nor by Tab.
    QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    // The row in the column.
    const QStringList order = {"cmdNuovo", "cmdDuplica", "cmdFile", "cmdSalva", "cmdTrova", "cmdAnteprima",
                               "cmdStampa", "cmdPDF", "cmdRicontatta", "cmdEsporta", "cmdGuida", "cmdEsci"};
    // indexOf gives the button's row in the column. For cmdNuovo, i is 0 and there is no
    // predecessor to check; every other button must start below the one before it.
    const int i = order.indexOf(name);
    if (i > 0)
        QVERIFY(w->findChild<QWidget *>(order.at(i - 1))->geometry().bottom() < b->y());
    // The word fits beside its icon.
    QVERIFY(QFontMetrics(b->font()).horizontalAdvance(word) <= b->width() - b->height() - 6);
}

void TestClientiLayout::hints_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    const char *rows[][2] = {
        {"cmdNuovo", "Prepara la schermata per la registrazione di una nuova scheda."},
        {"cmdDuplica", "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
        {"cmdFile", "Allega file alla scheda corrente."},
        {"cmdSalva", "Salva la scheda corrente in archivio."},
        {"cmdTrova", "Trova una scheda in archivio."},
        {"cmdAnteprima", "Visualizza l'anteprima di stampa."},
        {"cmdStampa", "Stampa la scheda corrente."},
        {"cmdPDF", "Esporta la scheda in formato PDF."},
        {"cmdRicontatta", "Visualizza il riepilogo delle persone da ricontattare."},
        {"cmdEsporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
        {"cmdGuida", "Visualizza la guida in linea."},
        {"cmdEsci", "Esci dalla schermata di lavoro corrente."},
        {"cmdPrimo", "Visualizza la prima scheda in archivio."},
        {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
        {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
        {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
        {"btnEmail", "Invia una e-mail all'indirizzo indicato."},
        {"btnCodFisc", "Controlla il codice fiscale."},
        {"btnCarta", "Controlla il numero di carta di credito."},
        {"btnPartitaIva", "Controlla il numero di partita IVA."},
        {"btnIban", "Controlla l'IBAN."},
        {"btnProve", "Visualizza lo storico delle telefonate del cliente archiviate nel registro delle chiamate."},
        {"chkRicontatta", "Annota che il cliente \u00E8 da ricontattare per questioni in sospeso."},
    };
    for (const auto &r : rows)
        QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromUtf8(r[1]);
}

// Moving over a control writes its hint; moving on to the background empties the bar.
void TestClientiLayout::hints()
{
    QFETCH(QString, name);
    QFETCH(QString, hint);
    TestEnv env(true);
    TfrmClienti *w = frmClienti();
    ShowActive(w);
    QWidget *control = w->findChild<QWidget *>(name);
    QVERIFY(control);
    // First the control must write its exact hint. Then a move onto the container must empty the
    // bar, so a hint that stays behind also fails.
    QCOMPARE(Hovered(w, control), hint);
    QCOMPARE(Hovered(w, w->Container()), QString());
}

void TestClientiLayout::backgroundEmptiesHint_data()
{
    QTest::addColumn<QString>("name");
    // The card itself ("frmClienti") is listed alongside its background pieces and frames;
    // lblPosizione counts as background as well.
    for (const char *name : {"frmClienti", "imgSfondo", "panContainer", "shpSezione1", "shpSezione2", "shpSezione3",
                             "shpSezione4", "shpSezione5", "shpIcona1", "shpIcona2", "shpIcona3", "shpIcona4",
                             "shpIcona5", "shpEmail", "shpInfo", "shpNavigazione", "shpComandi", "imgDecoro",
                             "shpRicontatta", "shpProve", "lblPosizione"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestClientiLayout::backgroundEmptiesHint()
{
    QFETCH(QString, name);
    TestEnv env(true);
    TfrmClienti *w = frmClienti();
    ShowActive(w);
    // findChild searches only descendants and never returns the card itself, so the card's own
    // name is matched first.
    QWidget *element = name == w->objectName() ? w : w->findChild<QWidget *>(name);
    QVERIFY(element);
    // Priming the bar with cmdSalva's hint makes an empty result prove that the element cleared
    // the bar, rather than the bar having been empty already.
    QVERIFY(!Hovered(w, w->findChild<QWidget *>(QStringLiteral("cmdSalva"))).isEmpty());
    QCOMPARE(Hovered(w, element), QString());
}

// Boxes, captions and the section icons leave the hint as it is, even over a section box.
void TestClientiLayout::boxesAndCaptionsLeaveHint()
{
    TestEnv env(true);
    TfrmClienti *w = frmClienti();
    ShowActive(w);
    // The hint written by cmdSalva is the reference that every later move must leave untouched.
    const QString hint = Hovered(w, w->findChild<QWidget *>(QStringLiteral("cmdSalva")));
    QWidget *section = w->findChild<QWidget *>(QStringLiteral("shpSezione1"));
    // findChildren is recursive, so inner widgets such as a combo box's line edit are moved over
    // too; hidden widgets, focus frames and shp* frames are skipped.
    for (QWidget *child : section->findChildren<QWidget *>()) {
        if (child->isHidden() || child->inherits("TFocusFrame") || child->objectName().startsWith(QLatin1String("shp")))
            continue;
        // (1, 1) rather than Hovered's (2, 2), so widgets just 2 pixels wide are still hit inside.
        QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), child->mapToGlobal(QPointF(1, 1)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(child, &move);
        // The object name in the failure message names the child that changed the bar.
        QVERIFY2(w->panInfo->text() == hint, qPrintable(child->objectName()));
    }
}

// Every drawn control lies inside its parent, siblings do not overlap, and captions, words
// and texts are not clipped. Under a real display this is also where the pictures come from:
// with TELVARNO_SHOTS naming a folder, the card is saved there as a PNG.
void TestClientiLayout::nothingCutOffOrOverlapping()
{
    TestEnv env(true);
    TfrmClienti *w = frmClienti();
    // qgetenv returns an empty array when the variable is unset, which skips the screenshot block
    // at the end.
    const QByteArray shots = qgetenv("TELVARNO_SHOTS");
    // The card opens maximised; a screen smaller than the card's least size (as the
    // offscreen test screen can be) would only shrink the window, so it is then shown as is.
    if (w->screen()->availableSize().expandedTo(w->minimumSize()) == w->screen()->availableSize())
        w->ShowMaximised();
    else
        w->show();
    // Whether maximised or shown at its own size, the card must be exposed before any geometry is
    // read.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QWidget *c = w->Container();
    // The container keeps 995 x 692 whatever the window size, and must lie fully inside the
    // window.
    QCOMPARE(c->size(), QSize(995, 692));
    QVERIFY(QRect(QPoint(), w->size()).contains(QRect(c->mapTo(w, QPoint()), c->size())));

    // Breadth-first walk: takeFirst pops the oldest parent, and the children queued at the end are
    // checked after it.
    QList<QWidget *> parents = {c};
    while (!parents.isEmpty()) {
        QWidget *parent = parents.takeFirst();
        const QList<QWidget *> children = Drawn(parent);
        for (QWidget *child : children) {
            const QString name = child->objectName();
            // A child's geometry is in its parent's coordinates, so it is compared with the
            // parent's own rectangle, which starts at (0, 0).
            QVERIFY2(QRect(QPoint(), parent->size()).contains(child->geometry()),
                     qPrintable(name + QStringLiteral(" sticks out of ") + parent->objectName()));
            // Each pair of siblings is tested twice, once in each order. Focus frames are left out
            // on both sides, since they reach 4 pixels around their box.
            for (QWidget *other : children)
                if (other != child && !other->inherits("TFocusFrame") && !child->inherits("TFocusFrame"))
                    QVERIFY2(!child->geometry().intersects(other->geometry()),
                             qPrintable(name + QStringLiteral(" overlaps ") + other->objectName()));
            if (auto *l = qobject_cast<QLabel *>(child)) {
                if (l != w->panInfo) {
                    // sizeHint width above the label's width would clip its text sideways; the
                    // font height checks that one line of text fits vertically.
                    QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(name));
                    QVERIFY2(QFontMetrics(l->font()).height() <= l->height(), qPrintable(name));
                }
            } else if (qobject_cast<QLineEdit *>(child) || qobject_cast<QComboBox *>(child)
                       || qobject_cast<QCheckBox *>(child)) {
                // Input controls only need their minimum height; check boxes must also fit their
                // whole caption width.
                QVERIFY2(child->minimumSizeHint().height() <= child->height(), qPrintable(name));
                if (auto *chk = qobject_cast<QCheckBox *>(child))
                    QVERIFY(chk->sizeHint().width() <= chk->width());
                continue;   // the inner parts of a control are its own business
            }
            // Only containers and other non-input widgets are queued, so their own children are
            // checked next.
            parents << child;
        }
    }

    if (!shots.isEmpty()) {
        // Without a window manager nothing maximises the window: give it the whole screen.
        w->setGeometry(w->screen()->availableGeometry());
        // 29 texts in the screen order of controls_data, one per box.
        const char *sample[] = {"ROSSI MARIO", "12/05/1970", "CIVITAVECCHIA", "RM", "M", "333 1234567",
                                "VIA DEI CASTANI 124", "RM", "ROMA", "00172", "BONIFICO BANCARIO",
                                "06 1234567", "06 7654321", "333 1234567", "mario.rossi@pec.example",
                                "mario.rossi@example.com", "RSSMRA70E12C773X", "4111111111111111", "12/2027",
                                "01234567897", "IT60X0542811101000000123456", "CARTA D'IDENTITA' AX1234567",
                                "IMPIEGATO", "CONIUGATO", "LAUREA IN ECONOMIA", "POLIZZE VITA", "ROMA EST",
                                "RICHIAMARE PER IL PREVENTIVO", "CLIENTE DAL 2015"};
        // SetBoxText is given Field(f) for each f below kBoxCount, taking the text at the same
        // index in sample.
        for (int f = 0; f < TfrmClienti::kBoxCount; ++f)
            w->SetBoxText(TSchedaCliente::Field(f), QString::fromLatin1(sample[f]));
        // A five-digit number in the position label, for the picture.
        w->lblPosizione->setText(QStringLiteral("12345"));
        w->chkRicontatta->setChecked(true);
        ShowActive(w);
        w->txtProvRes->setFocus();
        // The btnProve hint from hints_data, set straight into the bar.
        w->panInfo->setText(QStringLiteral(
            "Visualizza lo storico delle telefonate del cliente archiviate nel registro delle chiamate."));
        // Pending resize and paint events run before the grab, so the picture shows the final
        // state.
        QApplication::processEvents();
        const QSize screen = w->screen()->size();
        // The file is named after the full screen size, e.g. a 1920 x 1080 screen gives
        // clienti_1920x1080.png, in the folder named by the variable read earlier.
        w->grab().save(QDir(QString::fromLocal8Bit(shots))
                           .filePath(QStringLiteral("clienti_%1x%2.png").arg(screen.width()).arg(screen.height())));
    }
}

// QTEST_MAIN provides main(), which creates the application object and runs every private slot in
// declaration order.
QTEST_MAIN(TestClientiLayout)
#include "tst_clienti_layout.moc"
