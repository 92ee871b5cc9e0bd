#pragma once
#include <QString>

class QWidget;

namespace Checks {

// The four birth boxes of a card, as texts.
struct DatiNascita {
    QString data;        // dd/mm/yyyy
    QString sesso;       // M or F
    QString comune;      // municipality, or foreign state
    QString provincia;   // two letters, "EE" for a foreign state
};

// "Dati dal codice fiscale": reads the birth data from the tax code (its century against
// Clock::Today()) and brings them into the boxes. Empty boxes are filled; boxes that hold
// something else are listed in one box, where the user chooses to replace them (Yes) or
// keep them (No). A code that cannot be read (wrong length or check letter, a place not in
// the table, no birth date) gets its message and leaves the boxes as they were.
// Returns true when boxes holds new texts for the card.
bool DatiDalCodiceFiscale(QWidget *owner, const QString &code, DatiNascita &boxes);

} // namespace Checks
