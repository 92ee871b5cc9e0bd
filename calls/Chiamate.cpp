/*
 * Builds and runs the call register card: areas, pictures, fields and buttons are all created from
 * constant tables, then given typing, Enter, Tab, hint and shortcut behaviour. Records come in
 * from the archive through LoadRecord, which keeps a copy in m_buffer. RecordFromCard writes the
 * trimmed controls back over that copy. Saving first runs the kRequisiti checks and the month and
 * date checks. It then either appends, or rewrites the loaded position through RiscriviSeInvariata
 * against m_buffer. Navigation, search, duplication and saving all share m_archivio and
 * lblPosizione, whose text is the loaded record's position and is empty for a card not yet in the
 * archive.
 */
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
#include "ui/SaveChecks.h"
#include "base/TextRules.h"
#include "ui/Widgets.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>

namespace {

using F = TSchedaChiamata;
using L = TSchedaChiamataLayout;   // the field names

// Shown when the month text matches none of the twelve names, after every kRequisiti check has
// already passed.
const QString kMsgMeseNonValido = QStringLiteral(
    "Attenzione: selezionare il mese dal menu a cascata.\n\r\n\r"
    "Per poter salvare la scheda \u00E8 necessario indicare una data valida.");
const QString kMsgSchedaSalvata = QStringLiteral("La scheda corrente \u00E8 stata salvata in archivio.");
// The type a fresh card starts with, both when the window is built and in NuovaScheda.
const QString kTipoEntrata = QStringLiteral("In entrata");
const QString kTipoUscita = QStringLiteral("In uscita");
// The hint bar's text before any hint has been shown.
const QString kInfoIniziale = QStringLiteral("Pronto per stampare una nuova scheda...");

// The date is the text put in the hidden DataRit holder, e.g. "31/02/2024", so the user sees
// exactly what was refused.
QString DateNotFound(const QString &date)
{
    return QStringLiteral("Attenzione: la data ") + date + QStringLiteral(" non esiste.\n\r\n\r")
           + QStringLiteral("Per poter salvare la scheda \u00E8 necessario indicare una data valida.");
}

QString TwoDigits(int n)
{
    // Zero-padded to at least two places: 7 gives "07" and 12 stays "12"; a longer number is not
    // cut.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString FourDigits(int n)
{
    // The same for four places: 987 gives "0987".
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

QStringList TwoDigitItems(int from, int to)
{
    QStringList items;
    // Inclusive at both ends: TwoDigitItems(1, 31) yields 31 items, "01" to "31".
    for (int i = from; i <= to; ++i)
        items << TwoDigits(i);
    return items;
}

bool AllDigits(const QString &text)
{
    // Only the ASCII digits 0 to 9 pass; "1a" or " 7" are refused.
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    // An empty text passes the loop untouched, so this final test is what refuses it.
    return !text.isEmpty();
}

// Whether day/month/year name a day of the Gregorian calendar, years 1 to 9999.
// Worked out from the numbers alone, so the machine's regional settings play no part.
// A year of more than four digits is refused too: the record keeps four characters of it.
bool DateExists(const QString &day, int month, const QString &year)
{
    // Checked before toInt, so signs, spaces and a fifth digit cannot slip through: "02024" is
    // refused even though it would parse as 2024.
    if (!AllDigits(day) || !AllDigits(year) || year.size() > 4)
        return false;
    const int y = year.toInt();
    // The year range is tested separately because QDate also accepts years outside 1 to 9999.
    // QDate then refuses, for example, day 31 of April or 29 February 2023.
    return y >= 1 && y <= 9999 && QDate(y, month, day.toInt()).isValid();
}

// A drop-down's list selection back to none; the text it shows stays.
void ResetList(QComboBox *combo)
{
    // Saved first because clearing the selection can also empty an editable combo's edit text, so
    // the text is put back afterwards.
    const QString text = combo->currentText();
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

QString Icon(const char *name)
{
    // Icon("guida") gives ":/ui/images/guida.svg".
    return QStringLiteral(":/ui/images/") + QLatin1String(name) + QStringLiteral(".svg");
}

// The places of the window, in the order they are stacked. An area is a white rectangle,
// a pale panel, a group box or the hint bar, and sits in its parent area (none: the container).
enum Area {
    // Order matters: each area's parent comes before it, since BuildWindow creates areas by index
    // and looks the parent up among those already made; Sezione01 precedes GruppoData, Sezione04
    // precedes both panels.
    Strumenti01, Strumenti02, Strumenti03, Strumenti04, Strumenti05, Strumenti06, Striscia,
    Sezione01, Sezione02, Sezione03, Sezione04, GruppoData, GruppoOra, PannelloNote, PannelloOperatore, BarraInfo,
    // AreaCount sizes kZone; Contenitore reuses that value as the one extra slot, which
    // BuildWindow fills with the container.
    AreaCount, Contenitore = AreaCount,
};
// Picks the widget built for an area: a TShape with one of three colour schemes, or a titled
// QGroupBox.
enum class Fondo { Bianco, Pallido, Gruppo, Barra };
// title is read only for Fondo::Gruppo; the other kinds leave it empty.
struct Zona {
    const char *name;
    Area parent;
    QRect geometry;
    Fondo kind;
    const char *title = "";
};
// Indexed by Area value, so the rows must stay in the enum's order and count.
const Zona kZone[AreaCount] = {
    {"shpStrumenti01", Contenitore, {8, 8, 176, 54}, Fondo::Bianco},
    {"shpStrumenti02", Contenitore, {189, 8, 164, 54}, Fondo::Bianco},
    {"shpStrumenti03", Contenitore, {358, 8, 250, 54}, Fondo::Bianco},
    {"shpStrumenti04", Contenitore, {613, 8, 90, 54}, Fondo::Bianco},
    {"shpStrumenti05", Contenitore, {708, 8, 182, 54}, Fondo::Bianco},
    {"shpStrumenti06", Contenitore, {895, 8, 92, 54}, Fondo::Bianco},
    {"shpStriscia", Contenitore, {8, 70, 64, 566}, Fondo::Bianco},
    {"shpSezione01", Contenitore, {80, 70, 907, 104}, Fondo::Bianco},
    {"shpSezione02", Contenitore, {80, 182, 907, 136}, Fondo::Bianco},
    {"shpSezione03", Contenitore, {80, 326, 907, 136}, Fondo::Bianco},
    {"shpSezione04", Contenitore, {80, 470, 907, 166}, Fondo::Bianco},
    {"grpDataRit", Sezione01, {10, 4, 400, 94}, Fondo::Gruppo, " Data chiamata: "},
    {"grpOraRit", Sezione01, {653, 4, 244, 94}, Fondo::Gruppo, " Ora chiamata: "},
    {"panNote", Sezione04, {8, 8, 891, 72}, Fondo::Pallido},
    {"panOperatore", Sezione04, {8, 86, 891, 72}, Fondo::Pallido},
    {"shpInfo", Contenitore, {8, 644, 979, 40}, Fondo::Barra},
};

const QStringList &Giorni()
{
    // Built on first use and shared by every card: 31 days, 24 hours and 60 minutes.
    static const QStringList items = TwoDigitItems(1, 31);
    return items;
}
const QStringList &Ore()
{
    static const QStringList items = TwoDigitItems(0, 23);
    return items;
}
const QStringList &Minuti()
{
    static const QStringList items = TwoDigitItems(0, 59);
    return items;
}
const QStringList &Tipi()
{
    static const QStringList items = {kTipoEntrata, kTipoUscita};
    return items;
}

// The control of every field of the record, in file order: its kind, its area, its
// caption above it and its place. Boxes are named "txt" + the field; the year box and the
// two hidden holders stand in for labels and are named "lbl" + the field.
enum class Genere {
    Testo,      // a text box
    Elenco,     // an editable drop-down: its list, nothing else, can be chosen
    Cifre,      // the year: a box of digits only, with no limit of its own
    Nascosto,   // a hidden label holding what the card works out (DataRit, OraRit)
};
// items is read only for Elenco. Nascosto rows leave caption and geometry empty because the holder
// is never shown.
struct Casella {
    F::Field field;
    Genere kind;
    Area area;
    const char *caption = "";
    QRect geometry = {};
    const QStringList &(*items)() = nullptr;
};
// The row order is also the creation order and the Enter chain, so the card enters date, then
// time, then the call's details.
const Casella kCaselle[] = {
    {L::GiornoRit, Genere::Elenco, GruppoData, "Giorno:", {14, 44, 70, 32}, Giorni},
    {L::MeseRit, Genere::Elenco, GruppoData, "Mese:", {98, 44, 160, 32}, TfrmChiamate::Mesi},
    {L::AnnoRit, Genere::Cifre, GruppoData, "Anno:", {272, 44, 74, 32}},
    {L::DataRit, Genere::Nascosto, GruppoData},
    {L::OreRit, Genere::Elenco, GruppoOra, "Ore:", {14, 44, 70, 32}, Ore},
    {L::MinutiRit, Genere::Elenco, GruppoOra, "Minuti:", {114, 44, 70, 32}, Minuti},
    {L::OraRit, Genere::Nascosto, GruppoOra},
    {L::Tipo, Genere::Elenco, Sezione02, "Tipo chiamata:", {14, 32, 170, 32}, Tipi},
    {L::Oggetto, Genere::Testo, Sezione02, "Oggetto:", {198, 32, 695, 32}},
    {L::Esito, Genere::Testo, Sezione02, "Esito:", {14, 94, 435, 32}},
    {L::Grado, Genere::Testo, Sezione02, "Grado soddisfazione:", {463, 94, 215, 32}},
    {L::Durata, Genere::Testo, Sezione02, "Durata:", {692, 94, 201, 32}},
    {L::Cliente, Genere::Testo, Sezione03, "Cognome e nome cliente:", {14, 32, 300, 32}},
    {L::CodFisc, Genere::Testo, Sezione03, "Codice fiscale:", {364, 32, 220, 32}},
    {L::Zona, Genere::Testo, Sezione03, "Zona di appartenenza:", {634, 32, 259, 32}},
    {L::Recapito, Genere::Testo, Sezione03, "Tel. preferenziale:", {14, 94, 250, 32}},
    {L::TelCel, Genere::Testo, Sezione03, "Tel. cellulare:", {278, 94, 230, 32}},
    {L::Email, Genere::Testo, Sezione03, "E-mail:", {562, 94, 295, 32}},
    {L::Note, Genere::Testo, PannelloNote, "Note:", {10, 28, 871, 32}},
    {L::Operatore, Genere::Testo, PannelloOperatore, "Operatore / Agente:", {10, 28, 600, 32}},
};
// This checks the count only; a duplicated field that replaces a missing one would still compile.
static_assert(std::size(kCaselle) == F::FieldCount);

// A field's name as the card shows it, for the boxes that list fields.
QString Didascalia(F::Field f)
{
    // The two holders have no caption, so they get fixed names. Any other field takes its caption
    // without the colon and spaces, e.g. "Tel. cellulare:" gives "Tel. cellulare".
    if (f == L::DataRit || f == L::OraRit)
        return f == L::DataRit ? QStringLiteral("Data") : QStringLiteral("Ora");
    for (const Casella &k : kCaselle)
        if (k.field == f)
            return QString::fromUtf8(k.caption).remove(QLatin1Char(':')).trimmed();
    // Reached only if no row of kCaselle names the field.
    return QString::fromLatin1(F::Def(f).name);
}

// What the user's typing does to a box, beyond its limit and what its kind gives it.
const TFieldRules<F::Field> kRegole[] = {
    {L::CodFisc, {.onEdit = TextRule::TrimUpper}},
    {L::Email, {.onEdit = TextRule::Trim, .onExit = TextRule::Trim}},
};

// The Tab order: the call's details, then the time and the date.
const F::Field kOrdineTab[] = {
    L::Tipo, L::Oggetto, L::Esito, L::Grado, L::Durata, L::Cliente, L::CodFisc, L::Zona, L::Recapito,
    L::TelCel, L::Email, L::Note, L::Operatore, L::OreRit, L::MinutiRit, L::GiornoRit, L::MeseRit, L::AnnoRit,
};

using Handler = void (TfrmChiamate::*)();

// Every button: its area and place, picture, word (wide buttons only), hint and handler.
struct Pulsante {
    const char *name;
    Area area;
    QRect geometry;
    // A resource name, turned into a path by Icon.
    const char *icon;
    // Empty for the square icon buttons; only cmdStampa and cmdRiepOggi carry a word.
    const char *text;
    Handler click;
    const char *hint;
    const char *keys;   // the card's shortcut, shown in the tooltip
};
// Each row becomes a TImageButton in its area, connected to its handler. Its hint and its shortcut
// go into the TCardHints that BuildBehaviour passes on.
const Pulsante kPulsanti[] = {
    {"cmdNuovo", Strumenti01, {6, 8, 38, 38}, "chiamate_nuovo", "", &TfrmChiamate::cmdNuovoClick,
     "Prepara la schermata per la registrazione di una nuova scheda.", "Ctrl+N"},
    {"cmdDuplica", Strumenti01, {48, 8, 38, 38}, "chiamate_duplica", "", &TfrmChiamate::cmdDuplicaClick,
     "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti.", "Ctrl+D"},
    {"cmdSalva", Strumenti01, {90, 8, 38, 38}, "chiamate_salva", "", &TfrmChiamate::cmdSalvaClick,
     "Salva la scheda corrente in archivio.", "Ctrl+S"},
    {"cmdTrova", Strumenti01, {132, 8, 38, 38}, "chiamate_trova", "", &TfrmChiamate::cmdTrovaClick,
     "Trova una scheda in archivio.", "Ctrl+F"},
    {"cmdAnteprima", Strumenti02, {6, 8, 38, 38}, "chiamate_anteprima", "", &TfrmChiamate::cmdAnteprimaClick,
     "Visualizza l'anteprima di stampa della scheda corrente.", "Ctrl+Shift+P"},
    {"cmdStampa", Strumenti02, {48, 8, 110, 38}, "chiamate_stampa", "Stampa", &TfrmChiamate::cmdStampaClick,
     "Stampa la scheda corrente.", "Ctrl+P"},
    {"cmdPrimo", Strumenti03, {6, 8, 38, 38}, "chiamate_primo", "", &TfrmChiamate::cmdPrimoClick,
     "Visualizza la prima scheda in archivio.", "Alt+Home"},
    {"cmdIndietro", Strumenti03, {48, 8, 38, 38}, "chiamate_indietro", "", &TfrmChiamate::cmdIndietroClick,
     "Visualizza la scheda precedente in archivio.", "Alt+PgUp"},
    {"cmdAvanti", Strumenti03, {164, 8, 38, 38}, "chiamate_avanti", "", &TfrmChiamate::cmdAvantiClick,
     "Visualizza la scheda successiva in archivio.", "Alt+PgDown"},
    {"cmdUltimo", Strumenti03, {206, 8, 38, 38}, "chiamate_ultimo", "", &TfrmChiamate::cmdUltimoClick,
     "Visualizza l'ultima scheda in archivio.", "Alt+End"},
    {"cmdEsporta", Strumenti04, {6, 8, 38, 38}, "chiamate_esporta", "", &TfrmChiamate::cmdEsportaClick,
     "Esporta le schede in archivio in un file di Microsoft Excel.", "Ctrl+E"},
    {"cmdStatistiche", Strumenti04, {46, 8, 38, 38}, "chiamate_statistiche", "", &TfrmChiamate::cmdStatisticheClick,
     kSuggerimentoStatistiche, "F9"},
    {"cmdRiepOggi", Strumenti05, {6, 8, 170, 38}, "chiamate_riepoggi", "Chiamate di oggi",
     &TfrmChiamate::cmdRiepOggiClick, "Visualizza il riepilogo delle chiamate di oggi.", "Ctrl+G"},
    {"cmdGuida", Strumenti06, {6, 8, 38, 38}, "guida", "", &TfrmChiamate::cmdGuidaClick,
     "Visualizza la pagina della guida sensibile al contesto.", "F1"},
    {"cmdEsci", Strumenti06, {48, 8, 38, 38}, "esci", "", &TfrmChiamate::cmdEsciClick,
     "Esci da questa schermata di lavoro.", "Ctrl+Q"},
    {"impRitiro", GruppoData, {356, 44, 32, 32}, "chiamate_data", "", &TfrmChiamate::impRitiroClick,
     "Inserisci la data corrente.", "Alt+G"},
    {"impOraRit", GruppoOra, {196, 44, 32, 32}, "chiamate_ora", "", &TfrmChiamate::impOraRitClick,
     "Inserisci l'ora corrente.", "Alt+O"},
    {"impCliente", Sezione03, {318, 32, 32, 32}, "chiamate_importa", "", &TfrmChiamate::impClienteClick,
     "Importa i dati dall'archivio anagrafico dei clienti.", "Alt+I"},
    {"btnCodFisc", Sezione03, {588, 32, 32, 32}, "chiamate_codfisc", "", &TfrmChiamate::btnCodFiscClick,
     "Controlla il codice fiscale.", "Alt+F"},
    {"btnEmail", Sezione03, {861, 94, 32, 32}, "chiamate_email", "", &TfrmChiamate::btnEmailClick,
     "Invia una e-mail all'indirizzo indicato.", "Alt+M"},
};

// The decorative pictures.
struct Figura {
    const char *name;
    Area area;
    QRect geometry;
    const char *icon;
};
const Figura kFigure[] = {
    {"icoSez01", Striscia, {6, 6, 52, 554}, "chiamate_sezioni"},
    {"Image1", Sezione01, {420, 6, 223, 92}, "chiamate_dataora"},
    {"icoEmail", Sezione03, {522, 94, 32, 32}, "chiamate_busta"},
};

// The checks of the card in the order the user is told about them: a control refuses a
// trimmed text shorter than its minimum (1: it must not be empty).
struct Requisito {
    // The same field may appear more than once with rising minimums.
    F::Field field;
    int minimum;
    const char *message;
};
// The emptiness check of a field comes before its length check. An empty day therefore gets the
// first message, and "7" gets the second, since 1 is less than 2.
const Requisito kRequisiti[] = {
    {L::GiornoRit, 1, "Attenzione: per salvare la scheda \u00E8 necessario indicare il giorno della chiamata."},
    {L::GiornoRit, 2, "Attenzione: per salvare la scheda \u00E8 necessario indicare il giorno della chiamata usando due cifre."},
    {L::MeseRit, 1, "Attenzione: per salvare la scheda \u00E8 necessario indicare il mese della chiamata."},
    {L::AnnoRit, 1, "Attenzione: per salvare la scheda \u00E8 necessario indicare l'anno della chiamata."},
    {L::AnnoRit, 4, "Attenzione: per salvare la scheda \u00E8 necessario indicare l'anno della chiamata usando quattro cifre."},
    {L::OreRit, 1, "Attenzione: per salvare la scheda \u00E8 necessario indicare l'ora della chiamata."},
    {L::MinutiRit, 1, "Attenzione: per salvare la scheda \u00E8 necessario indicare i minuti dell'ora della chiamata."},
    {L::OreRit, 2, "Attenzione: per salvare la scheda \u00E8 necessario indicare l'ora della chiamata usando due cifre."},
    {L::MinutiRit, 2, "Attenzione: per salvare la scheda \u00E8 necessario indicare i minuti dell'ora della vendita usando due cifre."},
    {L::Tipo, 1, "Attenzione: per salvare la scheda \u00E8 necessario indicare il tipo di chiamata (in entrata o in uscita)."},
    {L::Oggetto, 1, "Attenzione: per salvare la scheda \u00E8 necessario indicare l'oggetto della chiamata."},
    {L::Cliente, 1, "Attenzione: per salvare la scheda \u00E8 necessario indicare cognome e nome del cliente."},
    {L::CodFisc, 1, "Attenzione: per salvare la scheda \u00E8 necessario indicare il codice fiscale del cliente."},
    {L::Recapito, 1, "Attenzione: per salvare la scheda \u00E8 necessario indicare il telefono preferenziale del cliente."},
};

// The date and time drop-downs.
const F::Field kDataOra[] = {L::GiornoRit, L::MeseRit, L::OreRit, L::MinutiRit};

QString ControlName(const Casella &k)
{
    // Cifre and Nascosto get "lbl" and the rest "txt", so the year box has an "lbl" name although
    // it is a QLineEdit.
    const bool label = k.kind == Genere::Cifre || k.kind == Genere::Nascosto;
    return (label ? QStringLiteral("lbl") : QStringLiteral("txt")) + QLatin1String(F::Def(k.field).name);
}

} // namespace

// Public because kCaselle uses it as the month list. Index 0 is January, so the month number minus
// one picks a name, and a match at index i means month i + 1.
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
    // BuildWindow must run first: it creates the controls, the areas and the hint data that
    // BuildBehaviour wires up.
    BuildBehaviour(BuildWindow());
}

// Creates every widget from the tables. It collects in TCardHints the widgets for SetHintClearers,
// plus each button's hint and shortcut, for BuildBehaviour.
TCardHints TfrmChiamate::BuildWindow()
{
    QWidget *c = Container();
    TCardHints hints;
    hints.clearers << c->parentWidget() << c;   // the backdrop and the panel
    QFont labelFont = Theme::DialogFont();
    labelFont.setBold(false);   // also inside the group boxes, whose titles are bold
    const QFont boxFont = BoxFont();
    QPalette labelPalette;
    labelPalette.setColor(QPalette::WindowText, Theme::kTestoChiamate);

    // One slot per area plus Contenitore. Zero-initialised, but each parent is filled before it is
    // read because kZone lists parents first.
    QWidget *areas[AreaCount + 1] = {};
    areas[Contenitore] = c;
    for (int i = 0; i < AreaCount; ++i) {
        const Zona &z = kZone[i];
        const QString name = QLatin1String(z.name);
        QWidget *parent = areas[z.parent];
        QWidget *w = nullptr;
        switch (z.kind) {
        case Fondo::Bianco: w = new TShape(name, Theme::kWhite, parent, Theme::kBordoArea, 6); break;
        case Fondo::Pallido: w = new TShape(name, Theme::kPannelloChiamate, parent, Theme::kBordoArea, 4); break;
        case Fondo::Barra: w = new TShape(name, Theme::kBarraChiamate, parent, Theme::kBordoBarraChiamate, 4); break;
        case Fondo::Gruppo: {
            auto *g = new QGroupBox(QString::fromUtf8(z.title), parent);
            g->setObjectName(name);
            // The group titles are bold; the captions inside use labelFont, which was made
            // non-bold above.
            g->setFont(Theme::Verdana(10, true));
            g->setPalette(labelPalette);
            w = g;
            break;
        }
        }
        w->setGeometry(z.geometry);
        areas[i] = w;
        // The hint bar's own area is the one area left out of the clearers.
        if (z.kind != Fondo::Barra)
            hints.clearers << w;
    }

    for (const Figura &f : kFigure) {
        // Pictures are placed in their area's coordinates and also clear the hint bar's hint.
        auto *pic = new TPicture(QLatin1String(f.name), Icon(f.icon), areas[f.area]);
        pic->setGeometry(f.geometry);
        hints.clearers << pic;
    }

    for (const Casella &k : kCaselle) {
        QWidget *parent = areas[k.area];
        if (k.kind != Genere::Nascosto) {
            auto *caption = new QLabel(QString::fromUtf8(k.caption), parent);
            caption->setObjectName(QStringLiteral("lblTesto") + QLatin1String(F::Def(k.field).name));
            caption->setFont(labelFont);
            caption->setPalette(labelPalette);
            caption->adjustSize();
            // A caption sits 22 pixels above its control at the control's left edge and its own
            // natural width: a box at y 44 gets its caption at y 22, 18 pixels high.
            caption->setGeometry(k.geometry.x(), k.geometry.y() - 22, caption->width(), 18);
        }
        QWidget *control = nullptr;
        switch (k.kind) {
        // A holder gets no geometry or font; it only carries the DataRit or OraRit text between
        // the record and the card.
        case Genere::Nascosto:
            control = new QLabel(parent);
            control->hide();
            break;
        case Genere::Elenco: {
            auto *combo = new QComboBox(parent);
            // Editable so that code and the user can set text directly. NoInsert and no completer
            // keep the list itself fixed, and index -1 starts with nothing chosen.
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr);
            combo->addItems(k.items());
            combo->setMaxVisibleItems(12);
            combo->setCurrentIndex(-1);
            control = combo;
            break;
        }
        case Genere::Testo:
        case Genere::Cifre:
            control = new QLineEdit(parent);
            break;
        }
        control->setObjectName(ControlName(k));
        // Indexed by field number, so LoadRecord and RecordFromCard can walk fields 0 to
        // FieldCount - 1 over every control, holders included.
        m_controls[k.field] = control;
        if (k.kind != Genere::Nascosto) {
            control->setFont(boxFont);
            control->setGeometry(k.geometry);
        }
    }

    for (const Pulsante &p : kPulsanti) {
        auto *button = new TImageButton(QLatin1String(p.name), QString::fromUtf8(p.text), Icon(p.icon), areas[p.area]);
        button->setGeometry(p.geometry);
        connect(button, &TImageButton::clicked, this, p.click);
        // Paired with the button so the behaviour can show the hint for that button.
        hints.hints << HintEntry{button, QString::fromUtf8(p.hint)};
        // The key text is stored with the button; the table's comment says it also appears in the
        // tooltip.
        hints.shortcuts << ShortcutEntry{button, p.keys};
    }

    // The large separator between hour and minutes.
    auto *colon = new QLabel(QStringLiteral(":"), areas[GruppoOra]);
    colon->setObjectName(QStringLiteral("lblDuePunti"));
    colon->setFont(Theme::Verdana(20, true));
    colon->setPalette(labelPalette);
    colon->setAlignment(Qt::AlignCenter);
    colon->setGeometry(88, 40, 22, 38);

    // Empty means the card is not in the archive yet; cmdDuplicaClick refuses to run while it is
    // empty.
    lblPosizione = new QLabel(areas[Strumenti03]);
    lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione->setFont(boxFont);
    lblPosizione->setAlignment(Qt::AlignCenter);
    lblPosizione->setGeometry(90, 8, 70, 38);
    // A sunken panel filled with the pale panel colour, so the number reads as a display rather
    // than a caption.
    QPalette positionPalette = labelPalette;
    positionPalette.setColor(QPalette::Window, Theme::kPannelloChiamate);
    lblPosizione->setPalette(positionPalette);
    lblPosizione->setAutoFillBackground(true);
    lblPosizione->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    panInfo = new THintBar(kInfoIniziale, areas[BarraInfo]);
    panInfo->setGeometry(12, 0, 955, 40);

    // The same starting type that NuovaScheda sets.
    List(L::Tipo)->setEditText(kTipoEntrata);
    // The navigator is given lblPosizione and LoadRecord, so the four navigation buttons fill the
    // card by the same route as a chosen search result.
    m_navigator = TRecordNavigator::For(this, m_archivio, kFileChiamate, lblPosizione, &TfrmChiamate::LoadRecord);
    return hints;
}

void TfrmChiamate::BuildBehaviour(const TCardHints &hints)
{
    // Every box has its field's width as its limit, but the year; a drop-down takes only
    // what its list holds; some boxes have typing rules of their own.
    QList<FieldEntry> fields;
    QList<QWidget *> chain;
    for (const Casella &k : kCaselle) {
        if (k.kind == Genere::Nascosto)
            continue;
        // The year gets limit 0; the Genere table describes it as having no limit of its own. Its
        // length is then bounded at save time, because DateExists refuses more than four digits.
        // Every other box takes its field's width from the record definition.
        const int limit = k.kind == Genere::Cifre ? 0 : F::Def(k.field).width;
        // kRegole adds Trim or TrimUpper only for the fields it lists; other fields get just their
        // limit here.
        FieldEntry rules = FieldBehaviour(Control(k.field), k.field, limit, kRegole);
        if (k.kind == Genere::Elenco) {
            rules.keys = KeyFilter::SelectOnly;
            rules.resetListOnFocus = true;
            rules.emptyIfNotListedOnExit = true;
        } else if (k.kind == Genere::Cifre) {
            rules.keys = KeyFilter::DigitsOnly;
        }
        fields << rules;
        // Enter follows kCaselle order, and Tab follows kOrdineTab, which starts with the call's
        // details instead.
        chain << Control(k.field);
    }
    // The fields and the Enter chain are set on this instance. The Tab chain below is set through
    // a static call on the class.
    m_behaviour = new TFormBehaviour(this);
    m_behaviour->SetFields(fields);
    m_behaviour->SetEnterChain(chain);

    QList<QWidget *> tabs;
    for (F::Field f : kOrdineTab)
        tabs << Control(f);
    TFormBehaviour::SetTabChain(tabs);

    // The hint bar, the hints, the clearers and the shortcuts all come from what BuildWindow
    // gathered.
    m_behaviour->SetHintBar(panInfo);
    m_behaviour->SetHints(hints.hints);
    m_behaviour->SetHintClearers(hints.clearers);
    m_behaviour->SetShortcuts(hints.shortcuts);

    // Only plain text boxes go to TCaratteriArchivio, each with its display name; drop-downs, the
    // year and the holders are left out.
    QList<TCaratteriArchivio::Casella> boxes;
    for (const Casella &k : kCaselle)
        if (k.kind == Genere::Testo)
            boxes << TCaratteriArchivio::Casella{Control(k.field), Didascalia(k.field)};
    m_caratteri = new TCaratteriArchivio(this, panInfo, boxes);
}

QComboBox *TfrmChiamate::List(TSchedaChiamata::Field field) const
{
    // These casts rely on each field's kind in kCaselle: List for Elenco, Edit for Testo and
    // Cifre, and Holder for Nascosto. Calling the wrong one on a field is not checked.
    return static_cast<QComboBox *>(m_controls[field]);
}

QLineEdit *TfrmChiamate::Edit(TSchedaChiamata::Field field) const
{
    return static_cast<QLineEdit *>(m_controls[field]);
}

QLabel *TfrmChiamate::Holder(TSchedaChiamata::Field field) const
{
    return static_cast<QLabel *>(m_controls[field]);
}

QString TfrmChiamate::Trimmed(TSchedaChiamata::Field field) const
{
    // All checks and saving read through here, so leading and trailing spaces never count towards
    // a minimum or reach the record.
    return TextRules::Trim(ControlText(m_controls[field]));
}

void TfrmChiamate::LoadRecord(const TSchedaChiamata &record, int position)
{
    // The record exactly as loaded. RecordFromCard starts from it, and saving compares the stored
    // record against it before rewriting.
    m_buffer = record;
    for (int f = 0; f < F::FieldCount; ++f)
        SetControlText(m_controls[f], TextRules::Trim(record.Get(F::Field(f))));
    lblPosizione->setText(QString::number(position));
    ShowBeginnings({this});
}

TSchedaChiamata TfrmChiamate::RecordFromCard() const
{
    TSchedaChiamata record = m_buffer;
    for (int f = 0; f < F::FieldCount; ++f)
        record.Set(F::Field(f), Trimmed(F::Field(f)));
    // OraRit is rebuilt from the two drop-downs, not taken from its holder: "09" and "05" give
    // "09:05". DataRit comes from its holder, which CardIsComplete fills just before a save.
    record.Set(L::OraRit, Trimmed(L::OreRit) + QLatin1Char(':') + Trimmed(L::MinutiRit));
    return record;
}

void TfrmChiamate::NuovaScheda()
{
    // Read once, so the day, month, hour and minute all come from the same instant.
    const QDateTime now = Clock::Current();
    // Selections are cleared first, so no list index is left disagreeing with the text set next.
    for (F::Field f : kDataOra)
        ResetList(List(f));
    List(L::GiornoRit)->setEditText(TwoDigits(now.date().day()));
    // month() runs from 1 to 12, so minus one indexes Mesi.
    List(L::MeseRit)->setEditText(Mesi().at(now.date().month() - 1));
    List(L::OreRit)->setEditText(TwoDigits(now.time().hour()));
    List(L::MinutiRit)->setEditText(TwoDigits(now.time().minute()));
    List(L::Tipo)->setEditText(kTipoEntrata);
    // Only Testo boxes are emptied. The holders keep their last text until a save or a load
    // rewrites them.
    for (const Casella &k : kCaselle)
        if (k.kind == Genere::Testo)
            Edit(k.field)->clear();
    // The year is set after the loop, since it is a Cifre box and not cleared there.
    Edit(L::AnnoRit)->setText(FourDigits(now.date().year()));
    lblPosizione->clear();
    ShowBeginnings({this});
    // Focus goes to the subject because the date, time and type are already filled in.
    Edit(L::Oggetto)->setFocus(Qt::OtherFocusReason);
}

void TfrmChiamate::ScriviContatto(const TContatto &contatto)
{
    // Only the six customer fields change; the date, time and call details stay as they are.
    const std::pair<F::Field, const QString &> boxes[] = {
        {L::Cliente, contatto.cliente}, {L::CodFisc, contatto.codFisc}, {L::Zona, contatto.zona},
        {L::Email, contatto.email},     {L::TelCel, contatto.telCel},   {L::Recapito, contatto.recapito},
    };
    for (const auto &[field, text] : boxes)
        Edit(field)->setText(text);
    ShowBeginnings({this});
}

void TfrmChiamate::FormShow()
{
    // Showing the card starts a fresh card through the same wrapper as cmdNuovoClick.
    RunArchiveAction(this, m_archivio, [this] { NuovaScheda(); });
}

// Closing the card shows the launcher again, then hides the card.
void TfrmChiamate::FormClose()
{
    emit Chiusa();
    hide();
}

void TfrmChiamate::cmdPrimoClick()
{
    // All four navigation buttons hand off to m_navigator, which loads through LoadRecord.
    m_navigator->First();
}

void TfrmChiamate::cmdIndietroClick()
{
    m_navigator->Previous();
}

void TfrmChiamate::cmdAvantiClick()
{
    m_navigator->Next();
}

void TfrmChiamate::cmdUltimoClick()
{
    m_navigator->Last();
}

void TfrmChiamate::cmdNuovoClick()
{
    RunArchiveAction(this, m_archivio, [this] { NuovaScheda(); });
}

void TfrmChiamate::cmdDuplicaClick()
{
    RunArchiveAction(this, m_archivio, [this] {
        // A card with no position has been neither loaded nor saved, so there is nothing to
        // duplicate.
        if (TextRules::Trim(lblPosizione->text()).isEmpty()) {
            Msg::Warning(this, kMsgNonDuplicabile);
            return;
        }
        // Clearing the position makes the next save append a new record instead of rewriting the
        // original.
        lblPosizione->clear();
        // The copy keeps every detail except the date and time. Day, month, hour and minute are
        // emptied, and the year is set to the current one.
        for (F::Field f : kDataOra) {
            ResetList(List(f));
            List(f)->setEditText(QString());
        }
        Edit(L::AnnoRit)->setText(FourDigits(Clock::Today().year()));
        ShowBeginnings({this});
        // Focus goes to the day, the first field that must be filled again.
        Control(L::GiornoRit)->setFocus(Qt::OtherFocusReason);
        Msg::Information(this, kMsgDuplicata);
    });
}

bool TfrmChiamate::CardIsComplete()
{
    // Stops at the first failing check, warns, and moves focus to that field. For example, day "7"
    // passes minimum 1 but fails minimum 2.
    for (const Requisito &r : kRequisiti) {
        if (Trimmed(r.field).size() < r.minimum) {
            Msg::Warning(this, QString::fromUtf8(r.message));
            Control(r.field)->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }

    // The month by its name in any case of a-z; its place in the list gives its number.
    const QString mese = TextRules::LowerAscii(Trimmed(L::MeseRit));
    int month = 0;
    // Stops at the first match: "MARZO" gives 3, and a name with surrounding spaces matches too
    // because Trimmed removes them.
    for (int i = 0; i < Mesi().size() && month == 0; ++i)
        if (mese == TextRules::LowerAscii(Mesi().at(i)))
            month = i + 1;
    if (month == 0) {
        Msg::Warning(this, kMsgMeseNonValido);
        Control(L::MeseRit)->setFocus(Qt::OtherFocusReason);
        return false;
    }

    const QString giorno = Trimmed(L::GiornoRit);
    const QString anno = Trimmed(L::AnnoRit);
    QLabel *data = Holder(L::DataRit);
    // The holder is written before the check, so it keeps the text even when the date is refused.
    // For example, "29", Febbraio and "2023" give "29/02/2023", which DateExists rejects.
    data->setText(giorno + QLatin1Char('/') + TwoDigits(month) + QLatin1Char('/') + anno);
    if (!DateExists(giorno, month, anno)) {
        Msg::Plain(this, DateNotFound(data->text()));
        Control(L::GiornoRit)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void TfrmChiamate::cmdSalvaClick()
{
    RunArchiveAction(this, m_archivio, [this] {
        // Only the typed text remains for validation.
        for (F::Field f : kDataOra)
            ResetList(List(f));
        if (!CardIsComplete())
            return;
        // A last confirmation from TCaratteriArchivio about the text boxes; if it refuses, nothing
        // is written.
        if (!m_caratteri->ConfermaPrimaDiSalvare())
            return;
        m_archivio.Open(kFileChiamate, F::Size);
        // Built only after all checks have passed, so DataRit already holds the checked date.
        const TSchedaChiamata record = RecordFromCard();
        // A positive position means the card came from the archive and is rewritten in place;
        // otherwise it is appended.
        const int p = Posizione();
        if (p > 0) {
            // Written only over the call as this card loaded it; another workstation's save
            // since then is shown, and overwritten only if the user says so.
            if (p > m_archivio.Count())
                throw EArchivio(QStringLiteral("record beyond the end of the archive"));
            TSchedaChiamata other;
            if (!RiscriviSeInvariata<TSchedaChiamata>(this, m_archivio, kFileChiamate, p, record, m_buffer, &other,
                                                      Didascalia)) {
                LoadRecord(other, p);
                return;
            }
        } else {
            // Seeking to the current count places the write one past the last record.
            m_archivio.Seek(m_archivio.Count());
            m_archivio.Write(record);
        }
        // The saved record becomes the baseline for the next rewrite check.
        m_buffer = record;
        // The position the write reached: for an append, the end of the file as it was
        // under the writers' lock, even if another workstation appended meanwhile.
        lblPosizione->setText(QString::number(m_archivio.Position()));
        // The hidden OraRit holder now shows the joined hh:mm that was written.
        Holder(L::OraRit)->setText(m_buffer.Get(L::OraRit));
        m_archivio.Close();
        // The message tells a rewrite from a new record by the position held before saving.
        Msg::Information(this, p > 0 ? kMsgModificheSalvate : kMsgSchedaSalvata);
    });
}

void TfrmChiamate::impRitiroClick()
{
    // The year, day and month all come from one reading of today's date.
    const QDate today = Clock::Today();
    Edit(L::AnnoRit)->setText(FourDigits(today.year()));
    List(L::GiornoRit)->setEditText(TwoDigits(today.day()));
    List(L::MeseRit)->setEditText(Mesi().at(today.month() - 1));
}

void TfrmChiamate::impOraRitClick()
{
    // One reading, so the hour and the minute belong to the same time.
    const QTime now = Clock::Now();
    List(L::OreRit)->setEditText(TwoDigits(now.hour()));
    List(L::MinutiRit)->setEditText(TwoDigits(now.minute()));
}

void TfrmChiamate::btnEmailClick()
{
    // The whole mailto: address, with the trimmed e-mail, is wrapped in double quotes before it is
    // opened.
    TMisc::Open(QStringLiteral("\"mailto:") + Trimmed(L::Email) + QLatin1Char('"'));
}

void TfrmChiamate::btnCodFiscClick()
{
    // The box's text is passed as typed, untrimmed.
    Checks::OpenCodFisc(this, Edit(L::CodFisc)->text());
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
    // Only emits a signal; what opens depends on its receivers.
    emit TrovaClienteRichiesto();
}

void TfrmChiamate::cmdTrovaClick()
{
    // The search window's choice goes to LoadRecord, the same entry point that navigation uses.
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
    // Opens the help page for the call register.
    OpenHelpTopic(this, HelpTopic::RegistroChiamate);
}
