/*
 * The customer card window: it builds its whole panel from the tables below (sections, input
 * boxes, small buttons, right-hand column, navigation arrows) and connects each button to its
 * handler through member-function pointers. BuildWindow must run before BuildBehaviour, which
 * reads m_boxes and chkRicontatta. LoadRecord fills the boxes from a record and keeps it in
 * m_scheda; RecordFromCard starts from m_scheda and overwrites it with the boxes, the call-back
 * flag and the hidden attachment labels. cmdSalvaClick appends that record when the card has no
 * record number and otherwise rewrites it in place. An empty lblPosizione marks a card that is not
 * yet in the archive.
 */
#include "customers/Clienti.h"

#include "ui/Guida.h"
#include "ui/OpenURL.h"
#include "checks/CalcolaCodFisc.h"
#include "checks/ComuneCompleter.h"
#include "checks/DatiCodFisc.h"
#include "checks/Launch.h"
#include "customers/AllegaCartella.h"
#include "customers/ExpClienti.h"
#include "customers/FrmImportaClienti.h"
#include "customers/RegoleClienti.h"
#include "customers/Ricontatta.h"
#include "customers/TrovaClienti.h"
#include "reports/CardPrinting.h"
#include "stats/FrmStatistiche.h"
#include "ui/ArchiveAction.h"
#include "ui/CardKit.h"
#include "ui/Dialogs.h"
#include "ui/FormBehaviour.h"
#include "ui/MessageBox.h"
#include "ui/SaveChecks.h"
#include "base/TextRules.h"
#include "ui/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>

namespace {

using F = TSchedaCliente;
using L = TSchedaClienteLayout;   // the field names

// Warnings of cmdSalvaClick, one per required box, shown for the first required box that is empty
// after trimming.
const QString kMsgMancaCliente =
    QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare il nome del cliente.");
const QString kMsgMancaRecapito = QStringLiteral(
    "Attenzione: per salvare la scheda \u00E8 necessario indicare il numero di telefono preferenziale del cliente.");
const QString kMsgMancaCodFisc =
    QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare il codice fiscale del cliente.");
const QString kMsgInserita = QStringLiteral("La scheda corrente \u00E8 stata inserita in archivio.");
// The hint bar's text when the card first opens.
const QString kInfoIniziale = QStringLiteral("Pronto per archiviare una nuova scheda...");

// The items of both province drop-downs, in list order; since those drop-downs are editable with
// NoInsert, other text can still be typed but is never added to the list.
const QStringList kProvince = {
    "AG", "AL", "AN", "AO", "AP", "AQ", "AR", "AT", "AV", "BA", "BG", "BI", "BL", "BN", "BO", "BR", "BS", "BT", "BZ",
    "CA", "CB", "CE", "CH", "CI", "CL", "CN", "CO", "CR", "CS", "CT", "CZ", "EE", "EN", "FC", "FE", "FG", "FI", "FM",
    "FO", "FR", "GE", "GO", "GR", "IM", "IS", "KR", "LC", "LE", "LI", "LO", "LT", "LU", "MB", "MC", "MD", "ME", "MI",
    "MN", "MO", "MS", "MT", "NA", "NO", "NU", "OG", "OR", "OT", "PA", "PC", "PD", "PE", "PG", "PI", "PN", "PO", "PR",
    "PT", "PU", "PV", "PZ", "RA", "RC", "RE", "RG", "RI", "RM", "RN", "RO", "SA", "SI", "SO", "SP", "SR", "SS", "SV",
    "TA", "TE", "TN", "TO", "TP", "TR", "TS", "TV", "UD", "VA", "VB", "VC", "VE", "VI", "VR", "VT", "VV"};

// Geometry of the card on the 995 x 692 panel.
constexpr int kMargin = 8;
// Sections 1-4 span x 8 to 821, and the column starts at 830, leaving a 9-pixel gap.
constexpr int kLeftWidth = 814;        // sections 1-4
// The 636-pixel notes section leaves 814 - 636 - 6 = 172 pixels at its right for the call-back and
// history boxes.
constexpr int kNoteWidth = 636;        // section 5, with the call-back boxes at its right
// Row r of a section puts its caption at r * 51 + 4 and its box at r * 51 + 24; for example row 1
// has its box at y 75.
constexpr int kRowPitch = 51;
constexpr int kLabelTop = 4;           // label and box within a row
constexpr int kLabelHeight = 16;
constexpr int kBoxTop = 24;
constexpr int kBoxHeight = 27;
constexpr int kSectionGap = 6;
constexpr int kFirstBoxX = 54;         // right of the white icon square
constexpr int kColumnX = 830;
constexpr int kColumnWidth = 157;
constexpr int kButtonPitch = 38;
constexpr int kNavWidth = 259;        // the navigation bar; the hint bar takes the rest

// One section box; rows sets its height through SectionHeight and width its width, and icon is the
// picture in its white square.
struct Sezione {
    int rows;
    int width;
    const char *icon;
};
// The five section boxes, top to bottom.
const Sezione kSezioni[] = {
    {3, kLeftWidth, ":/ui/images/cli_anagrafica.svg"},
    {2, kLeftWidth, ":/ui/images/cli_telefono.svg"},
    {2, kLeftWidth, ":/ui/images/cli_pagamenti.svg"},
    {2, kLeftWidth, ":/ui/images/cli_documento.svg"},
    {2, kNoteWidth, ":/ui/images/cli_note.svg"},
};

// A 3-row section is 2 * 51 + 24 + 27 + 7 = 160 high and a 2-row one 109, so the five sections end
// at y 8 + 160 + 4 * (6 + 109) = 628.
int SectionHeight(int rows)
{
    return (rows - 1) * kRowPitch + kBoxTop + kBoxHeight + 7;   // room below for the focus frame
}

// Every input box in screen order: section (0-based), row, x and width within the section.
struct Casella {
    // The record field the box edits; it also keys m_boxes and names the box "txt" + the field
    // name.
    F::Field field;
    const char *label;
    int section;
    int row;
    int x;
    int width;
    // A centred box aligns its text to the middle; a province box is built as an editable
    // QComboBox rather than a QLineEdit.
    bool centred = false;
    bool province = false;   // an editable drop-down of the province codes
};
// The order of this table is the Enter and Tab order that BuildBehaviour sets, and each entry
// makes exactly one box.
const Casella kCaselle[] = {
    {L::Cliente, "Cognome e nome:", 0, 0, kFirstBoxX, 262},
    {L::DataNasc, "Data di nascita:", 0, 0, 328, 130, true},
    {L::ComuneNasc, "Comune di nascita:", 0, 0, 470, 250},
    {L::ProvNasc, "Prov.", 0, 0, 732, 70, false, true},
    {L::Sesso, "Sesso:", 0, 1, kFirstBoxX, 58, true},
    {L::Recapito, "Tel. preferenziale:", 0, 1, 124, 192},
    {L::IndirizzoRes, "Residente in Via / Piazza e numero civico:", 0, 1, 328, 392},
    {L::ProvRes, "Prov.", 0, 1, 732, 70, false, true},
    {L::ComuneRes, "Comune di residenza:", 0, 2, kFirstBoxX, 262},
    {L::CapRes, "CAP:", 0, 2, 328, 90},
    {L::Estremi, "Modalit\u00E0 di pagamento:", 0, 2, 430, 372},
    {L::TelCasa, "Tel. casa:", 1, 0, kFirstBoxX, 240},
    {L::TelUff, "Tel. ufficio:", 1, 0, 306, 240},
    {L::TelCel, "Tel. cellulare:", 1, 0, 558, 244},
    {L::Fax, "PEC:", 1, 1, kFirstBoxX, 328},
    {L::Email, "E-mail:", 1, 1, 428, 336},
    {L::CodFisc, "Codice fiscale:", 2, 0, kFirstBoxX, 222},
    {L::Carta, "Carta di credito n.", 2, 0, 394, 236},
    {L::ScadeCarta, "Scadenza:", 2, 0, 672, 130},
    {L::PartitaIva, "Partita IVA:", 2, 1, kFirstBoxX, 160},
    {L::Iban, "IBAN:", 2, 1, 264, 420},
    {L::Documento, "Estremi documento:", 3, 0, kFirstBoxX, 330},
    {L::Occupazione, "Occupazione:", 3, 0, 396, 200},
    {L::Civile, "Stato civile:", 3, 0, 608, 194},
    {L::Titoli, "Titoli e qualifiche:", 3, 1, kFirstBoxX, 250},
    {L::Prodotti, "Prodotti o servizi di interesse:", 3, 1, 316, 290},
    {L::Zona, "Zona:", 3, 1, 618, 184},
    {L::Questioni, "Questioni in sospeso:", 4, 0, kFirstBoxX, 572},
    {L::Note, "Note:", 4, 1, kFirstBoxX, 572},
};
// Checks only the count: one entry per box. A repeated or missing field would still compile,
// although the loops over fields 0 to kBoxCount - 1 read m_boxes by field number.
static_assert(std::size(kCaselle) == TfrmClienti::kBoxCount);

// A field's name as the card shows it, for the boxes that list fields.
QString Didascalia(F::Field f)
{
    // Both province captions read only "Prov.", so each gets its own name here.
    if (f == L::ProvNasc || f == L::ProvRes)
        return f == L::ProvNasc ? QStringLiteral("Prov. di nascita") : QStringLiteral("Prov. di residenza");
    if (f == L::Ricontatta)
        return QStringLiteral("Da ricontattare");
    // File01..File03 and Desc01..Desc03 have no box; their names are built from the slot. For
    // example Desc02 is File01 + 4, so slot = 4 % 3 + 1 = 2, and because it lies after File03 the
    // text is the description one.
    if (f >= L::File01 && f <= L::Desc03) {
        const int slot = (f - L::File01) % 3 + 1;
        return (f <= L::File03 ? QStringLiteral("Nome %1\u00B0 file allegato") : QStringLiteral("Descrizione %1\u00B0 file allegato"))
            .arg(slot);
    }
    // Otherwise the box's caption without its colon, e.g. "Cognome e nome:" gives "Cognome e
    // nome"; a field with no box falls back to its stored name.
    for (const Casella &k : kCaselle)
        if (k.field == f)
            return QString::fromUtf8(k.label).remove(QLatin1Char(':')).trimmed();
    return QString::fromLatin1(F::Def(f).name);
}

using Handler = void (TfrmClienti::*)();

// The right-hand column, top to bottom.
struct Comando {
    const char *name;
    const char *text;
    const char *icon;
    Handler click;
    const char *hint;
    const char *keys;
};
// The column top to bottom: 14 buttons from y 8 with a 38-pixel pitch, so the last starts at 502
// and the decoration picture begins below 540.
const Comando kComandi[] = {
    {"cmdNuovo", "Nuovo", ":/ui/images/cli_nuovo.svg", &TfrmClienti::cmdNuovoClick,
     "Prepara la schermata per la registrazione di una nuova scheda.", "Ctrl+N"},
    {"cmdDuplica", "Duplica", ":/ui/images/cli_duplica.svg", &TfrmClienti::cmdDuplicaClick,
     "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti.", "Ctrl+D"},
    {"cmdFile", "Allega file", ":/ui/images/cli_allega.svg", &TfrmClienti::cmdFileClick,
     "Allega file alla scheda corrente.", "Ctrl+L"},
    {"cmdSalva", "Salva", ":/ui/images/cli_salva.svg", &TfrmClienti::cmdSalvaClick,
     "Salva la scheda corrente in archivio.", "Ctrl+S"},
    {"cmdTrova", "Trova", ":/ui/images/cli_trova.svg", &TfrmClienti::cmdTrovaClick, "Trova una scheda in archivio.", "Ctrl+F"},
    {"cmdAnteprima", "Anteprima", ":/ui/images/cli_anteprima.svg", &TfrmClienti::cmdAnteprimaClick,
     "Visualizza l'anteprima di stampa.", "Ctrl+Shift+P"},
    {"cmdStampa", "Stampa", ":/ui/images/cli_stampa.svg", &TfrmClienti::cmdStampaClick, "Stampa la scheda corrente.", "Ctrl+P"},
    {"cmdPDF", "Crea PDF", ":/ui/images/cli_pdf.svg", &TfrmClienti::cmdPDFClick, "Esporta la scheda in formato PDF.", "Ctrl+Shift+E"},
    {"cmdRicontatta", "Da ricontattare", ":/ui/images/cli_ricontatta.svg", &TfrmClienti::cmdRicontattaClick,
     "Visualizza il riepilogo delle persone da ricontattare.", "Ctrl+R"},
    {"cmdEsporta", "Esporta archivio", ":/ui/images/cli_esporta.svg", &TfrmClienti::cmdEsportaClick,
     "Esporta le schede in archivio in un file di Microsoft Excel.", "Ctrl+E"},
    {"btnImportaClienti", "Importa clienti", ":/ui/images/cli_importa.svg", &TfrmClienti::btnImportaClientiClick,
     "Importa clienti da un file CSV o vCard (Ctrl+I).", "Ctrl+I"},
    {"cmdStatistiche", "Statistiche", ":/ui/images/statistiche.svg", &TfrmClienti::cmdStatisticheClick,
     kSuggerimentoStatistiche, "F9"},
    {"cmdGuida", "Guida", ":/ui/images/guida.svg", &TfrmClienti::cmdGuidaClick, "Visualizza la guida in linea.", "F1"},
    {"cmdEsci", "Esci", ":/ui/images/esci.svg", &TfrmClienti::cmdEsciClick, "Esci dalla schermata di lavoro corrente.", "Ctrl+Q"},
};

// The small buttons beside the boxes: each sits after the box it works on, in its place
// (0 right after the box, 1 after the first button, ...), with its shortcut if it has one.
struct Pulsante {
    const char *name;
    const char *icon;
    F::Field after;
    Handler click;
    const char *hint;
    // The button's x is the box's right edge + 7 + place * 34; the tax-code box ends at 275, so
    // its three buttons sit at 282, 316 and 350.
    int place = 0;
    // Set directly on the button with setShortcut, so it needs no entry of the card's shortcut
    // list.
    const char *shortcut = nullptr;   // a key of the button itself, written in its hint
    // When set, the button is registered among the card's shortcuts; when null, its hint becomes
    // its plain tooltip instead.
    const char *keys = nullptr;       // a shortcut of the card, shown in the tooltip
};
// Three buttons share the tax-code box and use places 0, 1 and 2; every other box has one button.
const Pulsante kPulsanti[] = {
    {"btnEmail", ":/ui/images/cli_busta.svg", L::Email, &TfrmClienti::btnEmailClick,
     "Invia una e-mail all'indirizzo indicato.", 0, nullptr, "Alt+M"},
    {"btnCodFisc", ":/ui/images/cli_verifica.svg", L::CodFisc, &TfrmClienti::btnCodFiscClick,
     "Controlla il codice fiscale.", 0, nullptr, "Alt+F"},
    {"btnDatiCodFisc", ":/ui/images/cli_daticodfisc.svg", L::CodFisc, &TfrmClienti::btnDatiCodFiscClick,
     "Dati dal codice fiscale: riporta data, sesso, comune e provincia di nascita nella scheda (Alt+D).", 1,
     "Alt+D"},
    {"btnCalcolaCodFisc", ":/ui/images/cli_calcolacodfisc.svg", L::CodFisc, &TfrmClienti::btnCalcolaCodFiscClick,
     "Calcola il codice fiscale dai dati anagrafici (Alt+C).", 2, "Alt+C"},
    {"btnCarta", ":/ui/images/cli_verifica.svg", L::Carta, &TfrmClienti::btnCartaClick,
     "Controlla il numero di carta di credito.", 0, nullptr, "Alt+R"},
    {"btnPartitaIva", ":/ui/images/cli_verifica.svg", L::PartitaIva, &TfrmClienti::btnPartitaIvaClick,
     "Controlla il numero di partita IVA.", 0, nullptr, "Alt+V"},
    {"btnIban", ":/ui/images/cli_verifica.svg", L::Iban, &TfrmClienti::btnIbanClick, "Controlla l'IBAN.", 0, nullptr,
     "Alt+B"},
};

// The navigation bar, left to right (the record number stands between the second and third).
struct Freccia {
    const char *name;
    const char *icon;
    Handler click;
    const char *hint;
    const char *keys;
};
// Fixed x positions 14, 54, width - 86 and width - 46 in BuildWindow put two arrows on each side
// of the record number.
const Freccia kNavigazione[] = {
    {"cmdPrimo", ":/ui/images/cli_primo.svg", &TfrmClienti::cmdPrimoClick, "Visualizza la prima scheda in archivio.", "Alt+Home"},
    {"cmdIndietro", ":/ui/images/cli_indietro.svg", &TfrmClienti::cmdIndietroClick,
     "Visualizza la scheda precedente in archivio.", "Alt+PgUp"},
    {"cmdAvanti", ":/ui/images/cli_avanti.svg", &TfrmClienti::cmdAvantiClick,
     "Visualizza la scheda successiva in archivio.", "Alt+PgDown"},
    {"cmdUltimo", ":/ui/images/cli_ultimo.svg", &TfrmClienti::cmdUltimoClick, "Visualizza l'ultima scheda in archivio.", "Alt+End"},
};

// The hints of the call-back flag and of the call history button.
const QString kSuggerimentoRicontatta =
    QStringLiteral("Annota che il cliente \u00E8 da ricontattare per questioni in sospeso.");
const QString kSuggerimentoProve =
    QStringLiteral("Visualizza lo storico delle telefonate del cliente archiviate nel registro delle chiamate.");

// The object name of a field's box, e.g. "txt" followed by the field name from F::Def.
QString BoxName(F::Field f)
{
    return QStringLiteral("txt") + QLatin1String(F::Def(f).name);
}

// The same size for every word button: the largest, up to Verdana 10 bold, at which the
// longest word fits beside its icon.
void FitButtonFonts(const QList<TImageButton *> &buttons)
{
    // Starts from the first button's font, so the list must not be empty.
    QFont f = buttons.first()->font();
    // A text fits when its width leaves 6 pixels beside a square icon as wide as the button is
    // high: a 148 x 32 button allows 110 pixels.
    auto fits = [&f, &buttons] {
        for (TImageButton *b : buttons)
            if (QFontMetrics(f).horizontalAdvance(b->text()) > b->width() - b->height() - 6)
                return false;
        return true;
    };
    // Shrinks in 0.5-point steps; at 6 points it stops even if some text still does not fit.
    while (!fits() && f.pointSizeF() > 6)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    // Every button gets the same size, even those that fitted at the larger one.
    for (TImageButton *b : buttons)
        b->setFont(f);
}

QLabel *MakeLabel(const QString &name, const QString &text, QWidget *parent, const QFont &font)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(font);
    l->setAttribute(Qt::WA_NoMousePropagation);   // moving over a caption leaves the hint alone
    return l;
}

} // namespace

// BuildWindow runs first as the argument, so every widget and the navigator exist before the
// behaviour is attached.
TfrmClienti::TfrmClienti()
    : TMainWindow(QStringLiteral("frmClienti"), QStringLiteral(" Telvarno - Archivio Clienti"))
{
    BuildBehaviour(BuildWindow());
}

TCardHints TfrmClienti::BuildWindow()
{
    QWidget *c = Container();
    // The panel's parent, named as the backdrop.
    c->parentWidget()->setObjectName(QStringLiteral("imgSfondo"));
    const QColor &sectionFill = Theme::kSezioneClienti;
    const QColor &sectionBorder = Theme::kBordoSezioneClienti;
    const QColor &white = Theme::kWhite;
    const QFont labelFont = Theme::LabelFont();
    const QFont boxFont = BoxFont();
    TCardHints hints;
    // These and the shapes, squares and bars added below are handed to SetHintClearers.
    hints.clearers << this << c->parentWidget() << c;   // the window, the backdrop and the panel

    // Sections with their icon squares.
    QWidget *sections[std::size(kSezioni)];
    // y runs down the sections: 8, 174, 289, 404 and 519 for the five tops.
    int y = kMargin;
    for (int i = 0; i < int(std::size(kSezioni)); ++i) {
        const Sezione &s = kSezioni[i];
        const int h = SectionHeight(s.rows);
        auto *shp = new TShape(QStringLiteral("shpSezione%1").arg(i + 1), sectionFill, c, sectionBorder, 6);
        shp->setGeometry(kMargin, y, s.width, h);
        auto *square = new TShape(QStringLiteral("shpIcona%1").arg(i + 1), white, shp, sectionBorder, 4);
        // The 38-pixel icon square is centred vertically: in the 160-high first section it starts
        // at y 61.
        square->setGeometry(8, (h - 38) / 2, 38, 38);
        auto *ico = new TPicture(QStringLiteral("icoSezione%1").arg(i + 1), QLatin1String(s.icon), square);
        ico->setGeometry(5, 5, 28, 28);
        ico->setAttribute(Qt::WA_NoMousePropagation);
        sections[i] = shp;
        hints.clearers << shp << square;
        y += h + kSectionGap;
    }
    // The bottom of the last section, 628, without the gap that the loop added after it.
    const int sectionsBottom = y - kSectionGap;

    // Input boxes with their captions.
    for (const Casella &k : kCaselle) {
        // Boxes and captions are children of their section, so their coordinates are within it.
        QWidget *parent = sections[k.section];
        const int top = k.row * kRowPitch;
        const QString name = BoxName(k.field);
        auto *caption = MakeLabel(QStringLiteral("lbl") + QLatin1String(F::Def(k.field).name),
                                  QString::fromUtf8(k.label), parent, labelFont);
        // The caption is at least as wide as its box and widens further when its text needs more
        // room.
        caption->setGeometry(k.x, top + kLabelTop, qMax(k.width, caption->sizeHint().width()), kLabelHeight);
        QWidget *box;
        if (k.province) {
            auto *combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr);   // two letters typed stay two letters typed
            combo->addItems(kProvince);
            // Starts with no province chosen and an empty edit text.
            combo->setCurrentIndex(-1);
            combo->setMaxVisibleItems(12);
            box = combo;
        } else {
            auto *edit = new QLineEdit(parent);
            if (k.centred)
                edit->setAlignment(Qt::AlignCenter);
            box = edit;
        }
        box->setObjectName(name);
        box->setFont(boxFont);
        box->setGeometry(k.x, top + kBoxTop, k.width, kBoxHeight);
        // m_boxes is filled here by field; every later lookup by field depends on it.
        m_boxes[k.field] = box;
    }
    // The casts hold because kCaselle marks these two fields as province boxes, which are built as
    // QComboBox.
    txtProvNasc = static_cast<QComboBox *>(m_boxes[L::ProvNasc]);
    txtProvRes = static_cast<QComboBox *>(m_boxes[L::ProvRes]);
    // Suggestions from the municipality table; a choice fills the province beside the box.
    new TComuneCompleter(static_cast<QLineEdit *>(m_boxes[L::ComuneNasc]), txtProvNasc,
                         TComuneCompleter::Elenco::Nascita);
    new TComuneCompleter(static_cast<QLineEdit *>(m_boxes[L::ComuneRes]), txtProvRes,
                         TComuneCompleter::Elenco::Residenza);

    // The decorative at-sign after the PEC box.
    {
        QWidget *fax = m_boxes[L::Fax];
        auto *shpEmail = new TShape(QStringLiteral("shpEmail"), white, fax->parentWidget(), sectionBorder, 4);
        // Right of the PEC box: that box ends at 54 + 328 - 1 = 381, so the square starts at 391,
        // a box height wide and high.
        shpEmail->setGeometry(fax->geometry().right() + 10, fax->y(), kBoxHeight, kBoxHeight);
        auto *icoEmail = new TPicture(QStringLiteral("icoEmail"), QStringLiteral(":/ui/images/cli_chiocciola.svg"), shpEmail);
        icoEmail->setGeometry(3, 3, kBoxHeight - 6, kBoxHeight - 6);
        icoEmail->setAttribute(Qt::WA_NoMousePropagation);
        hints.clearers << shpEmail;
    }

    // The small buttons after their boxes.
    for (const Pulsante &p : kPulsanti) {
        QWidget *box = m_boxes[p.after];
        auto *b = new TImageButton(QLatin1String(p.name), QString(), QLatin1String(p.icon), box->parentWidget());
        b->setGeometry(box->geometry().right() + 7 + p.place * (kBoxHeight + 7), box->y(), kBoxHeight, kBoxHeight);
        if (p.shortcut)
            b->setShortcut(QKeySequence(QString::fromLatin1(p.shortcut), QKeySequence::PortableText));
        // The handler comes from the table, so adding a row adds a working button.
        connect(b, &TImageButton::clicked, this, p.click);
        hints.hints << HintEntry{b, QString::fromUtf8(p.hint)};
        if (p.keys)
            hints.shortcuts << ShortcutEntry{b, p.keys};
        else
            b->setToolTip(QString::fromUtf8(p.hint));
    }

    // Call-back flag and call history, right of section 5.
    TImageButton *btnProve = nullptr;
    {
        QWidget *notes = sections[4];
        const int x = notes->geometry().right() + 1 + kSectionGap;
        const int w = kMargin + kLeftWidth - x;
        // The notes section starts at x 8 and is 636 wide, so x = 643 + 1 + 6 = 650, w = 822 - 650
        // = 172, and the 109-high section splits into 51 for the flag, 6 of gap and 52 for the
        // history box.
        const int h1 = (notes->height() - kSectionGap) / 2;
        auto *shpRicontatta = new TShape(QStringLiteral("shpRicontatta"), sectionFill, c, sectionBorder, 6);
        shpRicontatta->setGeometry(x, notes->y(), w, h1);
        chkRicontatta = new QCheckBox(QStringLiteral("Da ricontattare"), shpRicontatta);
        chkRicontatta->setObjectName(QStringLiteral("chkRicontatta"));
        QFont bold = labelFont;
        bold.setPointSize(10);
        bold.setBold(true);
        chkRicontatta->setFont(bold);
        chkRicontatta->setCursor(Qt::PointingHandCursor);
        chkRicontatta->setGeometry(12, (h1 - 24) / 2, w - 20, 24);
        auto *shpProve = new TShape(QStringLiteral("shpProve"), sectionFill, c, sectionBorder, 6);
        shpProve->setGeometry(x, notes->y() + h1 + kSectionGap, w, notes->height() - h1 - kSectionGap);
        btnProve = new TImageButton(QStringLiteral("btnProve"), QStringLiteral("Storico chiamate"),
                                          QStringLiteral(":/ui/images/cli_storico.svg"), shpProve);
        // The 148 x 32 history button is centred in its box, like the buttons of the column.
        btnProve->setGeometry((w - 148) / 2, (shpProve->height() - 32) / 2, 148, 32);
        connect(btnProve, &TImageButton::clicked, this, &TfrmClienti::btnProveClick);
        hints.hints << HintEntry{chkRicontatta, kSuggerimentoRicontatta} << HintEntry{btnProve, kSuggerimentoProve};
        hints.shortcuts << ShortcutEntry{btnProve, "Ctrl+H"};
        hints.clearers << shpRicontatta << shpProve;
    }

    // The right-hand column.
    QList<TImageButton *> wordButtons;
    auto *shpComandi = new TShape(QStringLiteral("shpComandi"), white, c, sectionBorder, 6);
    // As tall as the sections: 628 - 8 = 620 pixels.
    shpComandi->setGeometry(kColumnX, kMargin, kColumnWidth, sectionsBottom - kMargin);
    int by = 8;
    for (const Comando &k : kComandi) {
        auto *b = new TImageButton(QLatin1String(k.name), QString::fromUtf8(k.text), QLatin1String(k.icon), shpComandi);
        b->setGeometry((kColumnWidth - 148) / 2, by, 148, 32);
        connect(b, &TImageButton::clicked, this, k.click);
        hints.hints << HintEntry{b, QString::fromUtf8(k.hint)};
        hints.shortcuts << ShortcutEntry{b, k.keys};
        wordButtons << b;
        by += kButtonPitch;
    }
    // The history button is added so it gets the same text size as the column.
    wordButtons << btnProve;
    FitButtonFonts(wordButtons);
    auto *imgDecoro = new TPicture(QStringLiteral("imgDecoro"), QStringLiteral(":/ui/images/cli_decoro.svg"), shpComandi);
    // Fills the space below the last button: y 544 and height 620 - 540 - 12 = 68.
    imgDecoro->setGeometry(8, by + 4, kColumnWidth - 16, shpComandi->height() - by - 12);
    // Six hidden labels, one per attachment field from File01 to Desc03 in field order; they keep
    // the attachment values between the attachments window and the record, since these fields have
    // no box.
    for (int f = L::File01; f <= L::Desc03; ++f) {
        auto *l = new QLabel(imgDecoro);
        l->setObjectName(QStringLiteral("lbl") + QLatin1String(F::Def(F::Field(f)).name));
        l->hide();
        lblAllegati << l;
    }

    // Bottom bars: hints at the left, navigation at the right.
    const int barTop = sectionsBottom + kSectionGap;
    // The bars take what is left below the sections: top 634 and height 692 - 8 - 634 = 50.
    const int barHeight = 692 - kMargin - barTop;
    // 995 - 16 - 6 - 259 = 714 pixels for the hint bar; the navigation bar starts at 8 + 714 + 6 =
    // 728.
    const int infoWidth = 995 - 2 * kMargin - kSectionGap - kNavWidth;
    auto *shpInfo = new TShape(QStringLiteral("shpInfo"), Theme::kBarraClienti, c, Theme::kBordoBarraClienti, 6);
    shpInfo->setGeometry(kMargin, barTop, infoWidth, barHeight);
    panInfo = new THintBar(kInfoIniziale, shpInfo);
    panInfo->setGeometry(8, 2, infoWidth - 16, barHeight - 4);
    panInfo->setContentsMargins(4, 0, 4, 0);

    auto *shpNavigazione = new TShape(QStringLiteral("shpNavigazione"), white, c, sectionBorder, 6);
    shpNavigazione->setGeometry(kMargin + infoWidth + kSectionGap, barTop, kNavWidth, barHeight);
    const int navWidth = shpNavigazione->width();
    const int arrowTop = (barHeight - 32) / 2;
    // With a 259-wide bar the arrows sit at 14, 54, 173 and 213, leaving 94 to 165 for the record
    // number.
    const int xs[] = {14, 54, navWidth - 86, navWidth - 46};
    for (int i = 0; i < 4; ++i) {
        const Freccia &p = kNavigazione[i];
        auto *b = new TImageButton(QLatin1String(p.name), QString(), QLatin1String(p.icon), shpNavigazione);
        b->setGeometry(xs[i], arrowTop, 32, 32);
        connect(b, &TImageButton::clicked, this, p.click);
        hints.hints << HintEntry{b, QString::fromUtf8(p.hint)};
        hints.shortcuts << ShortcutEntry{b, p.keys};
    }
    lblPosizione = new QLabel(shpNavigazione);
    lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione->setFont(BoxFont());
    lblPosizione->setAlignment(Qt::AlignCenter);
    lblPosizione->setGeometry(94, arrowTop, navWidth - 188, 32);
    hints.clearers << shpInfo << shpNavigazione << shpComandi << imgDecoro << lblPosizione;

    // Created last: LoadRecord is the navigator's callback for each record it moves to, and it
    // writes into lblPosizione.
    m_navigator = TRecordNavigator::For(this, m_archivio, kFileClienti, lblPosizione, &TfrmClienti::LoadRecord);
    return hints;
}

void TfrmClienti::BuildBehaviour(const TCardHints &hints)
{
    // Limits and typing rules: every box has its field's width; some have rules of their own.
    QList<FieldEntry> fields;
    QList<QWidget *> chain;
    for (const Casella &k : kCaselle) {
        // Each box is limited to the width of its record field, with the typing rules of
        // kRegoleClienti.
        fields << FieldBehaviour(m_boxes[k.field], k.field, F::Def(k.field).width, kRegoleClienti);
        chain << m_boxes[k.field];
    }
    m_behaviour = new TFormBehaviour(this);
    m_behaviour->SetFields(fields);
    m_behaviour->SetEnterChain(chain);   // Enter passes over the check box

    QList<QWidget *> tabs = chain;
    // Tab goes from the pending-issues box to the call-back flag and then to the notes box.
    tabs.insert(tabs.indexOf(m_boxes[L::Note]), chkRicontatta);
    TFormBehaviour::SetTabChain(tabs);

    m_behaviour->SetHintBar(panInfo);
    m_behaviour->SetHints(hints.hints);
    m_behaviour->SetHintClearers(hints.clearers);
    m_behaviour->SetShortcuts(hints.shortcuts);

    QList<TCaratteriArchivio::Casella> boxes;
    for (const Casella &k : kCaselle)
        boxes << TCaratteriArchivio::Casella{m_boxes[k.field], Didascalia(k.field)};
    // Gets every box with its name as listed by Didascalia; cmdSalvaClick asks it for confirmation
    // before saving.
    m_caratteri = new TCaratteriArchivio(this, panInfo, boxes);
}

QString TfrmClienti::BoxText(TSchedaCliente::Field field) const
{
    return ControlText(m_boxes[field]);
}

void TfrmClienti::SetBoxText(TSchedaCliente::Field field, const QString &text)
{
    SetControlText(m_boxes[field], text);
}

int TfrmClienti::Posizione() const
{
    // The record number the navigator holds; SetPosizione's contract makes 0 mean a card not yet
    // in the archive.
    return m_navigator->Position();
}

void TfrmClienti::ClearCard()
{
    // Every box, by field number from 0 up to the box count.
    for (int f = 0; f < kBoxCount; ++f)
        SetBoxText(F::Field(f), QString());
    chkRicontatta->setChecked(false);
    for (QLabel *l : lblAllegati)
        l->clear();
    // Both the selected item and the typed text are cleared, since an editable combo can hold text
    // that is not in its list.
    for (QComboBox *combo : {txtProvNasc, txtProvRes}) {
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    // An empty record number makes Duplica and Storico chiamate refuse, and the next save appends.
    lblPosizione->clear();
    // A new customer's record starts from clean bytes, so nothing of the customer shown
    // before lingers after the end of its texts.
    m_scheda = TSchedaCliente();
    ShowBeginnings({this});
    m_boxes[L::Cliente]->setFocus(Qt::OtherFocusReason);
}

void TfrmClienti::LoadRecord(const TSchedaCliente &record, int position)
{
    // Kept as the base of RecordFromCard and as the version cmdSalvaClick compares with the
    // archive before rewriting.
    m_scheda = record;
    for (int f = 0; f < kBoxCount; ++f)
        SetBoxText(F::Field(f), record.Get(F::Field(f)));
    const QString ricontatta = record.Get(L::Ricontatta);
    // A stored value that is neither kSi nor kNo leaves the check box as it was.
    if (ricontatta == kSi)
        chkRicontatta->setChecked(true);
    else if (ricontatta == kNo)
        chkRicontatta->setChecked(false);
    // The labels are in field order from File01, so label i takes field File01 + i.
    for (int i = 0; i < lblAllegati.size(); ++i)
        lblAllegati.at(i)->setText(record.Get(F::Field(L::File01 + i)));
    lblPosizione->setText(QString::number(position));
    ShowBeginnings({this});
}

TSchedaCliente TfrmClienti::RecordFromCard() const
{
    // Starting from the loaded record keeps the record's other fields as they were loaded.
    TSchedaCliente record = m_scheda;
    for (int f = 0; f < kBoxCount; ++f)
        record.Set(F::Field(f), BoxText(F::Field(f)));   // Set trims and cuts to the width
    record.Set(L::Ricontatta, chkRicontatta->isChecked() ? kSi : kNo);
    // The attachment fields come from the hidden labels, which the attachments window sets through
    // SetAllegati.
    for (int i = 0; i < lblAllegati.size(); ++i)
        record.Set(F::Field(L::File01 + i), lblAllegati.at(i)->text());
    return record;
}

void TfrmClienti::FormShow()
{
    // Focus may have moved while the card was hidden, without the boxes hearing of it:
    // no frame stays lit from the last time; the name box's lights up as the card activates.
    m_behaviour->HideFrames();
    // Each showing of the card starts with an empty card.
    ClearCard();
}

// Closing the card shows the launcher again, then hides the card.
void TfrmClienti::FormClose()
{
    emit Chiusa();
    hide();
}

void TfrmClienti::cmdPrimoClick()
{
    m_navigator->First();
}

void TfrmClienti::cmdIndietroClick()
{
    m_navigator->Previous();
}

void TfrmClienti::cmdAvantiClick()
{
    m_navigator->Next();
}

void TfrmClienti::cmdUltimoClick()
{
    m_navigator->Last();
}

void TfrmClienti::cmdNuovoClick()
{
    ClearCard();
}

void TfrmClienti::cmdDuplicaClick()
{
    // Only a card loaded from the archive, that is one with a record number, can be duplicated.
    if (TextRules::Trim(lblPosizione->text()).isEmpty()) {
        Msg::Warning(this, kMsgNonDuplicabile);
        return;
    }
    // Attachments belong to the original customer and are never duplicated.
    for (QLabel *l : lblAllegati)
        l->clear();
    // The boxes keep their texts but the card loses its record number and base record, so the next
    // save appends a new customer.
    lblPosizione->clear();
    m_scheda = TSchedaCliente();
    ShowBeginnings({this});
    RunArchiveAction(this, m_archivio, [this] {
        m_archivio.Open(kFileClienti, F::Size);   // proves that the archive can be reached
        m_boxes[L::Cliente]->setFocus(Qt::OtherFocusReason);
        m_archivio.Close();
        Msg::Information(this, kMsgDuplicata);
    });
}

void TfrmClienti::cmdSalvaClick()
{
    // Checked in this order; the first empty one gets its warning and the focus, and nothing is
    // saved.
    const struct {
        F::Field field;
        const QString &message;
    } required[] = {
        {L::Cliente, kMsgMancaCliente},
        {L::Recapito, kMsgMancaRecapito},
        {L::CodFisc, kMsgMancaCodFisc},
    };
    for (const auto &r : required) {
        if (TextRules::Trim(BoxText(r.field)).isEmpty()) {
            Msg::Warning(this, r.message);
            m_boxes[r.field]->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (!m_caratteri->ConfermaPrimaDiSalvare())
        return;
    RunArchiveAction(this, m_archivio, [this] {
        m_archivio.Open(kFileClienti, F::Size);
        const TSchedaCliente record = RecordFromCard();
        const int position = Posizione();
        // A loaded card is rewritten at its own record number; a card with position 0 is appended
        // below.
        if (position > 0) {
            // A record number past the end can only come from a file that another copy of
            // the program replaced meanwhile: writing there would leave a gap or land
            // elsewhere, so it fails like any other access to the archive.
            if (position > m_archivio.Count())
                throw EArchivio(QStringLiteral("record beyond the end of the archive"));
            // Written only over the record as this card loaded it: another workstation's
            // save since then is shown, and overwritten only if the user says so.
            TSchedaCliente other;
            if (!RiscriviSeInvariata<TSchedaCliente>(this, m_archivio, kFileClienti, position, record, m_scheda, &other,
                                                     Didascalia)) {
                // The card now shows the archive's version, and the unsaved typing is gone from
                // the card.
                LoadRecord(other, position);
                return;
            }
            // The saved record becomes the base for the next save's comparison.
            m_scheda = record;
            m_archivio.Close();
            Msg::Information(this, kMsgModificheSalvate);
            return;
        }
        // Appends after the last record.
        m_archivio.Seek(m_archivio.Count());
        m_archivio.Write(record);
        // Where the record landed: the end as the store found it while writing.
        const int added = m_archivio.Position();
        m_scheda = record;
        // The card now has a record number, so a second save rewrites this record instead of
        // appending again.
        lblPosizione->setText(QString::number(added));
        m_archivio.Close();
        Msg::Information(this, kMsgInserita);
    });
}

void TfrmClienti::cmdEsciClick()
{
    close();
}

void TfrmClienti::cmdFileClick()
{
    // The attachments window is set to mode "clienti", told which record it belongs to and given
    // the current six values.
    Dialogs::RunPerUse<TfrmAllegaCartella>(this, [this](TfrmAllegaCartella &w) {
        w.lblMemory->setText(kModoClienti);
        w.SetPosizione(Posizione());
        w.SetValori(Allegati());
        // Applied values come back through SetAllegati into the hidden labels; they reach the
        // archive only when the card is saved.
        connect(&w, &TfrmAllegaCartella::AllegatiApplicati, this, &TfrmClienti::SetAllegati);
    });
}

// lblAllegati holds File01..File03 then Desc01..Desc03; the attachments window takes them
// in pairs, file and description of each slot.
QStringList TfrmClienti::Allegati() const
{
    // For example the result reads File01, Desc01, File02, Desc02, File03, Desc03, matching
    // kValoriAllegati.
    QStringList values;
    for (int i = 0; i < kAllegati; ++i)
        values << lblAllegati.at(i)->text() << lblAllegati.at(kAllegati + i)->text();
    return values;
}

void TfrmClienti::SetAllegati(const QStringList &values)
{
    for (int i = 0; i < kAllegati; ++i) {
        // QStringList::value gives an empty string past the end, so a short list clears the slots
        // it does not reach.
        lblAllegati.at(i)->setText(values.value(2 * i));
        lblAllegati.at(kAllegati + i)->setText(values.value(2 * i + 1));
    }
}

void TfrmClienti::btnImportaClientiClick()
{
    Dialogs::RunPerUse<TfrmImportaClienti>(this);
}

void TfrmClienti::cmdTrovaClick()
{
    // A customer chosen in the search window is loaded through LoadRecord, the same path the
    // navigator uses.
    Dialogs::RunPerUse<TfrmTrovaClienti>(this, [this](TfrmTrovaClienti &w) {
        w.lblMemory->setText(kModoClienti);
        connect(&w, &TfrmTrovaClienti::ClienteScelto, this, &TfrmClienti::LoadRecord);
    });
}

void TfrmClienti::cmdRicontattaClick()
{
    Dialogs::RunPerUse<TfrmRicontatta>(this, [this](TfrmRicontatta &w) {
        // A customer chosen from the call-back list is loaded into this card.
        connect(&w, &TfrmRicontatta::ClienteScelto, this, &TfrmClienti::LoadRecord);
    });
}

void TfrmClienti::cmdEsportaClick()
{
    Dialogs::RunPerUse<TfrmExpClienti>(this);
}

void TfrmClienti::cmdStatisticheClick()
{
    Dialogs::RunPerUse<TfrmStatistiche>(this);
}

void TfrmClienti::cmdGuidaClick()
{
    OpenHelpTopic(this, HelpTopic::ArchivioClienti);
}

void TfrmClienti::btnProveClick()
{
    // The history is matched on the tax code of a card that is in the archive.
    if (TextRules::Trim(lblPosizione->text()).isEmpty()) {
        Msg::Warning(this, QStringLiteral("Attenzione: lo storico delle chiamate può essere visualizzato soltanto dopo "
                                          "aver salvato la scheda del cliente."));
        return;
    }
    QWidget *codFisc = m_boxes[L::CodFisc];
    if (TextRules::Trim(BoxText(L::CodFisc)).isEmpty()) {
        Msg::Warning(this, QStringLiteral("Attenzione: per visualizzare lo storico delle chiamate è necessario indicare "
                                          "il codice fiscale dello cliente."));
        codFisc->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The history request carries the trimmed tax code; this card does not show the history
    // itself.
    emit StoricoRichiesto(TextRules::Trim(BoxText(L::CodFisc)));
}

void TfrmClienti::cmdAnteprimaClick()
{
    Reports::ClientiAnteprima(this);
}

void TfrmClienti::cmdStampaClick()
{
    Reports::ClientiStampa(this);
}

void TfrmClienti::cmdPDFClick()
{
    Reports::ClientiPDF(this);
}

void TfrmClienti::btnEmailClick()
{
    // The address is trimmed and the mailto link is passed in double quotes.
    TMisc::Open(QStringLiteral("\"mailto:") + TextRules::Trim(BoxText(L::Email)) + QLatin1Char('"'));
}

void TfrmClienti::btnCodFiscClick()
{
    Checks::OpenCodFisc(this, TextRules::Trim(BoxText(L::CodFisc)));
}

void TfrmClienti::btnDatiCodFiscClick()
{
    // The boxes and the values below are parallel arrays in the same order: date, sex,
    // municipality, province.
    const F::Field boxes[] = {L::DataNasc, L::Sesso, L::ComuneNasc, L::ProvNasc};
    Checks::DatiNascita dati{BoxText(L::DataNasc), BoxText(L::Sesso), BoxText(L::ComuneNasc), BoxText(L::ProvNasc)};
    // The current texts go in and may be replaced; when the call returns false no box changes.
    if (!Checks::DatiDalCodiceFiscale(this, BoxText(L::CodFisc), dati))
        return;
    const QString values[] = {dati.data, dati.sesso, dati.comune, dati.provincia};
    // Only the boxes whose text differs are written.
    for (int i = 0; i < 4; ++i)
        if (BoxText(boxes[i]) != values[i])
            SetBoxText(boxes[i], values[i]);
}

void TfrmClienti::btnCalcolaCodFiscClick()
{
    Dialogs::RunPerUse<TfrmCalcolaCodFisc>(this, [this](TfrmCalcolaCodFisc &w) {
        // The calculator starts from the card's name and birth data; an applied code replaces the
        // tax-code box text.
        w.Load(BoxText(L::Cliente), BoxText(L::DataNasc), BoxText(L::Sesso), BoxText(L::ComuneNasc),
               BoxText(L::ProvNasc));
        connect(&w, &TfrmCalcolaCodFisc::CodiceApplicato, this,
                [this](const QString &codice) { SetBoxText(L::CodFisc, codice); });
    });
}

void TfrmClienti::btnCartaClick()
{
    Checks::OpenCarta(this, TextRules::Trim(BoxText(L::Carta)));
}

void TfrmClienti::btnPartitaIvaClick()
{
    Checks::OpenPartitaIva(this, TextRules::Trim(BoxText(L::PartitaIva)));
}

void TfrmClienti::btnIbanClick()
{
    Checks::OpenIban(this, TextRules::Trim(BoxText(L::Iban)));
}
