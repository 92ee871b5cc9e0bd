#pragma once
#include "checks/Comuni.h"

#include <QDate>
#include <QString>

// The tax code of a person both ways: the birth data read from a code, and the code
// computed from the birth data, by the rules of the Ministry of Finance (DM 23/12/1976).
namespace Checks {

enum class ErroreCodFisc {
    Nessuno,
    Formato,        // not 16 characters "0"-"9" and "A"-"Z"
    PartitaIva,     // 11 digits: the tax code of a company, which holds no birth data
    Controllo,      // the 16th character is not the check character of the first 15
    Struttura,      // letters and digits out of their places, or no month letter
    Data,           // no day, or no date that makes the person 0 to 120 years old
    Luogo,          // a cadastral code that is not in the table
};

struct LetturaCodFisc {
    ErroreCodFisc errore = ErroreCodFisc::Nessuno;
    QString codice;            // the code read: trimmed, in capitals
    QDate nascita;
    QChar sesso;               // 'M' or 'F'
    QString codiceCatastale;   // characters 12 to 15, the omocodia letters turned back into digits
    Comune luogo;              // the municipality or foreign state of that code
    bool omocodico = false;    // some digits were replaced by letters (homonyms' variant)
};

// Reads the birth data from a tax code (blanks around it and small letters are accepted).
// The letters L-V standing for the digits 0-9 (omocodia) are read as those digits.
// The two digits of the year give the century that makes the person 0 to 120 years old
// on `today`, the youngest age when two centuries would do.
LetturaCodFisc LeggiCodFisc(const QString &code, const QDate &today);

// The letters of a surname or name as the code counts them: accents dropped ("Nicolò" gives
// NICOLO), apostrophes, blanks and hyphens removed ("D'Angelo" gives DANGELO), capitals.
QString LettereCodFisc(const QString &text);
// The three letters of the surname: its consonants, then its vowels, then "X" as needed.
QString CodiceCognome(const QString &cognome);
// The three letters of the name: the 1st, 3rd and 4th consonants when it has four or more,
// otherwise as for the surname.
QString CodiceNome(const QString &nome);
// The month letter, "A" (January) to "T" (December); a null QChar outside 1-12.
QChar LetteraMese(int month);

// "Cognome e nome" as the card holds it, split into surname and name: at a comma when there
// is one, otherwise after the first word, keeping with it the particles that begin Italian
// surnames ("De Luca Mario", "Dell'Acqua Anna", "Lo Russo Gianni"). The user checks the split.
struct Nominativo {
    QString cognome;
    QString nome;
};
Nominativo DividiCognomeNome(const QString &text);

// The 16-character tax code; the empty text when surname or name hold no letter, the
// date is not valid, the sex is not 'M' or 'F', or the cadastral code is not one letter
// and three digits. The code computed is the first one: homonyms with the same 15
// characters get variants (omocodia) that only the tax office assigns.
QString CalcolaCodFisc(const QString &cognome, const QString &nome, const QDate &nascita, QChar sesso,
                       const QString &codiceCatastale);

} // namespace Checks
