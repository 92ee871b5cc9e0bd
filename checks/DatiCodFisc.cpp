/*
 * Reads the birth data out of a tax code and brings them into the four birth boxes of a card. An
 * empty code, or a code that LeggiCodFisc reports an error for, gets a warning and changes
 * nothing. Otherwise each box is compared with the code: empty boxes are filled at once, and boxes
 * that differ are listed in a single question that asks whether to replace them. The return value
 * tells whether any box now holds a new text.
 */
#include "checks/DatiCodFisc.h"

#include "checks/CodFisc.h"
#include "checks/CodiceFiscale.h"
#include "checks/Comuni.h"
#include "base/Clock.h"
#include "base/TextRules.h"
#include "ui/MessageBox.h"

namespace Checks {

namespace {

const QString kMsgVuoto = QStringLiteral(
    "Attenzione: per ricavare i dati di nascita \u00E8 necessario indicare il codice fiscale.");
const QString kMsgPartitaIva = QStringLiteral(
    "Attenzione: il codice indicato \u00E8 un numero di partita IVA, che non contiene dati di nascita.");
const QString kMsgControllo = QStringLiteral(
    "Attenzione: il carattere di controllo del codice fiscale \u00E8 ERRATO.\n\n"
    "Controllare il codice: i dati di nascita non sono stati ricavati.");
const QString kMsgStruttura = QStringLiteral(
    "Attenzione: il codice fiscale non ha la forma di quello di una persona fisica: "
    "i dati di nascita non possono essere ricavati.");
const QString kMsgData =
    QStringLiteral("Attenzione: il codice fiscale non contiene una data di nascita valida.");
// %1 receives the cadastral code read from the tax code.
const QString kMsgLuogo = QStringLiteral(
    "Attenzione: il codice del luogo di nascita (%1) non \u00E8 presente nell'elenco dei comuni italiani e "
    "degli stati esteri.\n\nControllare il codice: i dati di nascita non sono stati ricavati.");
const QString kMsgUguali =
    QStringLiteral("I dati di nascita della scheda corrispondono a quelli del codice fiscale.");
const QString kMsgDiversi =
    QStringLiteral("I dati di nascita ricavati dal codice fiscale sono diversi da quelli presenti nella scheda:");
const QString kMsgSostituire = QStringLiteral(
    "Sostituire i dati della scheda con quelli del codice fiscale?\n"
    "(S\u00EC: sostituisci i dati della scheda; No: mantieni i dati della scheda)");

// Turns each reading error into its message; Nessuno gives the empty text.
QString Message(const LetturaCodFisc &r)
{
    switch (r.errore) {
    case ErroreCodFisc::Nessuno: return QString();
    case ErroreCodFisc::Formato: return kMsgCodFiscLunghezza;
    case ErroreCodFisc::PartitaIva: return kMsgPartitaIva;
    case ErroreCodFisc::Controllo: return kMsgControllo;
    case ErroreCodFisc::Struttura: return kMsgStruttura;
    case ErroreCodFisc::Data: return kMsgData;
    case ErroreCodFisc::Luogo: return kMsgLuogo.arg(r.codiceCatastale);
    }
    return QString();
}

// Trims and turns ASCII letters to capitals, so that typed boxes compare with the code's capital
// letters.
QString Upper(const QString &text)
{
    return TextRules::UpperAscii(TextRules::Trim(text));
}

// One box: what the card holds, what the code says, and whether the two say the same.
struct Voce {
    // Names the box in the list of differences.
    const char *etichetta;
    // Points into boxes, so writing through it changes the caller's card.
    QString *scheda;
    QString codice;
    // Computed before any box is written, from the card's texts as they were on entry.
    bool uguali;
};

} // namespace

bool DatiDalCodiceFiscale(QWidget *owner, const QString &code, DatiNascita &boxes)
{
    if (TextRules::Trim(code).isEmpty()) {
        Msg::Warning(owner, kMsgVuoto);
        return false;
    }
    const LetturaCodFisc r = LeggiCodFisc(code, Clock::Today());
    if (r.errore != ErroreCodFisc::Nessuno) {
        Msg::Warning(owner, Message(r));
        return false;
    }

    // The card's place is the code's when one of the code's names has that key (old
    // names too), and its province when the code was ever listed under it.
    bool samePlace = false;
    // Names are compared by key, so "Forlì" and "FORLI'" both match; any matching entry that
    // carries the code's cadastral code is enough.
    for (const Comune *c : Comuni::PerNome(boxes.comune))
        samePlace = samePlace || c->codice == r.codiceCatastale;
    bool sameProvince = false;
    // Scans the whole table because one code can be listed under several provinces, and PerCodice
    // returns only one of them.
    for (const Comune &c : Comuni::Elenco())
        sameProvince = sameProvince || (c.codice == r.codiceCatastale && c.provincia == Upper(boxes.provincia));

    // The date is compared as a parsed date against the code's, not as text.
    Voce voci[] = {
        {"Data di nascita", &boxes.data, TextRules::DateText(r.nascita),
         TextRules::ParseDate(boxes.data) == r.nascita},
        {"Sesso", &boxes.sesso, QString(r.sesso), Upper(boxes.sesso) == QString(r.sesso)},
        {"Comune di nascita", &boxes.comune, r.luogo.nome, samePlace},
        {"Provincia di nascita", &boxes.provincia, r.luogo.provincia, sameProvince},
    };

    bool changed = false;
    QStringList differences;
    for (Voce &v : voci) {
        // An empty box is filled without asking; a filled box that matches is left alone; a filled
        // box that differs is only listed.
        if (TextRules::Trim(*v.scheda).isEmpty()) {
            *v.scheda = v.codice;
            changed = true;
        } else if (!v.uguali) {
            differences << QStringLiteral("%1 \u2013 nella scheda: %2; dal codice fiscale: %3")
                               .arg(QLatin1String(v.etichetta), TextRules::Trim(*v.scheda), v.codice);
        }
    }
    // With nothing differing, the information message appears only when no box was filled either.
    if (differences.isEmpty()) {
        if (!changed)
            Msg::Information(owner, kMsgUguali);
        return changed;
    }
    const QString text = kMsgDiversi + QStringLiteral("\n\n") + differences.join(u'\n') + QStringLiteral("\n\n")
                         + kMsgSostituire;
    // On No the boxes keep their texts, and the result reports only the empty boxes filled above.
    if (Msg::Confirm(owner, text) == Msg::Button::Yes) {
        for (Voce &v : voci)
            if (!v.uguali && !TextRules::Trim(*v.scheda).isEmpty())
                *v.scheda = v.codice;
        changed = true;
    }
    return changed;
}

} // namespace Checks
