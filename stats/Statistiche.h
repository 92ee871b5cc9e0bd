#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The figures of the call register and of the customer archive for one period, worked out
// from one scan of each archive. A call belongs to a period by its DataRit (dd/mm/yyyy);
// a call whose DataRit is empty or not a date of the calendar is counted apart and left
// out of every call figure, whatever the period.
namespace Statistiche {

enum class TipoPeriodo { Oggi, Ultimi7Giorni, QuestoMese, Ultimi12Mesi, Tutto, TraDueDate };

struct Periodo {
    TipoPeriodo tipo = TipoPeriodo::QuestoMese;
    QDate dal;   // the two dates of TraDueDate, both included
    QDate al;
};

// The days a period covers, counted from today: both ends included. Tutto has no bounds
// (two null dates). Two dates given in reverse order are taken the right way round.
struct Intervallo {
    QDate dal;
    QDate al;
};
Intervallo IntervalloDi(const Periodo &periodo, const QDate &oggi);

// The names of the periods, in the order of the window's drop-down.
const QList<QPair<TipoPeriodo, QString>> &NomiPeriodi();

// How the calls of a period are grouped in time: by day up to 45 days, by week (Monday
// to Sunday) up to 26 weeks, by month up to 36 months, by year beyond.
enum class Scala { Giorno, Settimana, Mese, Anno };

// One value of a free-text field and how many records carry it.
struct Voce {
    QString etichetta;
    qint64 conteggio = 0;
};

// The ten most frequent values of a free-text field, compared trimmed and with the letters
// a-z folded, each named as first met in the archive; then "Altro" for the rest and
// "Non indicato" for the empty ones, each only when it counts something.
inline const QString kAltro = QStringLiteral("Altro");
inline const QString kNonIndicato = QStringLiteral("Non indicato");
constexpr int kPrimi = 10;

// One bar of the calls in time: its first day, its name and the calls by type.
struct Barra {
    QDate dal;
    QString etichetta;
    qint64 entrata = 0;
    qint64 uscita = 0;
    qint64 altroTipo = 0;   // a type that is neither "In entrata" nor "In uscita", or none
    qint64 Totale() const { return entrata + uscita + altroTipo; }
};

// The duration of a call in minutes, from the text of "Durata": "5", "5 min", "5 minuti",
// "1h 20", "1 ora e 20 minuti", "30 sec", "1,5 ore", "05:30" (minutes and seconds),
// "00:05:30" (hours, minutes and seconds). Empty when the text cannot be read so.
std::optional<double> MinutiDi(const QString &durata);
std::optional<double> MinutiDi(const char *bytes, int length);

// The classes of the duration chart, in minutes: [da, a), the last one without end.
struct Classe {
    double da;
    double a;   // < 0: no upper bound
    QString etichetta;
};
const QList<Classe> &ClassiDurata();

struct Risultato {
    Intervallo intervallo;   // the days covered; for Tutto, the first and last dated call
    Scala scala = Scala::Giorno;
    QList<Barra> andamento;  // every bar of the interval, empty ones included

    // Key figures.
    qint64 chiamate = 0;     // calls of the period
    qint64 entrata = 0;
    qint64 uscita = 0;
    qint64 altroTipo = 0;
    qint64 oggi = 0;         // calls dated today, whatever the period
    qint64 senzaData = 0;    // calls of the register with an empty or malformed DataRit
    qint64 registro = 0;     // records of the call register
    qint64 clienti = 0;      // records of the customer archive
    qint64 daRicontattare = 0;

    QList<Voce> esito;
    QList<Voce> grado;
    QList<Voce> operatore;
    QList<Voce> zona;

    QList<Voce> durata;      // one entry per duration class
    qint64 durataLette = 0;
    qint64 durataIlleggibili = 0;   // a text was written but cannot be read as minutes
    qint64 durataVuote = 0;         // no duration written
    double durataMedia = 0;         // minutes, over the readable ones

    // Customers (they carry no date: the whole archive, whatever the period).
    QList<Voce> provincia;
    QList<Voce> zonaClienti;
};

// Called every few thousand records with the records read and the records to read in all;
// returning false stops the work.
using Avanzamento = std::function<bool(qint64 fatti, qint64 totale)>;

// Reads the call register and the customer archive of the program folder once each.
// Empty when the work was stopped. Throws EArchivio when an archive cannot be read.
std::optional<Risultato> Calcola(const Periodo &periodo, const QDate &oggi, const Avanzamento &avanzamento = {});

// The name of a bar of the calls in time, e.g. "05/03", "sett. 10/03", "mar 2024", "2024".
QString EtichettaBarra(Scala scala, const QDate &dal);
// How the interval reads in words: "oggi, 05/03/2024", "dal 01/03/2024 al 31/03/2024", ...
QString DescriviIntervallo(const Periodo &periodo, const Intervallo &intervallo);

} // namespace Statistiche
