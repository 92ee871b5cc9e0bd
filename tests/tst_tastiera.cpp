// The keyboard: the cards' shortcuts do what the clicks do, the launcher's keys, Enter in the
// result lists and in the attachments window, the file filter, the cursor of loaded boxes.
#include "app/Application.h"
#include "app/Avvio.h"
#include "calls/Chiamate.h"
#include "customers/AllegaCartella.h"
#include "customers/Clienti.h"
#include "customers/TrovaClienti.h"
#include "reports/ReportEngine.h"
#include "support/Archives.h"
#include "support/Controls.h"
#include "support/TestEnv.h"
#include "ui/Dialogs.h"
#include "ui/FormBehaviour.h"
#include "ui/GuidaArgomenti.h"
#include "ui/MessageBox.h"
#include "ui/OpenURL.h"
#include "base/Clock.h"
#include "lists/LineList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

using C = TSchedaClienteLayout;
using K = TSchedaChiamataLayout;

// Everything an action can change or show, as a test sees it.
struct Outcome {
    QStringList boxes;      // name=text of every text box and drop-down of the card
    // Text of the card's lblPosizione label, which shows which record is on screen; a loaded first
    // record reads "1", the second "2".
    QString position;
    // Object name of the card's own focus widget, or empty when the card has none.
    QString focus;
    // Text of the card's panInfo hint bar, so a run that changes the hint differs from one that
    // leaves it alone.
    QString hint;
    QStringList shown;      // message boxes, dialogs, print dialogs and opened targets, in order
    // Raw bytes of the card's archive file in the test environment, so a save, or an unwanted
    // save, shows up as a difference.
    QByteArray archive;

    // The defaulted comparison checks every field, including the order of `shown` and of `boxes`,
    // so a click and a shortcut match only when they leave the card in exactly the same state.
    bool operator==(const Outcome &) const = default;
};

// Builds the one-line report printed when the two runs differ; the archive appears only as its
// size, and the boxes go on a second, indented line because they are long.
QString Describe(const Outcome &o)
{
    // Uses two .arg() calls after the multi-string one because the size is an integer and cannot
    // join the QString overload.
    return QStringLiteral("pos=%1 focus=%2 hint=%3 shown=[%4] bytes=%5\n  %6")
        .arg(o.position, o.focus, o.hint, o.shown.join(QStringLiteral(" | ")))
        .arg(o.archive.size())
        .arg(o.boxes.join(QStringLiteral("; ")));
}

QWidget *Card(const QString &card)
{
    // Any name other than "clienti" gives the calls card; the static_cast gives both branches of
    // the conditional the same pointer type.
    return card == QLatin1String("clienti") ? static_cast<QWidget *>(frmClienti()) : frmChiamate();
}

// The card with two records in its archive, showing the first one (or a new card filled in),
// the focus in `box`. Every modal window is answered by the recording seams.
QWidget *Prepare(const QString &card, bool loaded, const QString &box, QStringList &shown)
{
    // The clock is fixed so that anything stamped with the current date or time comes out the same
    // in the click run and in the key run of one row.
    Clock::Test::Set(QDateTime(QDate(2025, 6, 15), QTime(10, 30)));
    // Two records per archive, so that next, last and previous have somewhere to go, with the next
    // move from the first record landing on position 2.
    if (card == QLatin1String("clienti")) {
        AddCustomer({{C::Cliente, "ROSSI MARIO"}, {C::Recapito, "0612345"}, {C::CodFisc, "RSSMRA85T10H501O"},
                     {C::Carta, "4111"}, {C::Estremi, "BONIFICO BANCARIO MENSILE CON ADDEBITO"}});
        AddCustomer({{C::Cliente, "VERDI ANNA"}, {C::Recapito, "0254321"}, {C::CodFisc, "VRDNNA80A41F205X"}});
    } else {
        AddCall({{K::GiornoRit, "03"}, {K::MeseRit, "Marzo"}, {K::AnnoRit, "2025"}, {K::OreRit, "09"},
                 {K::MinutiRit, "15"}, {K::Tipo, "In entrata"}, {K::Oggetto, "Guasto"}, {K::Cliente, "ROSSI MARIO"},
                 {K::CodFisc, "RSSMRA85T10H501O"}, {K::Recapito, "0612345"}});
        AddCall({{K::GiornoRit, "04"}, {K::MeseRit, "Aprile"}, {K::AnnoRit, "2025"}, {K::OreRit, "11"},
                 {K::MinutiRit, "45"}, {K::Tipo, "In uscita"}, {K::Oggetto, "Offerta"}, {K::Cliente, "VERDI ANNA"},
                 {K::CodFisc, "VRDNNA80A41F205X"}, {K::Recapito, "0254321"}});
    }
    QWidget *w = Card(card);
    ShowActive(w);
    // A loaded card starts on its first record; otherwise a third person not in the archive is
    // typed into a new card, so saving it must append.
    if (loaded) {
        Click(w, "cmdPrimo");
    } else if (card == QLatin1String("clienti")) {
        SetTextOf(w, "txtCliente", QStringLiteral("BIANCHI LUCA"));
        SetTextOf(w, "txtRecapito", QStringLiteral("0698765"));
        SetTextOf(w, "txtCodFisc", QStringLiteral("BNCLCU90B01H501Z"));
    } else {
        SetTextOf(w, "txtOggetto", QStringLiteral("Preventivo"));
        SetTextOf(w, "txtCliente", QStringLiteral("BIANCHI LUCA"));
        SetTextOf(w, "txtCodFisc", QStringLiteral("BNCLCU90B01H501Z"));
        SetTextOf(w, "txtRecapito", QStringLiteral("0698765"));
    }
    // Clears messages raised while preparing, so the outcome holds only what the action itself
    // showed.
    Msg::Test::ClearLog();
    // Focus is set last, after the typing, because the shortcut is pressed on whatever widget has
    // the focus.
    Control(w, box)->setFocus(Qt::OtherFocusReason);
    // Modal dialogs are not run: the handler notes the class name and answers 0. It captures the
    // caller's `shown` by reference, so it must be removed before that list goes out of scope,
    // which Observe does.
    Dialogs::Test::SetModalHandler([&shown](QDialog *d) {
        shown << QStringLiteral("dialog ") + QString::fromLatin1(d->metaObject()->className());
        return 0;
    });
    // Both runs start with no file names queued for open and save dialogs.
    Dialogs::Test::PresetOpenFileNames({});
    Dialogs::Test::PresetSaveFileNames({});
    // A print dialog is recorded and answered false instead of being shown.
    Reports::Test::SetPrintDialog([&shown](QPrinter &, int, QWidget *) {
        shown << QStringLiteral("print dialog");
        return false;
    });
    // Up to three questions are answered No, so the click run and the key run take the same branch
    // of any confirmation.
    Msg::Test::PresetAnswers({Msg::Button::No, Msg::Button::No, Msg::Button::No});
    return w;
}

// `shown` arrives by value and the message log and opened targets are appended after the dialogs,
// so within `shown` modal windows come first, then messages, then targets, grouped by kind rather
// than in the order they happened.
Outcome Observe(QWidget *w, const TestEnv &env, QStringList shown)
{
    Outcome o;
    for (const Msg::Shown &m : Msg::Test::Log())
        shown << QStringLiteral("message ") + m.text;
    for (const QString &t : TMisc::Test::Recorded())
        shown << QStringLiteral("open ") + t;
    o.shown = shown;
    // Unnamed line edits, such as those inside widgets, are skipped; every drop-down is listed,
    // named or not.
    for (QLineEdit *e : w->findChildren<QLineEdit *>())
        if (!e->objectName().isEmpty())
            o.boxes << e->objectName() + QLatin1Char('=') + e->text();
    for (QComboBox *c : w->findChildren<QComboBox *>())
        o.boxes << c->objectName() + QLatin1Char('=') + c->currentText();
    o.position = TextOf(w, QStringLiteral("lblPosizione"));
    o.focus = w->focusWidget() ? w->focusWidget()->objectName() : QString();
    o.hint = TextOf(w, QStringLiteral("panInfo"));
    // The archive file is picked by comparing with the customers card, the same way the caller
    // measures `before`.
    o.archive = env.Bytes(w == frmClienti() ? kFileClienti : kFileChiamate);
    // Removes both handlers, whose lambdas hold references to the caller's local `shown`, before
    // that list is destroyed.
    Dialogs::Test::SetModalHandler(nullptr);
    Reports::Test::SetPrintDialog(nullptr);
    return o;
}

// The keys of a portable shortcut text, pressed on the focus widget.
void PressShortcut(const QString &keys)
{
    // Only the first key combination of the sequence is pressed; PortableText lets the table use
    // the English names, so "Ctrl+Shift+P" becomes key P with Control and Shift.
    const QKeyCombination k = QKeySequence(keys, QKeySequence::PortableText)[0];
    // The key goes to the application's focus widget, so the shortcut must work from the box that
    // Prepare focused.
    QWidget *target = QApplication::focusWidget();
    // A failing QVERIFY here returns from this helper only; the test records the failure and
    // carries on.
    QVERIFY(target);
    QTest::keyClick(target, k.key(), k.keyboardModifiers());
}

} // namespace

// QTest runs each private slot as a test, and a slot ending in _data supplies the rows of the slot
// with the same name.
class TestTastiera : public QObject
{
    Q_OBJECT
private slots:
    void shortcutDoesWhatTheClickDoes_data();
    void shortcutDoesWhatTheClickDoes();
    void tooltipsNameTheKeys_data();
    void tooltipsNameTheKeys();
    void helpListsEveryKey_data();
    void helpListsEveryKey();
    void keysTypedIntoBoxesStayTheSame();
    void launcherKeys();
    void enterPicksTheSelectedLine_data();
    void enterPicksTheSelectedLine();
    void enterInAttachmentsOpensNothing();
    void filterListsNamesWithoutADot();
    void loadedBoxesShowTheirBeginning_data();
    void loadedBoxesShowTheirBeginning();
};

void TestTastiera::shortcutDoesWhatTheClickDoes_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("box");
    // Each customer button with its shortcut; every row starts loaded with the focus in
    // txtCliente.
    const struct {
        const char *button;
        const char *keys;
    } clienti[] = {
        {"cmdNuovo", "Ctrl+N"}, {"cmdDuplica", "Ctrl+D"}, {"cmdFile", "Ctrl+L"}, {"cmdSalva", "Ctrl+S"},
        {"cmdTrova", "Ctrl+F"}, {"cmdAnteprima", "Ctrl+Shift+P"}, {"cmdStampa", "Ctrl+P"},
        {"cmdPDF", "Ctrl+Shift+E"}, {"cmdRicontatta", "Ctrl+R"}, {"cmdEsporta", "Ctrl+E"}, {"btnImportaClienti", "Ctrl+I"},
        {"cmdStatistiche", "F9"}, {"cmdGuida", "F1"}, {"cmdEsci", "Ctrl+Q"}, {"btnProve", "Ctrl+H"}, {"btnEmail", "Alt+M"},
        {"btnCodFisc", "Alt+F"}, {"btnCarta", "Alt+R"}, {"btnPartitaIva", "Alt+V"}, {"btnIban", "Alt+B"},
        {"cmdPrimo", "Alt+Home"}, {"cmdIndietro", "Alt+PgUp"}, {"cmdAvanti", "Alt+PgDown"}, {"cmdUltimo", "Alt+End"},
    };
    for (const auto &r : clienti)
        QTest::addRow("clienti %s", r.button) << "clienti" << r.button << r.keys << true << "txtCliente";
    const struct {
        const char *button;
        const char *keys;
    } chiamate[] = {
        {"cmdNuovo", "Ctrl+N"}, {"cmdDuplica", "Ctrl+D"}, {"cmdSalva", "Ctrl+S"}, {"cmdTrova", "Ctrl+F"},
        {"cmdAnteprima", "Ctrl+Shift+P"}, {"cmdStampa", "Ctrl+P"}, {"cmdEsporta", "Ctrl+E"},
        {"cmdStatistiche", "F9"}, {"cmdRiepOggi", "Ctrl+G"}, {"cmdGuida", "F1"}, {"cmdEsci", "Ctrl+Q"}, {"impRitiro", "Alt+G"},
        {"impOraRit", "Alt+O"}, {"impCliente", "Alt+I"}, {"btnCodFisc", "Alt+F"}, {"btnEmail", "Alt+M"},
        {"cmdPrimo", "Alt+Home"}, {"cmdIndietro", "Alt+PgUp"}, {"cmdAvanti", "Alt+PgDown"}, {"cmdUltimo", "Alt+End"},
    };
    // Same for the calls card, with the focus in txtOggetto.
    for (const auto &r : chiamate)
        QTest::addRow("chiamate %s", r.button) << "chiamate" << r.button << r.keys << true << "txtOggetto";
    // A new card saved, and the moves, from the boxes with key filters: digits only (the card
    // number, the year) and select only (the month), and from a drop-down (a province).
    for (const char *box : {"txtCarta", "txtPartitaIva", "txtProvNasc"}) {
        // Saving is tried only on a new card (loaded false), since only then must the archive
        // grow; the moves and the new card start from a loaded record.
        QTest::addRow("clienti save from %s", box) << "clienti" << "cmdSalva" << "Ctrl+S" << false << box;
        QTest::addRow("clienti next from %s", box) << "clienti" << "cmdAvanti" << "Alt+PgDown" << true << box;
        QTest::addRow("clienti new from %s", box) << "clienti" << "cmdNuovo" << "Ctrl+N" << true << box;
    }
    for (const char *box : {"lblAnnoRit", "txtMeseRit", "txtTipo"}) {
        // The calls card gets the same treatment from its month, year and type boxes, with last
        // and duplicate in place of next and new.
        QTest::addRow("chiamate save from %s", box) << "chiamate" << "cmdSalva" << "Ctrl+S" << false << box;
        QTest::addRow("chiamate last from %s", box) << "chiamate" << "cmdUltimo" << "Alt+End" << true << box;
        QTest::addRow("chiamate duplicate from %s", box) << "chiamate" << "cmdDuplica" << "Ctrl+D" << true << box;
    }
}

// Each row runs twice in a fresh environment, once clicking the button and once pressing its keys,
// and the two observed outcomes must be equal.
void TestTastiera::shortcutDoesWhatTheClickDoes()
{
    QFETCH(QString, card);
    QFETCH(QString, button);
    QFETCH(QString, keys);
    QFETCH(bool, loaded);
    QFETCH(QString, box);

    Outcome clicked;
    {
        // The environment is scoped to the block, so the second run starts from its own empty
        // archive.
        TestEnv env(true);
        QStringList shown;
        QWidget *w = Prepare(card, loaded, box, shown);
        MoveOver(Control(w, button));   // the mouse on its way to the button
        Click(w, button);
        clicked = Observe(w, env, shown);
    }
    Outcome pressed;
    QByteArray before;
    bool backToLauncher = false;
    {
        TestEnv env(true);
        QStringList shown;
        QWidget *w = Prepare(card, loaded, box, shown);
        // Archive size before the keys, needed for the save check below.
        before = env.Bytes(w == frmClienti() ? kFileClienti : kFileChiamate);
        PressShortcut(keys);
        pressed = Observe(w, env, shown);
        // Read inside the block, while the environment still exists; it records whether the card
        // closed and the launcher came back.
        backToLauncher = !w->isVisible() && frmAvvio()->isVisible();
    }
    // Both outcomes are printed before the comparison fails, so the report shows what differed.
    if (!(clicked == pressed))
        qWarning("click: %s\nkeys:  %s", qPrintable(Describe(clicked)), qPrintable(Describe(pressed)));
    QVERIFY(clicked == pressed);
    // The shortcut did something visible: a box, a message, a move or a write.
    if (button == QLatin1String("cmdSalva") && !loaded)
        QVERIFY(pressed.archive.size() > before.size());
    // From the first of two records, next lands on 2, and last does too.
    if (button == QLatin1String("cmdAvanti"))
        QCOMPARE(pressed.position, QStringLiteral("2"));
    if (button == QLatin1String("cmdUltimo"))
        QCOMPARE(pressed.position, QStringLiteral("2"));
    if (button == QLatin1String("cmdEsci"))
        QVERIFY(backToLauncher);
}

void TestTastiera::tooltipsNameTheKeys_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("tail");
    QTest::newRow("save") << "clienti" << "cmdSalva" << "(Ctrl+S)";
    // The expected tails use the Italian key names the tooltips show, such as Maiusc for Shift and
    // PagSu for Page Up.
    QTest::newRow("preview") << "chiamate" << "cmdAnteprima" << "(Ctrl+Maiusc+P)";
    QTest::newRow("previous") << "clienti" << "cmdIndietro" << "(Alt+PagSu)";
    QTest::newRow("next") << "chiamate" << "cmdAvanti" << QString::fromUtf8("(Alt+PagGi\u00F9)");
    QTest::newRow("last") << "clienti" << "cmdUltimo" << "(Alt+Fine)";
    QTest::newRow("statistics") << "chiamate" << "cmdStatistiche" << "(F9)";
}

void TestTastiera::tooltipsNameTheKeys()
{
    QFETCH(QString, card);
    QFETCH(QString, button);
    QFETCH(QString, tail);
    TestEnv env(true);
    QWidget *w = Card(card);
    const QString tip = Control(w, button)->toolTip();
    // The keys must follow a space, so they end the tooltip text and are not glued to a word.
    QVERIFY2(tip.contains(QLatin1Char(' ') + tail), qPrintable(tip));
    // The hint bar's text stays as it was: the keys are in the tooltip only.
    ShowActive(w);
    MoveOver(Control(w, button));
    // After hovering, the hint bar shows the tooltip's beginning, which proves the keys are added
    // to the tooltip and not to the hint.
    QVERIFY(tip.startsWith(TextOf(w, "panInfo")));
    // The key tail appears exactly once in the tooltip, so it is not added twice.
    QCOMPARE(tip.count(tail), 1);
}

void TestTastiera::helpListsEveryKey_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<int>("topic");
    QTest::newRow("customers") << "clienti" << int(HelpTopic::ArchivioClienti);
    QTest::newRow("calls") << "chiamate" << int(HelpTopic::RegistroChiamate);
}

void TestTastiera::helpListsEveryKey()
{
    QFETCH(QString, card);
    QFETCH(int, topic);
    TestEnv env(true);
    // The keys are looked for in the topic's last paragraph.
    const QString help = HelpTopicOf(HelpTopic(topic)).paragraphs.last();
    // Captures the keys in the final parentheses of a tooltip when they start with Ctrl, Alt or an
    // F-digit, with an optional period after them; "(Ctrl+S)" yields "Ctrl+S". Buttons whose
    // tooltip has no such tail are skipped.
    static const QRegularExpression keys(QStringLiteral("\\(((Ctrl|Alt|F\\d)[^)]*)\\)\\.?$"));
    int named = 0;
    for (QAbstractButton *b : Card(card)->findChildren<QAbstractButton *>()) {
        const QRegularExpressionMatch m = keys.match(b->toolTip());
        if (!m.hasMatch())
            continue;
        ++named;
        // The trailing space stops a shorter name from matching inside a longer one, so "F1" is
        // not found inside "F10".
        QVERIFY2(help.contains(m.captured(1) + QLatin1Char(' ')), qPrintable(b->objectName() + ": " + m.captured(1)));
    }
    // A lower bound, so a pattern that stopped matching cannot pass by checking nothing.
    QVERIFY(named >= 19);
}

void TestTastiera::keysTypedIntoBoxesStayTheSame()
{
    // The key filters keep their rules: a letter in a digits-only box is refused, a digit taken.
    TestEnv env(true);
    TfrmClienti *w = frmClienti();
    ShowActive(w);
    // The card box accepts digits only: "12a3" typed key by key leaves "123".
    Control(w, "txtCarta")->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(Control(w, "txtCarta"), QStringLiteral("12a3"));
    QCOMPARE(TextOf(w, "txtCarta"), QStringLiteral("123"));
    // A shortcut pressed there does its work and types nothing into the box.
    QStringList opened;
    Dialogs::Test::SetModalHandler([&opened](QDialog *d) {
        opened << d->objectName();
        return 0;
    });
    // Alt+R, the shortcut of btnCarta, pressed in the card box.
    QTest::keyClick(Control(w, "txtCarta"), Qt::Key_R, Qt::AltModifier);
    QTest::keyClick(Control(w, "txtCarta"), Qt::Key_S, Qt::ControlModifier);
    Dialogs::Test::SetModalHandler(nullptr);
    // Only the card window opened, so Ctrl+S opened no dialog, and neither key reached the box as
    // text.
    QCOMPARE(opened, QStringList{QStringLiteral("frmCarta")});
    QCOMPARE(TextOf(w, "txtCarta"), QStringLiteral("123"));
    QCOMPARE(Msg::Test::Log().size(), 1);   // the save asks for the customer's name
    // The save leaves the focus in txtCliente, the box it asked about.
    QCOMPARE(FocusName(), QStringLiteral("txtCliente"));
}

void TestTastiera::launcherKeys()
{
    TestEnv env(true);
    TfrmAvvio *avvio = frmAvvio();
    ShowActive(avvio);
    // The launcher opens with the focus on btnApp01, and Tab cycles through six widgets back to
    // it.
    QCOMPARE(FocusName(), QStringLiteral("btnApp01"));
    const QStringList order = {"btnApp02", "imgInfo", "imgGuida", "imgCopyright", "imgEsci", "btnApp01"};
    for (const QString &name : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(FocusName(), name);
    }
    // Arrow keys move as well: Right from btnApp01 reaches btnApp02, Down reaches imgInfo, and
    // Left then Up lead back to btnApp01.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(FocusName(), QStringLiteral("btnApp02"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(FocusName(), QStringLiteral("imgInfo"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(FocusName(), QStringLiteral("btnApp01"));
    // Escape does nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(avvio->isVisible());
    QCOMPARE(FocusName(), QStringLiteral("btnApp01"));

    // Enter, Space and the mnemonics open.
    QStringList opened;
    Dialogs::Test::SetModalHandler([&opened](QDialog *d) {
        opened << d->objectName();
        return 0;
    });
    // Two Tabs from btnApp01 reach imgInfo, where Return opens frmInfo; one more Tab reaches
    // imgGuida, where Space opens frmGuida.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("imgInfo"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(opened, (QStringList{"frmInfo", "frmGuida"}));
    Dialogs::Test::SetModalHandler(nullptr);

    // Alt+A, sent to the focus widget, opens the customers card and hides the launcher; Alt+R is
    // then sent to the launcher window itself and opens the calls card.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    QVERIFY(frmClienti()->isVisible());
    QVERIFY(!avvio->isVisible());
    frmClienti()->close();
    ShowActive(avvio);
    QTest::keyClick(avvio, Qt::Key_R, Qt::AltModifier);
    QVERIFY(frmChiamate()->isVisible());
    QVERIFY(!avvio->isVisible());
    frmChiamate()->close();

    ShowActive(avvio);
    Control(avvio, "btnApp02")->setFocus(Qt::OtherFocusReason);
    // Key_Enter, the keypad key, works like Return on a focused launcher button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QVERIFY(frmChiamate()->isVisible());
}

void TestTastiera::enterPicksTheSelectedLine_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<bool>("selected");
    QTest::newRow("search") << "cmdTrova" << true;
    QTest::newRow("call-back list") << "cmdRicontatta" << true;
    QTest::newRow("call-back list, no line selected") << "cmdRicontatta" << false;
}

void TestTastiera::enterPicksTheSelectedLine()
{
    QFETCH(QString, opener);
    QFETCH(bool, selected);
    TestEnv env(true);
    AddCustomer({{C::Cliente, "ROSSI MARIO"}, {C::Recapito, "0612345"}, {C::CodFisc, "RSSMRA85T10H501O"}});
    AddCustomer({{C::Cliente, "VERDI ANNA"}, {C::Recapito, "0254321"}, {C::CodFisc, "VRDNNA80A41F205X"},
                 {C::Ricontatta, kSi}});
    TfrmClienti *w = frmClienti();
    ShowActive(w);
    bool seen = false, stillOpen = false;
    Dialogs::Test::SetModalHandler([&](QDialog *d) {
        // Dialogs without a lstRecords list, such as any message window, are answered 0 and
        // ignored.
        auto *list = d->findChild<TLineList *>(QStringLiteral("lstRecords"));
        if (!list)
            return 0;
        seen = true;
        // Only the search window needs a query and a search before its list has lines.
        if (qobject_cast<TfrmTrovaClienti *>(d)) {
            SetTextOf(d, "txtCliente", QStringLiteral("VERDI"));
            Click(d, "btnCerca");
        }
        list->setFocus();
        // With no selection, Enter must leave the window open and the card empty.
        if (selected)
            list->Select(0);
        else
            list->selectionModel()->clearSelection();
        QTest::keyClick(list, Qt::Key_Return);
        // Checked right after the key, inside the handler, since the dialog is not run as a real
        // modal loop here.
        stillOpen = d->isVisible();
        return 0;
    });
    Click(w, opener);
    Dialogs::Test::SetModalHandler(nullptr);
    QVERIFY(seen);
    QCOMPARE(stillOpen, !selected);   // the pick closes the list; Enter on no line does nothing
    QCOMPARE(TextOf(w, "txtCliente"), selected ? QStringLiteral("VERDI ANNA") : QString());
    // Picking VERDI ANNA loads the second record, so the position reads 2.
    QCOMPARE(TextOf(w, "lblPosizione"), selected ? QStringLiteral("2") : QString());
}

void TestTastiera::enterInAttachmentsOpensNothing()
{
    TestEnv env(true);
    TfrmClienti *w = frmClienti();
    ShowActive(w);
    bool seen = false;
    QStringList defaults, files;
    // A file name is queued in case the browse dialog ran; the last check shows nothing used it.
    Dialogs::Test::PresetOpenFileNames({QStringLiteral("/nonexistent/picked.pdf")});
    Dialogs::Test::SetModalHandler([&](QDialog *d) {
        if (!qobject_cast<TfrmAllegaCartella *>(d))
            return 0;
        seen = true;
        // No push button may be default or autoDefault, so Return inside a box cannot trigger one.
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->autoDefault() || b->isDefault())
                defaults << b->objectName();
        // Both Return and Enter are pressed in two description boxes and a file box.
        for (const char *box : {"txtDesc01", "txtDesc02", "txtFile01"}) {
            Control(d, box)->setFocus();
            QTest::keyClick(Control(d, box), Qt::Key_Return);
            QTest::keyClick(Control(d, box), Qt::Key_Enter);
        }
        // Return on a browse button must not start browsing either, so both file boxes stay empty.
        Control(d, "btnSfoglia02")->setFocus();
        QTest::keyClick(Control(d, "btnSfoglia02"), Qt::Key_Return);
        files << TextOf(d, "txtFile01") << TextOf(d, "txtFile02");
        return 0;
    });
    Click(w, "cmdFile");
    Dialogs::Test::SetModalHandler(nullptr);
    QVERIFY(seen);
    QCOMPARE(defaults, QStringList());
    QCOMPARE(files, (QStringList{QString(), QString()}));
    QVERIFY(Msg::Test::Log().isEmpty());   // no file dialog answered, nothing copied or refused
}

void TestTastiera::filterListsNamesWithoutADot()
{
    TestEnv env;
    // One file without a dot in its name and one with, written into the environment's folder.
    env.WriteBytes(QStringLiteral("LEGGIMI"), "a");
    env.WriteBytes(QStringLiteral("lettera.pdf"), "b");
    QFileDialog dialog(nullptr, QStringLiteral("Selezionare il file da allegare:"));
    // The Qt widget dialog is forced so that its fileTypeCombo and listView children exist to
    // inspect.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // With the pattern "*.*" the test still requires LEGGIMI, whose name has no dot, to be listed.
    Dialogs::PrepareOpenDialog(dialog, QStringLiteral("Tutti i file (*.*)"));
    dialog.setDirectory(env.Folder());
    dialog.show();
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    QVERIFY(combo);
    QCOMPARE(combo->currentText(), QStringLiteral("Tutti i file (*.*)"));
    auto *view = dialog.findChild<QListView *>(QStringLiteral("listView"));
    QVERIFY(view);
    auto listed = [view] {
        QStringList names;
        const QModelIndex root = view->rootIndex();
        for (int r = 0; r < view->model()->rowCount(root); ++r)
            names << view->model()->index(r, 0, root).data().toString();
        names.sort();
        return names;
    };
    // QTRY_COMPARE polls, since the dialog's file model fills in the background; the names are
    // sorted first.
    QTRY_COMPARE(listed(), (QStringList{"LEGGIMI", "lettera.pdf"}));
}

void TestTastiera::loadedBoxesShowTheirBeginning_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("box");
    QTest::newRow("customer loaded") << "clienti" << "cmdPrimo" << "txtEstremi";
    QTest::newRow("customer duplicated") << "clienti" << "cmdDuplica" << "txtEstremi";
    QTest::newRow("call loaded") << "chiamate" << "cmdUltimo" << "txtEsito";
    QTest::newRow("call duplicated") << "chiamate" << "cmdDuplica" << "txtEsito";
}

void TestTastiera::loadedBoxesShowTheirBeginning()
{
    QFETCH(QString, card);
    QFETCH(QString, action);
    QFETCH(QString, box);
    TestEnv env(true);
    // The text ends with a space and is used twice, making it longer than the box; the check below
    // compares its trimmed first copy.
    const QString longText = QStringLiteral("ESITO MOLTO LUNGO CHE NON ENTRA NELLA CASELLA ");
    if (card == QLatin1String("clienti"))
        AddCustomer({{C::Cliente, "ROSSI MARIO"}, {C::Estremi, longText + longText}});
    else
        AddCall({{K::GiornoRit, "03"}, {K::Oggetto, "Guasto"}, {K::Esito, longText + longText}});
    QWidget *w = Card(card);
    ShowActive(w);
    // Every row loads the first record; with a single record, cmdUltimo shows that same record.
    Click(w, "cmdPrimo");
    if (action != QLatin1String("cmdPrimo"))
        Click(w, action);
    auto *edit = qobject_cast<QLineEdit *>(Control(w, box));
    QVERIFY(edit->text().startsWith(longText.trimmed()));
    // Cursor 0 means the box shows the beginning of the text, not its end.
    QCOMPARE(edit->cursorPosition(), 0);
    // A new card too.
    Click(w, "cmdNuovo");
    // After a new card, every line edit, named or not, must have its cursor at 0.
    for (QLineEdit *e : w->findChildren<QLineEdit *>())
        QCOMPARE(e->cursorPosition(), 0);
}

// Creates the application and runs every private slot of the class.
QTEST_MAIN(TestTastiera)
#include "tst_tastiera.moc"
