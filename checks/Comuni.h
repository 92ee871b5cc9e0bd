#pragma once
#include <QList>
#include <QString>

// The Italian municipalities, current and ceased, and the foreign states, with the cadastral
// code that the tax code carries (characters 12 to 15). The table is checks/Comuni.txt,
// compiled into the program and read once at the first use; tools/comuni.py writes it.
namespace Checks {

struct Comune {
    QString codice;      // "H501"; a foreign state "Z" and three digits
    QString nome;        // as the list writes it: capitals, final accents as apostrophes ("FORLI'")
    QString provincia;   // two letters; "EE" for a foreign state
    bool inVigore = true;   // false: a ceased municipality, or an old name or province of one
    bool Estero() const { return provincia == QLatin1String("EE"); }
};

namespace Comuni {

// Every name of the table, ordered by name, then in force before ceased, then province.
const QList<Comune> &Elenco();

// The name given to a cadastral code (the one in force, where there is one);
// nullptr for a code that is not in the table.
const Comune *PerCodice(const QString &codice);

// The key names are compared by: capitals, accents, apostrophes, blanks and other signs
// dropped ("Forlì", "FORLI'" and "forli" give "FORLI"; "Sant'Angelo" gives "SANTANGELO").
QString Chiave(const QString &text);

// The entries whose name has the key of nome, limited to province provincia when it is not
// empty: the card's "Comune di nascita" and "Prov." as a place of the table.
QList<const Comune *> PerNome(const QString &nome, const QString &provincia = QString());

// The one cadastral code that nome (and provincia, when given) stands for, preferring the
// entries in force when several codes share the name; the empty text when there is none
// or more than one. A cadastral code typed as such ("H501") stands for itself.
QString CodiceDi(const QString &nome, const QString &provincia = QString());

// Suggestions for the text typed so far (at least two letters): first the names that begin
// with it, then those with a later word that begins with it (from three letters on);
// ceased entries only when conCessati. At most massimo entries.
QList<const Comune *> Suggerimenti(const QString &typed, bool conCessati, int massimo = 200);

} // namespace Comuni
} // namespace Checks
