#include "calls/Chiamate.h"

#include "ui/Guida.h"
#include "ui/OpenURL.h"
#include "calls/ExpChiamate.h"
#include "calls/StampaChiamata.h"
#include "calls/RiepChiamateOggi.h"
#include "calls/TrovaChiamate.h"
#include "stats/FrmStatistiche.h"
#include "checks/Launch.h"
#include "reports/CardPrinting.h"
#include "ui/ArchiveAction.h"
#include "base/Clock.h"
#include "ui/Dialogs.h"
#include "ui/FormBehaviour.h"
#include "ui/MessageBox.h"
#include "base/TextRules.h"
#include "ui/Widgets.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>

namespace {

const QString kMsgDuplicaNuova = QStringLiteral(
    "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata inserita in archivio.");
const QString kMsgDuplicata = QStringLiteral(
    "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
    "Al termine premere Salva per inserire la scheda in archivio.");
const QString kMsgMeseNonValido = QStringLiteral(
    "Attenzione: selezionare il mese dal menu a cascata.\n\r\n\r"
    "Per poter salvare la scheda è necessario indicare una data valida.");
const QString kMsgModificheSalvate = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kMsgSchedaSalvata = QStringLiteral("La scheda corrente è stata salvata in archivio.");
const QString kTipoEntrata = QStringLiteral("In entrata");
const QString kTipoUscita = QStringLiteral("In uscita");
const QString kInfoIniziale = QStringLiteral("Pronto per stampare una nuova scheda...");

QString DateNotFound(const QString &date)
{
    return QStringLiteral("Attenzione: la data ") + date + QStringLiteral(" non esiste.\n\r\n\r")
           + QStringLiteral("Per poter salvare la scheda è necessario indicare una data valida.");
}

QStringList TwoDigitItems(int from, int to)
{
    QStringList items;
    for (int i = from; i <= to; ++i)
        items << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return items;
}

QString TwoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString FourDigits(int n)
{
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

bool AllDigits(const QString &text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return !text.isEmpty();
}

// Whether day/month/year name a day of the Gregorian calendar, years 1 to 9999.
// Worked out from the numbers alone, so the machine's regional settings play no part.
// A year of more than four digits is refused too: the record keeps four characters of it.
bool DateExists(const QString &day, int month, const QString &year)
{
    if (!AllDigits(day) || !AllDigits(year) || year.size() > 4)
        return false;
    const int y = year.toInt();
    return y >= 1 && y <= 9999 && QDate(y, month, day.toInt()).isValid();
}

// The text of a card control, whatever its kind.
QString TextOf(const QWidget *w)
{
    if (auto *combo = qobject_cast<const QComboBox *>(w))
        return combo->currentText();
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    return QString();
}

void SetTextOf(QWidget *w, const QString &text)
{
    if (auto *combo = qobject_cast<QComboBox *>(w))
        combo->setEditText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(w))
        label->setText(text);
}

// A drop-down's list selection back to none; the text it shows stays.
void ResetList(QComboBox *combo)
{
    const QString text = combo->currentText();
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

// The control that carries a record field: "lbl" for the year and the two hidden
// holders, "txt" for the rest.
QString ControlName(TSchedaChiamata::Field f)
{
    const bool label = f == TSchedaChiamataLayout::AnnoRit || f == TSchedaChiamataLayout::DataRit || f == TSchedaChiamataLayout::OraRit;
    return (label ? QStringLiteral("lbl") : QStringLiteral("txt")) + QLatin1String(TSchedaChiamata::Def(f).name);
}

// The places of the window. Areas are white rectangles, pale panels or group boxes;
// each is named and sits in the area named as its parent (none: the container).
enum class AreaKind { White, Pale, Group, Bar };
struct AreaDef {
    QString name;
    QString parent;
    QRect geometry;
    AreaKind kind;
    QString title;
};

// An input box: its caption above it and its place.
enum class BoxKind { DropDown, Edit };
struct BoxDef {
    QString name;
    QString area;
    QString caption;
    QRect geometry;
    BoxKind kind;
    QStringList items;
};

// An image button: its place, picture, word (wide buttons only), hint and handler.
struct ButtonDef {
    QString name;
    QString area;
    QRect geometry;
    QString icon;
    QString text;
    QString hint;
    void (TfrmChiamate::*click)();
};

// A decorative picture.
struct PictureDef {
    QString name;
    QString area;
    QRect geometry;
    QString resource;
};

QString Icon(const char *name)
{
    return QStringLiteral(":/ui/images/") + QLatin1String(name) + QStringLiteral(".svg");
}

} // namespace

const QStringList &TfrmChiamate::Mesi()
{
    static const QStringList mesi = {
        QStringLiteral("Gennaio"), QStringLiteral("Febbraio"), QStringLiteral("Marzo"), QStringLiteral("Aprile"),
        QStringLiteral("Maggio"), QStringLiteral("Giugno"), QStringLiteral("Luglio"), QStringLiteral("Agosto"),
        QStringLiteral("Settembre"), QStringLiteral("Ottobre"), QStringLiteral("Novembre"), QStringLiteral("Dicembre"),
    };
    return mesi;
}

TfrmChiamate::TfrmChiamate()
    : TMainWindow(QStringLiteral("frmChiamate"), QStringLiteral(" Telvarno - Registro Chiamate"))
{
    // The call card's client area is three units taller than the launcher's.
    setMinimumSize(1016, 716);
    resize(1016, 716);
    BuildWindow();
}

void TfrmChiamate::BuildWindow()
{
    QWidget *c = Container();
    const QColor areaBorder(190, 205, 225);
    const QColor pale(236, 242, 250);
    const QColor darkBlue(0, 0, 128);

    // Areas, in the order they are stacked.
    const QList<AreaDef> areas = {
        {QStringLiteral("shpStrumenti01"), {}, {8, 8, 176, 54}, AreaKind::White, {}},
        {QStringLiteral("shpStrumenti02"), {}, {189, 8, 164, 54}, AreaKind::White, {}},
        {QStringLiteral("shpStrumenti03"), {}, {358, 8, 250, 54}, AreaKind::White, {}},
        {QStringLiteral("shpStrumenti04"), {}, {613, 8, 90, 54}, AreaKind::White, {}},
        {QStringLiteral("shpStrumenti05"), {}, {708, 8, 182, 54}, AreaKind::White, {}},
        {QStringLiteral("shpStrumenti06"), {}, {895, 8, 92, 54}, AreaKind::White, {}},
        {QStringLiteral("shpStriscia"), {}, {8, 70, 64, 566}, AreaKind::White, {}},
        {QStringLiteral("shpSezione01"), {}, {80, 70, 907, 104}, AreaKind::White, {}},
        {QStringLiteral("shpSezione02"), {}, {80, 182, 907, 136}, AreaKind::White, {}},
        {QStringLiteral("shpSezione03"), {}, {80, 326, 907, 136}, AreaKind::White, {}},
        {QStringLiteral("shpSezione04"), {}, {80, 470, 907, 166}, AreaKind::White, {}},
        {QStringLiteral("grpDataRit"), QStringLiteral("shpSezione01"), {10, 4, 400, 94}, AreaKind::Group,
         QStringLiteral(" Data chiamata: ")},
        {QStringLiteral("grpOraRit"), QStringLiteral("shpSezione01"), {653, 4, 244, 94}, AreaKind::Group,
         QStringLiteral(" Ora chiamata: ")},
        {QStringLiteral("panNote"), QStringLiteral("shpSezione04"), {8, 8, 891, 72}, AreaKind::Pale, {}},
        {QStringLiteral("panOperatore"), QStringLiteral("shpSezione04"), {8, 86, 891, 72}, AreaKind::Pale, {}},
        {QStringLiteral("shpInfo"), {}, {8, 644, 979, 40}, AreaKind::Bar, {}},
    };

    const QStringList giorni = TwoDigitItems(1, 31);
    const QStringList ore = TwoDigitItems(0, 23);
    const QStringList minuti = TwoDigitItems(0, 59);
    const QStringList tipi = {kTipoEntrata, kTipoUscita};
    const QString s1g = QStringLiteral("grpDataRit"), s1o = QStringLiteral("grpOraRit");
    const QString s2 = QStringLiteral("shpSezione02"), s3 = QStringLiteral("shpSezione03");
    const QList<BoxDef> boxes = {
        {QStringLiteral("txtGiornoRit"), s1g, QStringLiteral("Giorno:"), {14, 44, 70, 32}, BoxKind::DropDown, giorni},
        {QStringLiteral("txtMeseRit"), s1g, QStringLiteral("Mese:"), {98, 44, 160, 32}, BoxKind::DropDown, Mesi()},
        {QStringLiteral("lblAnnoRit"), s1g, QStringLiteral("Anno:"), {272, 44, 74, 32}, BoxKind::Edit, {}},
        {QStringLiteral("txtOreRit"), s1o, QStringLiteral("Ore:"), {14, 44, 70, 32}, BoxKind::DropDown, ore},
        {QStringLiteral("txtMinutiRit"), s1o, QStringLiteral("Minuti:"), {114, 44, 70, 32}, BoxKind::DropDown, minuti},
        {QStringLiteral("txtTipo"), s2, QStringLiteral("Tipo chiamata:"), {14, 32, 170, 32}, BoxKind::DropDown, tipi},
        {QStringLiteral("txtOggetto"), s2, QStringLiteral("Oggetto:"), {198, 32, 695, 32}, BoxKind::Edit, {}},
        {QStringLiteral("txtEsito"), s2, QStringLiteral("Esito:"), {14, 94, 435, 32}, BoxKind::Edit, {}},
        {QStringLiteral("txtGrado"), s2, QStringLiteral("Grado soddisfazione:"), {463, 94, 215, 32}, BoxKind::Edit, {}},
        {QStringLiteral("txtDurata"), s2, QStringLiteral("Durata:"), {692, 94, 201, 32}, BoxKind::Edit, {}},
        {QStringLiteral("txtCliente"), s3, QStringLiteral("Cognome e nome cliente:"), {14, 32, 300, 32}, BoxKind::Edit, {}},
        {QStringLiteral("txtCodFisc"), s3, QStringLiteral("Codice fiscale:"), {364, 32, 220, 32}, BoxKind::Edit, {}},
        {QStringLiteral("txtZona"), s3, QStringLiteral("Zona di appartenenza:"), {634, 32, 259, 32}, BoxKind::Edit, {}},
        {QStringLiteral("txtRecapito"), s3, QStringLiteral("Tel. preferenziale:"), {14, 94, 250, 32}, BoxKind::Edit, {}},
        {QStringLiteral("txtTelCel"), s3, QStringLiteral("Tel. cellulare:"), {278, 94, 230, 32}, BoxKind::Edit, {}},
        {QStringLiteral("txtEmail"), s3, QStringLiteral("E-mail:"), {562, 94, 295, 32}, BoxKind::Edit, {}},
        {QStringLiteral("txtNote"), QStringLiteral("panNote"), QStringLiteral("Note:"), {10, 28, 871, 32}, BoxKind::Edit, {}},
        {QStringLiteral("txtOperatore"), QStringLiteral("panOperatore"), QStringLiteral("Operatore / Agente:"),
         {10, 28, 600, 32}, BoxKind::Edit, {}},
    };

    using F = TfrmChiamate;
    const QRect small(0, 0, 32, 32);
    const QList<ButtonDef> buttons = {
        {QStringLiteral("cmdNuovo"), QStringLiteral("shpStrumenti01"), {6, 8, 38, 38}, Icon("chiamate_nuovo"), {},
         QStringLiteral("Prepara la schermata per la registrazione di una nuova scheda."), &F::cmdNuovoClick},
        {QStringLiteral("cmdDuplica"), QStringLiteral("shpStrumenti01"), {48, 8, 38, 38}, Icon("chiamate_duplica"), {},
         QStringLiteral("Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."),
         &F::cmdDuplicaClick},
        {QStringLiteral("cmdSalva"), QStringLiteral("shpStrumenti01"), {90, 8, 38, 38}, Icon("chiamate_salva"), {},
         QStringLiteral("Salva la scheda corrente in archivio."), &F::cmdSalvaClick},
        {QStringLiteral("cmdTrova"), QStringLiteral("shpStrumenti01"), {132, 8, 38, 38}, Icon("chiamate_trova"), {},
         QStringLiteral("Trova una scheda in archivio."), &F::cmdTrovaClick},
        {QStringLiteral("cmdAnteprima"), QStringLiteral("shpStrumenti02"), {6, 8, 38, 38}, Icon("chiamate_anteprima"), {},
         QStringLiteral("Visualizza l'anteprima di stampa della scheda corrente."), &F::cmdAnteprimaClick},
        {QStringLiteral("cmdStampa"), QStringLiteral("shpStrumenti02"), {48, 8, 110, 38}, Icon("chiamate_stampa"),
         QStringLiteral("Stampa"), QStringLiteral("Stampa la scheda corrente."), &F::cmdStampaClick},
        {QStringLiteral("cmdPrimo"), QStringLiteral("shpStrumenti03"), {6, 8, 38, 38}, Icon("chiamate_primo"), {},
         QStringLiteral("Visualizza la prima scheda in archivio."), &F::cmdPrimoClick},
        {QStringLiteral("cmdIndietro"), QStringLiteral("shpStrumenti03"), {48, 8, 38, 38}, Icon("chiamate_indietro"), {},
         QStringLiteral("Visualizza la scheda precedente in archivio."), &F::cmdIndietroClick},
        {QStringLiteral("cmdAvanti"), QStringLiteral("shpStrumenti03"), {164, 8, 38, 38}, Icon("chiamate_avanti"), {},
         QStringLiteral("Visualizza la scheda successiva in archivio."), &F::cmdAvantiClick},
        {QStringLiteral("cmdUltimo"), QStringLiteral("shpStrumenti03"), {206, 8, 38, 38}, Icon("chiamate_ultimo"), {},
         QStringLiteral("Visualizza l'ultima scheda in archivio."), &F::cmdUltimoClick},
        {QStringLiteral("cmdEsporta"), QStringLiteral("shpStrumenti04"), {6, 8, 38, 38}, Icon("chiamate_esporta"), {},
         QStringLiteral("Esporta le schede in archivio in un file di Microsoft Excel."), &F::cmdEsportaClick},
        {QStringLiteral("cmdStatistiche"), QStringLiteral("shpStrumenti04"), {46, 8, 38, 38}, Icon("chiamate_statistiche"),
         {}, QString::fromUtf8(kSuggerimentoStatistiche), &F::cmdStatisticheClick},
        {QStringLiteral("cmdRiepOggi"), QStringLiteral("shpStrumenti05"), {6, 8, 170, 38}, Icon("chiamate_riepoggi"),
         QStringLiteral("Chiamate di oggi"), QStringLiteral("Visualizza il riepilogo delle chiamate di oggi."),
         &F::cmdRiepOggiClick},
        {QStringLiteral("cmdGuida"), QStringLiteral("shpStrumenti06"), {6, 8, 38, 38}, Icon("guida"), {},
         QStringLiteral("Visualizza la pagina della guida sensibile al contesto."), &F::cmdGuidaClick},
        {QStringLiteral("cmdEsci"), QStringLiteral("shpStrumenti06"), {48, 8, 38, 38}, Icon("esci"), {},
         QStringLiteral("Esci da questa schermata di lavoro."), &F::cmdEsciClick},
        {QStringLiteral("impRitiro"), s1g, small.translated(356, 44), Icon("chiamate_data"), {},
         QStringLiteral("Inserisci la data corrente."), &F::impRitiroClick},
        {QStringLiteral("impOraRit"), s1o, small.translated(196, 44), Icon("chiamate_ora"), {},
         QStringLiteral("Inserisci l'ora corrente."), &F::impOraRitClick},
        {QStringLiteral("impCliente"), s3, small.translated(318, 32), Icon("chiamate_importa"), {},
         QStringLiteral("Importa i dati dall'archivio anagrafico dei clienti."), &F::impClienteClick},
        {QStringLiteral("btnCodFisc"), s3, small.translated(588, 32), Icon("chiamate_codfisc"), {},
         QStringLiteral("Controlla il codice fiscale."), &F::btnCodFiscClick},
        {QStringLiteral("btnEmail"), s3, small.translated(861, 94), Icon("chiamate_email"), {},
         QStringLiteral("Invia una e-mail all'indirizzo indicato."), &F::btnEmailClick},
    };

    const QList<PictureDef> pictures = {
        {QStringLiteral("icoSez01"), QStringLiteral("shpStriscia"), {6, 6, 52, 554}, Icon("chiamate_sezioni")},
        {QStringLiteral("Image1"), QStringLiteral("shpSezione01"), {420, 6, 223, 92}, Icon("chiamate_dataora")},
        {QStringLiteral("icoEmail"), s3, {522, 94, 32, 32}, Icon("chiamate_busta")},
    };

    QFont labelFont(QStringLiteral("Verdana"), 10);
    labelFont.setBold(false);   // also inside the group boxes, whose titles are bold
    const QFont boxFont = BoxFont();
    QFont titleFont(QStringLiteral("Verdana"), 10);
    titleFont.setBold(true);
    QPalette labelPalette;
    labelPalette.setColor(QPalette::WindowText, darkBlue);

    QHash<QString, QWidget *> place;
    for (const AreaDef &a : areas) {
        QWidget *parent = a.parent.isEmpty() ? c : place.value(a.parent);
        QWidget *w = nullptr;
        switch (a.kind) {
        case AreaKind::White: w = new TShape(a.name, Qt::white, parent, areaBorder, 6); break;
        case AreaKind::Pale: w = new TShape(a.name, pale, parent, areaBorder, 4); break;
        case AreaKind::Bar: w = new TShape(a.name, QColor(28, 70, 128), parent, QColor(20, 50, 100), 4); break;
        case AreaKind::Group: {
            auto *g = new QGroupBox(a.title, parent);
            g->setObjectName(a.name);
            g->setFont(titleFont);
            g->setPalette(labelPalette);
            w = g;
            break;
        }
        }
        w->setGeometry(a.geometry);
        place.insert(a.name, w);
    }

    for (const PictureDef &p : pictures) {
        auto *pic = new TPicture(p.name, p.resource, place.value(p.area));
        pic->setGeometry(p.geometry);
    }

    QList<FieldEntry> fields;
    QStringList order;
    for (const BoxDef &b : boxes) {
        QWidget *parent = place.value(b.area);
        auto *caption = new QLabel(b.caption, parent);
        caption->setObjectName(QStringLiteral("lblTesto") + b.name.mid(3));
        caption->setFont(labelFont);
        caption->setPalette(labelPalette);
        caption->adjustSize();
        caption->setGeometry(b.geometry.x(), b.geometry.y() - 22, caption->width(), 18);
        QWidget *box = nullptr;
        FieldEntry entry{b.name};
        if (b.kind == BoxKind::DropDown) {
            auto *combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr);
            combo->addItems(b.items);
            combo->setMaxVisibleItems(12);
            combo->setCurrentIndex(-1);
            box = combo;
            entry.keys = KeyFilter::SelectOnly;
            entry.resetListOnFocus = true;
            entry.emptyIfNotListedOnExit = true;
        } else {
            box = new QLineEdit(parent);
        }
        box->setObjectName(b.name);
        box->setFont(boxFont);
        box->setGeometry(b.geometry);
        fields << entry;
        order << b.name;
    }

    for (const ButtonDef &b : buttons) {
        auto *button = new TImageButton(b.name, b.text, b.icon, place.value(b.area));
        button->setGeometry(b.geometry);
        connect(button, &TImageButton::clicked, this, b.click);
    }
    connect(new QShortcut(kTastoStatistiche, this), &QShortcut::activated, this, &TfrmChiamate::cmdStatisticheClick);

    // The large separator between hour and minutes, and the hidden holders.
    QFont colonFont(QStringLiteral("Verdana"), 20);
    colonFont.setBold(true);
    auto *colon = new QLabel(QStringLiteral(":"), place.value(s1o));
    colon->setObjectName(QStringLiteral("lblDuePunti"));
    colon->setFont(colonFont);
    colon->setPalette(labelPalette);
    colon->setAlignment(Qt::AlignCenter);
    colon->setGeometry(88, 40, 22, 38);
    lblDataRit = new QLabel(place.value(s1g));
    lblDataRit->setObjectName(QStringLiteral("lblDataRit"));
    lblDataRit->hide();
    lblOraRit = new QLabel(place.value(s1o));
    lblOraRit->setObjectName(QStringLiteral("lblOraRit"));
    lblOraRit->hide();

    lblPosizione = new QLabel(place.value(QStringLiteral("shpStrumenti03")));
    lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione->setFont(boxFont);
    lblPosizione->setPalette(labelPalette);
    lblPosizione->setAlignment(Qt::AlignCenter);
    lblPosizione->setGeometry(90, 8, 70, 38);
    QPalette positionPalette = labelPalette;
    positionPalette.setColor(QPalette::Window, pale);
    lblPosizione->setPalette(positionPalette);
    lblPosizione->setAutoFillBackground(true);
    lblPosizione->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    panInfo = new QLabel(kInfoIniziale, place.value(QStringLiteral("shpInfo")));
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setFont(QFont(QStringLiteral("Tahoma"), 12));
    QPalette infoPalette;
    infoPalette.setColor(QPalette::WindowText, Qt::white);
    panInfo->setPalette(infoPalette);
    panInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    panInfo->setGeometry(12, 0, 955, 40);

    txtGiornoRit = findChild<QComboBox *>(QStringLiteral("txtGiornoRit"));
    txtMeseRit = findChild<QComboBox *>(QStringLiteral("txtMeseRit"));
    lblAnnoRit = findChild<QLineEdit *>(QStringLiteral("lblAnnoRit"));
    txtOreRit = findChild<QComboBox *>(QStringLiteral("txtOreRit"));
    txtMinutiRit = findChild<QComboBox *>(QStringLiteral("txtMinutiRit"));
    txtTipo = findChild<QComboBox *>(QStringLiteral("txtTipo"));
    txtOggetto = findChild<QLineEdit *>(QStringLiteral("txtOggetto"));
    txtCodFisc = findChild<QLineEdit *>(QStringLiteral("txtCodFisc"));
    txtEmail = findChild<QLineEdit *>(QStringLiteral("txtEmail"));
    txtTipo->setEditText(kTipoEntrata);

    // Limits and typing rules of the boxes that have them, on top of the list above.
    const QHash<QString, int> limits = {
        {QStringLiteral("txtGiornoRit"), 2}, {QStringLiteral("txtMeseRit"), 10}, {QStringLiteral("txtOreRit"), 2},
        {QStringLiteral("txtMinutiRit"), 2}, {QStringLiteral("txtTipo"), 20}, {QStringLiteral("txtOggetto"), 250},
        {QStringLiteral("txtEsito"), 250}, {QStringLiteral("txtGrado"), 50}, {QStringLiteral("txtDurata"), 50},
        {QStringLiteral("txtCliente"), 50}, {QStringLiteral("txtCodFisc"), 16}, {QStringLiteral("txtZona"), 50},
        {QStringLiteral("txtRecapito"), 50}, {QStringLiteral("txtTelCel"), 30}, {QStringLiteral("txtEmail"), 50},
        {QStringLiteral("txtNote"), 250}, {QStringLiteral("txtOperatore"), 120},
    };
    for (FieldEntry &entry : fields) {
        entry.maxLength = limits.value(entry.name, 0);   // the year box has no limit of its own
        if (entry.name == QLatin1String("lblAnnoRit"))
            entry.keys = KeyFilter::DigitsOnly;
        else if (entry.name == QLatin1String("txtCodFisc"))
            entry.onEdit = TextRule::TrimUpper;
        else if (entry.name == QLatin1String("txtEmail"))
            entry.onEdit = entry.onExit = TextRule::Trim;
    }

    m_behaviour = new TFormBehaviour(this);
    m_behaviour->SetFields(fields);
    m_behaviour->SetEnterChain(order);
    TFormBehaviour::SetTabChain(this, order.mid(5) + order.mid(3, 2) + order.mid(0, 3));
    m_behaviour->SetHintBar(panInfo);
    QList<HintEntry> hints;
    for (const ButtonDef &b : buttons)
        hints << HintEntry{b.name, b.hint};
    m_behaviour->SetHints(hints);
    QStringList clearers = {c->parentWidget()->objectName(), c->objectName()};
    for (const AreaDef &a : areas)
        if (a.kind != AreaKind::Bar)
            clearers << a.name;
    for (const PictureDef &p : pictures)
        clearers << p.name;
    m_behaviour->SetHintClearers(clearers);
}

QWidget *TfrmChiamate::Control(const QString &name) const
{
    return findChild<QWidget *>(name);
}

int TfrmChiamate::Posizione() const
{
    bool ok = false;
    const int p = TextRules::Trim(lblPosizione->text()).toInt(&ok);
    return ok && p > 0 ? p : 0;
}

void TfrmChiamate::LoadRecord(const TSchedaChiamata &record, int position)
{
    m_buffer = record;
    for (int i = 0; i < TSchedaChiamata::FieldCount; ++i) {
        const auto f = TSchedaChiamata::Field(i);
        SetTextOf(Control(ControlName(f)), TextRules::Trim(record.Get(f)));
    }
    lblPosizione->setText(QString::number(position));
}

TSchedaChiamata TfrmChiamate::RecordFromCard() const
{
    TSchedaChiamata record = m_buffer;
    for (int i = 0; i < TSchedaChiamata::FieldCount; ++i) {
        const auto f = TSchedaChiamata::Field(i);
        record.Set(f, TextRules::Trim(TextOf(Control(ControlName(f)))));
    }
    record.Set(TSchedaChiamataLayout::OraRit, TextRules::Trim(txtOreRit->currentText()) + QLatin1Char(':')
                                            + TextRules::Trim(txtMinutiRit->currentText()));
    return record;
}

void TfrmChiamate::NuovaScheda()
{
    const QDateTime now = Clock::Current();
    for (QComboBox *combo : {txtGiornoRit, txtMeseRit, txtOreRit, txtMinutiRit})
        ResetList(combo);
    txtGiornoRit->setEditText(TwoDigits(now.date().day()));
    txtMeseRit->setEditText(Mesi().at(now.date().month() - 1));
    txtOreRit->setEditText(TwoDigits(now.time().hour()));
    txtMinutiRit->setEditText(TwoDigits(now.time().minute()));
    txtTipo->setEditText(kTipoEntrata);
    for (const char *name : {"txtOggetto", "txtEsito", "txtGrado", "txtDurata", "txtCliente", "txtCodFisc", "txtZona",
                             "txtRecapito", "txtTelCel", "txtEmail", "txtNote", "txtOperatore"})
        SetTextOf(Control(QLatin1String(name)), QString());
    lblAnnoRit->setText(FourDigits(now.date().year()));
    lblPosizione->clear();
    txtOggetto->setFocus(Qt::OtherFocusReason);
}

void TfrmChiamate::ScriviContatto(const TContatto &contatto)
{
    const std::pair<const char *, const QString &> boxes[] = {
        {"txtCliente", contatto.cliente}, {"txtCodFisc", contatto.codFisc}, {"txtZona", contatto.zona},
        {"txtEmail", contatto.email},     {"txtTelCel", contatto.telCel},   {"txtRecapito", contatto.recapito},
    };
    for (const auto &[name, text] : boxes)
        static_cast<QLineEdit *>(Control(QLatin1String(name)))->setText(text);
}

void TfrmChiamate::FormShow()
{
    RunArchiveAction(this, m_archivio, [this] { NuovaScheda(); });
}

// Closing the card shows the launcher again, then hides the card.
void TfrmChiamate::FormClose()
{
    emit Chiusa();
    hide();
}

void TfrmChiamate::ShowRecordAt(int index)
{
    m_archivio.Seek(index);
    m_archivio.Read(m_buffer);
    LoadRecord(m_buffer, m_archivio.Position());
}

void TfrmChiamate::cmdPrimoClick()
{
    RunArchiveAction(this, m_archivio, [this] {
        m_archivio.Open(kFileChiamate, TSchedaChiamata::Size);
        if (m_archivio.Count() == 0) {
            m_archivio.Close();
            Msg::Information(this, kMsgArchivioVuoto);
            return;
        }
        ShowRecordAt(0);
    });
}

void TfrmChiamate::cmdUltimoClick()
{
    RunArchiveAction(this, m_archivio, [this] {
        m_archivio.Open(kFileChiamate, TSchedaChiamata::Size);
        const int count = m_archivio.Count();
        if (count == 0) {
            m_archivio.Close();
            Msg::Information(this, kMsgArchivioVuoto);
            return;
        }
        ShowRecordAt(count - 1);
    });
}

void TfrmChiamate::cmdAvantiClick()
{
    RunArchiveAction(this, m_archivio, [this] {
        m_archivio.Open(kFileChiamate, TSchedaChiamata::Size);
        // A new card counts as standing before record 1. The label keeps what it held
        // until a record has really been read, so a failed read cannot leave a
        // position that names no record.
        const int p = Posizione();
        const int count = m_archivio.Count();
        if (count == 0) {
            lblPosizione->clear();
            m_archivio.Close();
            Msg::Information(this, kMsgArchivioVuoto);
            return;
        }
        if (p < count)
            ShowRecordAt(p);
    });
}

void TfrmChiamate::cmdIndietroClick()
{
    RunArchiveAction(this, m_archivio, [this] {
        m_archivio.Open(kFileChiamate, TSchedaChiamata::Size);
        const int p = Posizione();
        if (p == 1)
            return;
        if (m_archivio.Count() == 0) {
            m_archivio.Close();
            Msg::Information(this, kMsgArchivioVuoto);
            return;
        }
        ShowRecordAt(p == 0 ? 0 : p - 2);
    });
}

void TfrmChiamate::cmdNuovoClick()
{
    RunArchiveAction(this, m_archivio, [this] { NuovaScheda(); });
}

void TfrmChiamate::cmdDuplicaClick()
{
    RunArchiveAction(this, m_archivio, [this] {
        if (TextRules::Trim(lblPosizione->text()).isEmpty()) {
            Msg::Warning(this, kMsgDuplicaNuova);
            return;
        }
        lblPosizione->clear();
        for (QComboBox *combo : {txtGiornoRit, txtMeseRit, txtOreRit, txtMinutiRit}) {
            ResetList(combo);
            combo->setEditText(QString());
        }
        lblAnnoRit->setText(FourDigits(Clock::Today().year()));
        txtGiornoRit->setFocus(Qt::OtherFocusReason);
        Msg::Information(this, kMsgDuplicata);
    });
}

bool TfrmChiamate::CardIsComplete()
{
    auto trimmed = [](const QWidget *w) { return TextRules::Trim(TextOf(w)); };
    const QString giorno = trimmed(txtGiornoRit);
    const QString mese = trimmed(txtMeseRit);
    const QString anno = trimmed(lblAnnoRit);

    // The checks in the order the user is told about them: a box refuses a trimmed
    // text shorter than its minimum (1: the box must not be empty).
    struct Requirement {
        QWidget *box;
        int minimum;
        const char *message;
    };
    const Requirement requirements[] = {
        {txtGiornoRit, 1, "Attenzione: per salvare la scheda è necessario indicare il giorno della chiamata."},
        {txtGiornoRit, 2, "Attenzione: per salvare la scheda è necessario indicare il giorno della chiamata usando due cifre."},
        {txtMeseRit, 1, "Attenzione: per salvare la scheda è necessario indicare il mese della chiamata."},
        {lblAnnoRit, 1, "Attenzione: per salvare la scheda è necessario indicare l'anno della chiamata."},
        {lblAnnoRit, 4, "Attenzione: per salvare la scheda è necessario indicare l'anno della chiamata usando quattro cifre."},
        {txtOreRit, 1, "Attenzione: per salvare la scheda è necessario indicare l'ora della chiamata."},
        {txtMinutiRit, 1, "Attenzione: per salvare la scheda è necessario indicare i minuti dell'ora della chiamata."},
        {txtOreRit, 2, "Attenzione: per salvare la scheda è necessario indicare l'ora della chiamata usando due cifre."},
        {txtMinutiRit, 2, "Attenzione: per salvare la scheda è necessario indicare i minuti dell'ora della vendita usando due cifre."},
        {txtTipo, 1, "Attenzione: per salvare la scheda è necessario indicare il tipo di chiamata (in entrata o in uscita)."},
        {txtOggetto, 1, "Attenzione: per salvare la scheda è necessario indicare l'oggetto della chiamata."},
        {Control(QStringLiteral("txtCliente")), 1, "Attenzione: per salvare la scheda è necessario indicare cognome e nome del cliente."},
        {txtCodFisc, 1, "Attenzione: per salvare la scheda è necessario indicare il codice fiscale del cliente."},
        {Control(QStringLiteral("txtRecapito")), 1, "Attenzione: per salvare la scheda è necessario indicare il telefono preferenziale del cliente."},
    };
    for (const Requirement &r : requirements) {
        if (trimmed(r.box).size() < r.minimum) {
            Msg::Warning(this, QString::fromUtf8(r.message));
            r.box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }

    // The month by its name in any case of a-z; its place in the list gives its number.
    int month = 0;
    for (int i = 0; i < Mesi().size() && month == 0; ++i)
        if (TextRules::LowerAscii(mese) == TextRules::LowerAscii(Mesi().at(i)))
            month = i + 1;
    if (month == 0) {
        Msg::Warning(this, kMsgMeseNonValido);
        txtMeseRit->setFocus(Qt::OtherFocusReason);
        return false;
    }

    lblDataRit->setText(giorno + QLatin1Char('/') + TwoDigits(month) + QLatin1Char('/') + anno);
    if (!DateExists(giorno, month, anno)) {
        Msg::Plain(this, DateNotFound(lblDataRit->text()));
        txtGiornoRit->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void TfrmChiamate::cmdSalvaClick()
{
    RunArchiveAction(this, m_archivio, [this] {
        for (QComboBox *combo : {txtGiornoRit, txtMeseRit, txtOreRit, txtMinutiRit})
            ResetList(combo);
        if (!CardIsComplete())
            return;
        m_archivio.Open(kFileChiamate, TSchedaChiamata::Size);
        m_buffer = RecordFromCard();
        const int p = Posizione();
        m_archivio.Seek(p > 0 ? p - 1 : m_archivio.Count());
        m_archivio.Write(m_buffer);
        // The position the write reached: for an append, the end of the file as it was
        // under the writers' lock, even if another workstation appended meanwhile.
        lblPosizione->setText(QString::number(m_archivio.Position()));
        lblOraRit->setText(m_buffer.Get(TSchedaChiamataLayout::OraRit));
        m_archivio.Close();
        Msg::Information(this, p > 0 ? kMsgModificheSalvate : kMsgSchedaSalvata);
    });
}

void TfrmChiamate::impRitiroClick()
{
    const QDate today = Clock::Today();
    lblAnnoRit->setText(FourDigits(today.year()));
    txtGiornoRit->setEditText(TwoDigits(today.day()));
    txtMeseRit->setEditText(Mesi().at(today.month() - 1));
}

void TfrmChiamate::impOraRitClick()
{
    const QTime now = Clock::Now();
    txtOreRit->setEditText(TwoDigits(now.hour()));
    txtMinutiRit->setEditText(TwoDigits(now.minute()));
}

void TfrmChiamate::btnEmailClick()
{
    TMisc::Open(QStringLiteral("\"mailto:") + TextRules::Trim(txtEmail->text()) + QLatin1Char('"'));
}

void TfrmChiamate::btnCodFiscClick()
{
    Checks::OpenCodFisc(this, txtCodFisc->text());
}

void TfrmChiamate::cmdAnteprimaClick()
{
    Reports::ChiamateAnteprima(this);
}

void TfrmChiamate::cmdStampaClick()
{
    Reports::ChiamateStampa(this);
}

void TfrmChiamate::cmdEsciClick()
{
    close();
}

// The customer import, the call search, the register export, today's calls and the
// help page: each opens a window of its own, owned by the card.
void TfrmChiamate::impClienteClick()
{
    emit TrovaClienteRichiesto();
}

void TfrmChiamate::cmdTrovaClick()
{
    Dialogs::RunPerUse<TfrmTrovaChiamate>(this, [this](TfrmTrovaChiamate &w) {
        w.lblMemory->setText(kModoChiamate);
        connect(&w, &TfrmTrovaChiamate::ChiamataScelta, this, &TfrmChiamate::LoadRecord);
    });
}

void TfrmChiamate::cmdEsportaClick()
{
    Dialogs::RunPerUse<TfrmExpChiamate>(this);
}

void TfrmChiamate::cmdRiepOggiClick()
{
    Dialogs::RunPerUse<TfrmRiepChiamateOggi>(this);
}

void TfrmChiamate::cmdStatisticheClick()
{
    Dialogs::RunPerUse<TfrmStatistiche>(this);
}

void TfrmChiamate::cmdGuidaClick()
{
    OpenHelpTopic(this, HelpTopic::RegistroChiamate);
}
