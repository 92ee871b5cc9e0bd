/*
 * Works out the statistics of a period in one pass over the call register and one over the
 * customer archive. Calcola turns the period into an interval and feeds each call record to
 * Chiamate and each customer to Clienti, reporting progress every kPasso records; a refused report
 * ends it with no result. Free-text fields are counted by Conteggio and reduced to their most
 * frequent values. Durations are read by MinutiDi into minutes and sorted into classes. The calls
 * per day are then gathered into bars of a day, week, month or year spanning the whole interval,
 * empty bars included.
 */
#include "stats/Statistiche.h"

#include "archive/Scan.h"
#include "archive/SchedaChiamata.h"
#include "archive/SchedaCliente.h"
#include "base/ShortText.h"
#include "base/TextRules.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace Statistiche {

namespace {

using C = TSchedaChiamata;
// A field's bytes as stored, trimmed (TRecordView::Bytes).
using Testo = QByteArrayView;
using K = TSchedaCliente;

// How often the work reports how far it got, in records.
constexpr qint64 kPasso = 8192;

// Folds only ASCII A-Z; every other byte, Windows-1252 letters included, is returned unchanged.
inline char Piccola(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Whether the text, with a-z folded, is the given lower-case word.
bool Uguale(Testo t, const char *lower)
{
    // Only t is folded, so lower must already be lower case: "IN Entrata" matches "in entrata",
    // but a word with capitals never matches.
    const qsizetype n = qsizetype(std::strlen(lower));
    if (t.size() != n)
        return false;
    for (qsizetype i = 0; i < n; ++i)
        if (Piccola(t[i]) != lower[i])
            return false;
    return true;
}

// The count of each value of a free-text field: the values compared trimmed with a-z folded,
// each kept with its spelling as first met. An open-addressing table keyed by the folded
// bytes, so that counting a value already met allocates nothing.
class Conteggio
{
public:
    // 256 slots, a power of two, so that hash & mask picks a slot; -1 marks a free slot, any other
    // value is an index into m_voci.
    Conteggio() : m_slots(256, -1) {}

    void Aggiungi(Testo t)
    {
        const std::size_t n = std::size_t(t.size());   // at most 250: the widest field
        if (n == 0) {
            ++m_vuoti;
            return;
        }
        char folded[256];
        // 32-bit FNV-1a over the folded bytes, so spellings differing only in A-Z case hash alike.
        std::uint32_t h = 2166136261u;
        for (std::size_t i = 0; i < n; ++i) {
            folded[i] = Piccola(t[i]);
            h = (h ^ static_cast<unsigned char>(folded[i])) * 16777619u;
        }
        std::size_t mask = m_slots.size() - 1;
        // Linear probing. The table is kept at most half full, so a free slot always exists and
        // the loop ends.
        for (std::size_t s = h & mask;; s = (s + 1) & mask) {
            const int e = m_slots[s];
            if (e < 0) {
                m_voci.push_back({h, std::string(folded, n), std::string(t.data(), n), 1});
                m_slots[s] = int(m_voci.size() - 1);
                // Grows once entries exceed half the slots: the 129th distinct value in 256 slots
                // gives 258 > 256, and the table doubles to 512.
                if (m_voci.size() * 2 > m_slots.size())
                    Allarga();
                return;
            }
            Elemento &v = m_voci[std::size_t(e)];
            // The stored hash is a cheap first test; a match also needs the same folded length and
            // bytes.
            if (v.hash == h && v.chiave.size() == n && std::memcmp(v.chiave.data(), folded, n) == 0) {
                ++v.conteggio;
                return;
            }
        }
    }

    // The ten most frequent values (ties in the order of the folded text), then the rest
    // as "Altro" and the empty ones as "Non indicato". A value that is itself "altro" or
    // "non indicato" takes in the rest or the empty ones, so that no name shows twice.
    QList<Voce> Primi() const
    {
        // Pointers are sorted rather than the entries, which keeps the strings in place.
        std::vector<const Elemento *> ordine;
        ordine.reserve(m_voci.size());
        for (const Elemento &v : m_voci)
            ordine.push_back(&v);
        // Ties are broken by the folded text, so the order does not depend on the order of the
        // records.
        std::sort(ordine.begin(), ordine.end(), [](const Elemento *a, const Elemento *b) {
            return a->conteggio != b->conteggio ? a->conteggio > b->conteggio : a->chiave < b->chiave;
        });
        QList<Voce> out;
        qint64 resto = 0;
        int altro = -1, nonIndicato = -1;
        for (std::size_t i = 0; i < ordine.size(); ++i) {
            // From position kPrimi on, the counts are only summed into resto.
            if (i >= std::size_t(kPrimi)) {
                resto += ordine[i]->conteggio;
                continue;
            }
            // Only a value among the first kPrimi can take in the rest: with "Altro" third at 5
            // and a rest of 12, it shows 17 and no second "Altro" is added.
            if (ordine[i]->chiave == "altro")
                altro = int(out.size());
            if (ordine[i]->chiave == "non indicato")
                nonIndicato = int(out.size());
            // The label is the spelling first met, converted from Windows-1252.
            out << Voce{ShortText::FromWin1252(ordine[i]->scritta.data(), int(ordine[i]->scritta.size())),
                        ordine[i]->conteggio};
        }
        if (resto > 0) {
            if (altro >= 0)
                out[altro].conteggio += resto;
            else
                out << Voce{kAltro, resto};
        }
        if (m_vuoti > 0) {
            if (nonIndicato >= 0)
                out[nonIndicato].conteggio += m_vuoti;
            else
                out << Voce{kNonIndicato, m_vuoti};
        }
        return out;
    }

private:
    struct Elemento {
        std::uint32_t hash;
        std::string chiave;
        std::string scritta;
        qint64 conteggio;
    };

    // Entries keep their indices in m_voci; only the slots are rebuilt, using each stored hash, so
    // no text is hashed again.
    void Allarga()
    {
        std::vector<int> tabella(m_slots.size() * 2, -1);
        const std::size_t mask = tabella.size() - 1;
        for (std::size_t e = 0; e < m_voci.size(); ++e) {
            std::size_t s = m_voci[e].hash & mask;
            while (tabella[s] >= 0)
                s = (s + 1) & mask;
            tabella[s] = int(e);
        }
        m_slots.swap(tabella);
    }

    std::vector<int> m_slots;
    std::vector<Elemento> m_voci;
    qint64 m_vuoti = 0;
};

// mese must be 1 to 12. Gregorian leap years: 1900 gives 28 for February, 2000 gives 29.
int GiorniDelMese(int anno, int mese)
{
    static const int giorni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mese == 2 && ((anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0))
        return 29;
    return giorni[mese - 1];
}

// DataRit as yyyymmdd, or 0 when it is not exactly dd/mm/yyyy naming a day of the calendar.
int ChiaveData(Testo t)
{
    // "05/03/2024" gives 20240305; "29/02/2023" gives 0, as 2023 has no 29 February. Keys compare
    // as integers in the same order as the dates.
    if (t.size() != 10 || t[2] != '/' || t[5] != '/')
        return 0;
    int cifre[8];
    const int posizioni[8] = {0, 1, 3, 4, 6, 7, 8, 9};
    for (int i = 0; i < 8; ++i) {
        const char c = t[posizioni[i]];
        if (c < '0' || c > '9')
            return 0;
        cifre[i] = c - '0';
    }
    const int giorno = cifre[0] * 10 + cifre[1];
    const int mese = cifre[2] * 10 + cifre[3];
    const int anno = cifre[4] * 1000 + cifre[5] * 100 + cifre[6] * 10 + cifre[7];
    if (anno < 1 || mese < 1 || mese > 12 || giorno < 1 || giorno > GiorniDelMese(anno, mese))
        return 0;
    return anno * 10000 + mese * 100 + giorno;
}

int ChiaveDi(const QDate &d)
{
    return d.year() * 10000 + d.month() * 100 + d.day();
}

QDate DataDi(int chiave)
{
    // Inverse of ChiaveDi: 20240305 splits into 2024, 3 and 5.
    return QDate(chiave / 10000, chiave / 100 % 100, chiave % 100);
}

// The units of a duration, largest first.
enum Unita { Ore = 0, Minuti = 1, Secondi = 2, Nessuna = 3 };

// The caller has already folded the word. The ' and " signs stand for minutes and seconds.
Unita UnitaDi(const std::string &parola)
{
    static const char *const ore[] = {"h", "hr", "hrs", "ora", "ore"};
    static const char *const minuti[] = {"m", "min", "mins", "minuto", "minuti", "mn", "'"};
    static const char *const secondi[] = {"s", "sec", "secs", "secondo", "secondi", "\""};
    for (const char *w : ore)
        if (parola == w)
            return Ore;
    for (const char *w : minuti)
        if (parola == w)
            return Minuti;
    for (const char *w : secondi)
        if (parola == w)
            return Secondi;
    return Nessuna;
}

// "mm:ss" or "hh:mm:ss", digits only, the parts after the first below 60.
std::optional<double> MinutiOrologio(const char *p, int n)
{
    // quante counts the parts closed so far, cifre the digits of the part being read.
    long parti[3] = {0, 0, 0};
    int quante = 0, cifre = 0;
    for (int i = 0; i <= n; ++i) {
        if (i == n || p[i] == ':') {
            // a fourth part is refused at the colon that would open it
            if (cifre == 0 || (quante > 0 && cifre > 2) || (i < n && quante == 2))
                return std::nullopt;
            ++quante;
            cifre = 0;
            continue;
        }
        if (p[i] < '0' || p[i] > '9' || cifre >= 9)
            return std::nullopt;
        parti[quante] = parti[quante] * 10 + (p[i] - '0');
        ++cifre;
    }
    // Two parts are minutes and seconds, "12:30" giving 12.5; three are hours, minutes and
    // seconds, "1:05:30" giving 65.5.
    if (quante == 2 && parti[1] < 60)
        return double(parti[0]) + parti[1] / 60.0;
    if (quante == 3 && parti[1] < 60 && parti[2] < 60)
        return parti[0] * 60.0 + double(parti[1]) + parti[2] / 60.0;
    return std::nullopt;
}

} // namespace

std::optional<double> MinutiDi(const char *p, int n)
{
    // Bytes up to 32, blanks and control characters, are trimmed at both ends.
    while (n > 0 && static_cast<unsigned char>(p[0]) <= 32) {
        ++p;
        --n;
    }
    while (n > 0 && static_cast<unsigned char>(p[n - 1]) <= 32)
        --n;
    if (n == 0)
        return std::nullopt;
    // Any colon makes the whole text a clock form; a text mixing a colon with units is refused
    // there.
    if (std::memchr(p, ':', std::size_t(n)))
        return MinutiOrologio(p, n);

    // Terms of a number and a unit, the units from the largest down, each once, joined by
    // blanks, "e" or ","; a last number without unit is in the unit below the one before
    // it ("1h 20"), a lone number is minutes.
    double totale = 0;
    int ultima = -1;          // the unit of the term before
    bool senzaUnita = false;  // a number without unit was met: nothing may follow it
    int i = 0;
    auto spazi = [&] {
        while (i < n && (p[i] == ' ' || p[i] == '\t'))
            ++i;
    };
    spazi();
    // Traces: "1h 20" is 60 + 20 = 80; "1,5 ore" is 90; "2 min e 30 s" is 2.5; "30" is 30.
    while (i < n) {
        if (senzaUnita)
            return std::nullopt;
        // The number: digits, with a decimal part after a comma or a full stop.
        if (p[i] < '0' || p[i] > '9')
            return std::nullopt;
        double numero = 0;
        int cifre = 0;
        while (i < n && p[i] >= '0' && p[i] <= '9') {
            // More than nine digits in the whole part refuse the text.
            if (++cifre > 9)
                return std::nullopt;
            numero = numero * 10 + (p[i++] - '0');
        }
        // A comma or full stop counts as decimal only when a digit follows it.
        if (i + 1 < n && (p[i] == ',' || p[i] == '.') && p[i + 1] >= '0' && p[i + 1] <= '9') {
            ++i;
            double peso = 0.1;
            while (i < n && p[i] >= '0' && p[i] <= '9') {
                numero += (p[i++] - '0') * peso;
                peso /= 10;
            }
        }
        spazi();
        // The unit: a word of letters, or a ' or " sign; a full stop may close an abbreviation.
        std::string parola;
        if (i < n && (p[i] == '\'' || p[i] == '"')) {
            parola = p[i++];
        } else {
            while (i < n && ((p[i] >= 'a' && p[i] <= 'z') || (p[i] >= 'A' && p[i] <= 'Z')))
                parola += Piccola(p[i++]);
            // The full stop lets "min." or "sec." stand for the same unit as the bare word.
            if (!parola.empty() && i < n && p[i] == '.')
                ++i;
        }
        int unita;
        if (parola.empty()) {
            // A number without unit takes the unit below the previous term, or minutes when alone;
            // after seconds there is none below, so "1 min 30 s 5" is refused.
            unita = ultima < 0 ? Minuti : ultima + 1;
            if (unita > Secondi)
                return std::nullopt;
            senzaUnita = true;
        } else {
            unita = UnitaDi(parola);
            if (unita == Nessuna)
                return std::nullopt;
        }
        // Units must strictly decrease, which keeps each to one use: "5 min 2 h" is refused.
        if (unita <= ultima)
            return std::nullopt;
        // What follows a larger unit is below 60 of its own.
        if (ultima >= 0 && numero >= 60)
            return std::nullopt;
        // Everything is summed in minutes: hours times 60, seconds divided by 60.
        totale += unita == Ore ? numero * 60 : unita == Minuti ? numero : numero / 60;
        ultima = unita;
        spazi();
        // The joint before the next term: "e" or ",".
        if (i < n && p[i] == ',') {
            ++i;
            spazi();
            if (i == n)
                return std::nullopt;
        } else if (i + 1 < n && (p[i] == 'e' || p[i] == 'E') && (p[i + 1] == ' ' || p[i + 1] == '\t')) {
            ++i;
            spazi();
            if (i == n)
                return std::nullopt;
        }
    }
    return totale;
}

std::optional<double> MinutiDi(const QString &durata)
{
    // Converted to Windows-1252 so that typed text goes through the same byte parser as the stored
    // fields.
    const QByteArray bytes = ShortText::ToWin1252(durata);
    return MinutiDi(bytes.constData(), int(bytes.size()));
}

const QList<Classe> &ClassiDurata()
{
    // Each class runs from da up to the next class's da; -1 marks the open top. Chiamate::Aggiungi
    // relies on the eight classes matching its eight counters.
    static const QList<Classe> classi = {
        {0, 1, QStringLiteral("0-1 min")}, {1, 2, QStringLiteral("1-2 min")},
        {2, 5, QStringLiteral("2-5 min")},       {5, 10, QStringLiteral("5-10 min")},
        {10, 15, QStringLiteral("10-15 min")},   {15, 30, QStringLiteral("15-30 min")},
        {30, 60, QStringLiteral("30-60 min")},   {60, -1, QStringLiteral("oltre 60 min")},
    };
    return classi;
}

const QList<QPair<TipoPeriodo, QString>> &NomiPeriodi()
{
    static const QList<QPair<TipoPeriodo, QString>> nomi = {
        {TipoPeriodo::Oggi, QStringLiteral("Oggi")},
        {TipoPeriodo::Ultimi7Giorni, QStringLiteral("Ultimi 7 giorni")},
        {TipoPeriodo::QuestoMese, QStringLiteral("Questo mese")},
        {TipoPeriodo::Ultimi12Mesi, QStringLiteral("Ultimi 12 mesi")},
        {TipoPeriodo::Tutto, QStringLiteral("Tutto l'archivio")},
        {TipoPeriodo::TraDueDate, QStringLiteral("Tra due date")},
    };
    return nomi;
}

// With today 15/03/2024: Ultimi7Giorni gives 09/03 to 15/03, QuestoMese 01/03 to 31/03,
// Ultimi12Mesi 01/04/2023 to 31/03/2024. Tutto gives invalid dates, meaning no bound.
Intervallo IntervalloDi(const Periodo &periodo, const QDate &oggi)
{
    switch (periodo.tipo) {
    case TipoPeriodo::Oggi:
        return {oggi, oggi};
    case TipoPeriodo::Ultimi7Giorni:
        return {oggi.addDays(-6), oggi};
    case TipoPeriodo::QuestoMese: {
        const QDate primo(oggi.year(), oggi.month(), 1);
        return {primo, primo.addMonths(1).addDays(-1)};
    }
    case TipoPeriodo::Ultimi12Mesi: {
        // The current month and the eleven before it, whole.
        const QDate primo(oggi.year(), oggi.month(), 1);
        return {primo.addMonths(-11), primo.addMonths(1).addDays(-1)};
    }
    case TipoPeriodo::Tutto:
        return {};
    case TipoPeriodo::TraDueDate:
        // Reversed dates are swapped instead of being refused.
        if (periodo.dal > periodo.al)
            return {periodo.al, periodo.dal};
        return {periodo.dal, periodo.al};
    }
    return {};
}

namespace {

const char *const kMesiBrevi[] = {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"};

// Up to 45 days a bar per day, up to 182 days per week, up to 36 calendar months per month, beyond
// that per year. 01/04/2023 to 31/03/2024 is 366 days over 12 months, so monthly.
Scala ScalaDi(const Intervallo &i)
{
    const qint64 giorni = i.dal.daysTo(i.al) + 1;
    if (giorni <= 45)
        return Scala::Giorno;
    if (giorni <= 26 * 7)
        return Scala::Settimana;
    const int mesi = (i.al.year() - i.dal.year()) * 12 + i.al.month() - i.dal.month() + 1;
    return mesi <= 36 ? Scala::Mese : Scala::Anno;
}

// The first day of the bar that holds d.
QDate InizioBarra(Scala scala, const QDate &d)
{
    switch (scala) {
    case Scala::Giorno:
        return d;
    case Scala::Settimana:
        // Qt numbers Monday as 1, so weeks start on Monday: a Wednesday goes back two days.
        return d.addDays(1 - d.dayOfWeek());
    case Scala::Mese:
        return QDate(d.year(), d.month(), 1);
    case Scala::Anno:
        return QDate(d.year(), 1, 1);
    }
    return d;
}

QDate BarraSuccessiva(Scala scala, const QDate &inizio)
{
    switch (scala) {
    case Scala::Giorno:
        return inizio.addDays(1);
    case Scala::Settimana:
        return inizio.addDays(7);
    case Scala::Mese:
        return inizio.addMonths(1);
    case Scala::Anno:
        return inizio.addYears(1);
    }
    return inizio;
}

// What one scan of the call register gathers.
struct Chiamate {
    // Bounds as yyyymmdd keys, so the period test is two integer comparisons.
    int da = 0, a = 0;   // the period as yyyymmdd; 0 = no bound
    int oggi = 0;
    std::unordered_map<int, std::array<qint64, 3>> giorni;   // per day: in, out, other type
    Conteggio esito, grado, operatore, zona;
    std::array<qint64, 8> durata{};
    double durataSomma = 0;
    qint64 lette = 0, illeggibili = 0, vuote = 0;
    qint64 chiamate = 0, senzaData = 0, oggiConta = 0, registro = 0;
    // The last day's counters are cached so that runs of records on the same date skip the hash
    // lookup; pointers to unordered_map elements stay valid across rehashing.
    int ultimaChiave = -1;
    std::array<qint64, 3> *ultimoGiorno = nullptr;

    void Aggiungi(const C::View &r)
    {
        ++registro;
        // A record without a valid date counts only in registro and senzaData. Today's count is
        // taken before the period test, so it does not depend on the period chosen.
        const int chiave = ChiaveData(r.Bytes(C::DataRit));
        if (chiave == 0) {
            ++senzaData;
            return;
        }
        if (chiave == oggi)
            ++oggiConta;
        if ((da && chiave < da) || (a && chiave > a))
            return;
        ++chiamate;
        const Testo tipo = r.Bytes(C::Tipo);
        // Index 0 is incoming, 1 outgoing, 2 any other or empty type.
        const int t = Uguale(tipo, "in entrata") ? 0 : Uguale(tipo, "in uscita") ? 1 : 2;
        if (chiave != ultimaChiave) {
            ultimoGiorno = &giorni[chiave];
            ultimaChiave = chiave;
        }
        ++(*ultimoGiorno)[std::size_t(t)];
        esito.Aggiungi(r.Bytes(C::Esito));
        grado.Aggiungi(r.Bytes(C::Grado));
        operatore.Aggiungi(r.Bytes(C::Operatore));
        zona.Aggiungi(r.Bytes(C::Zona));
        const Testo d = r.Bytes(C::Durata);
        // The four text fields are counted before this, so a call without a duration still shows
        // in them; empty durations count in vuote, not in illeggibili.
        if (d.isEmpty()) {
            ++vuote;
            return;
        }
        const std::optional<double> minuti = MinutiDi(d.data(), int(d.size()));
        if (!minuti) {
            ++illeggibili;
            return;
        }
        ++lette;
        durataSomma += *minuti;
        const QList<Classe> &classi = ClassiDurata();
        std::size_t k = 0;
        // Moves up while the minutes reach the next class's lower bound: 0.5 stays in class 0, 5
        // lands in "5-10 min", 90 in "oltre 60 min".
        while (k + 1 < std::size_t(classi.size()) && *minuti >= classi[qsizetype(k + 1)].da)
            ++k;
        ++durata[k];
    }
};

struct Clienti {
    Conteggio provincia, zona;
    qint64 clienti = 0, daRicontattare = 0;

    void Aggiungi(const K::View &r)
    {
        ++clienti;
        provincia.Aggiungi(r.Bytes(K::ProvRes));
        zona.Aggiungi(r.Bytes(K::Zona));
        // Folding changes only the first byte, so only that letter's case is ignored.
        static const char si[] = {'s', char(0xEC), 0};
        if (Uguale(r.Bytes(K::Ricontatta), si))
            ++daRicontattare;
    }
};

} // namespace

QString EtichettaBarra(Scala scala, const QDate &dal)
{
    switch (scala) {
    case Scala::Giorno:
    case Scala::Settimana:
        return dal.toString(QStringLiteral("dd/MM"));
    case Scala::Mese:
        // A month bar reads like "mar 2024".
        return QLatin1String(kMesiBrevi[dal.month() - 1]) + QLatin1Char(' ') + QString::number(dal.year());
    case Scala::Anno:
        return QString::number(dal.year());
    }
    return {};
}

QString DescriviIntervallo(const Periodo &periodo, const Intervallo &intervallo)
{
    using TextRules::DateText;
    // Only reached for Tutto when Calcola found no dated call and left the interval invalid.
    if (periodo.tipo == TipoPeriodo::Tutto && !intervallo.dal.isValid())
        return QStringLiteral("tutto l'archivio (nessuna chiamata con data valida)");
    QString testo = intervallo.dal == intervallo.al
                        ? QStringLiteral("il giorno ") + DateText(intervallo.dal)
                        : QStringLiteral("dal ") + DateText(intervallo.dal) + QStringLiteral(" al ") + DateText(intervallo.al);
    if (periodo.tipo == TipoPeriodo::Tutto)
        testo = QStringLiteral("tutto l'archivio, ") + testo;
    return testo;
}

std::optional<Risultato> Calcola(const Periodo &periodo, const QDate &oggi, const Avanzamento &avanzamento)
{
    Risultato out;
    const Intervallo intervallo = IntervalloDi(periodo, oggi);
    Chiamate chiamate;
    if (intervallo.dal.isValid()) {
        chiamate.da = ChiaveDi(intervallo.dal);
        chiamate.a = ChiaveDi(intervallo.al);
    }
    chiamate.oggi = ChiaveDi(oggi);
    Clienti clienti;

    // Both archives are opened first, so that the work knows how much there is to read.
    TScan<C> scanChiamate(kFileChiamate);
    TScan<K> scanClienti(kFileClienti);
    // Both counts are taken before reading, so progress can be reported against the full total.
    const qint64 totale = qint64(scanChiamate.Count()) + scanClienti.Count();
    qint64 fatti = 0;
    // Without a callback it always goes on; with one, every kPasso-th record asks it, and false
    // stops the work.
    auto avanti = [&] { return !avanzamento || ++fatti % kPasso != 0 || avanzamento(fatti, totale); };
    if (avanzamento && !avanzamento(0, totale))
        return std::nullopt;
    while (const auto r = scanChiamate.Next()) {
        chiamate.Aggiungi(*r);
        if (!avanti())
            return std::nullopt;
    }
    while (const auto r = scanClienti.Next()) {
        clienti.Aggiungi(*r);
        if (!avanti())
            return std::nullopt;
    }
    if (avanzamento && !avanzamento(totale, totale))
        return std::nullopt;

    // The calls in time: every bar of the interval, empty ones included.
    out.intervallo = intervallo;
    // For Tutto the interval becomes the span of the dated calls; integer keys give the first and
    // last day directly.
    if (!intervallo.dal.isValid() && !chiamate.giorni.empty()) {
        int primo = INT_MAX, ultimo = 0;
        for (const auto &[chiave, conti] : chiamate.giorni) {
            primo = qMin(primo, chiave);
            ultimo = qMax(ultimo, chiave);
        }
        out.intervallo = {DataDi(primo), DataDi(ultimo)};
    }
    if (out.intervallo.dal.isValid()) {
        out.scala = ScalaDi(out.intervallo);
        QHash<QDate, int> indice;
        // The first bar starts at the start of its unit, which can fall before the interval, for
        // example the Monday of the first week.
        for (QDate d = InizioBarra(out.scala, out.intervallo.dal); d <= out.intervallo.al;
             d = BarraSuccessiva(out.scala, d)) {
            indice.insert(d, int(out.andamento.size()));
            out.andamento << Barra{d, EtichettaBarra(out.scala, d)};
        }
        for (const auto &[chiave, conti] : chiamate.giorni) {
            // Each counted day lies within the interval, so the start of its bar is always in
            // indice.
            Barra &b = out.andamento[indice.value(InizioBarra(out.scala, DataDi(chiave)))];
            b.entrata += conti[0];
            b.uscita += conti[1];
            b.altroTipo += conti[2];
            // The in, out and other totals are summed only here; with no valid interval there were
            // no dated calls, so they stay zero.
            out.entrata += conti[0];
            out.uscita += conti[1];
            out.altroTipo += conti[2];
        }
    }

    out.chiamate = chiamate.chiamate;
    out.oggi = chiamate.oggiConta;
    out.senzaData = chiamate.senzaData;
    out.registro = chiamate.registro;
    out.esito = chiamate.esito.Primi();
    out.grado = chiamate.grado.Primi();
    out.operatore = chiamate.operatore.Primi();
    out.zona = chiamate.zona.Primi();
    const QList<Classe> &classi = ClassiDurata();
    for (qsizetype k = 0; k < classi.size(); ++k)
        out.durata << Voce{classi[k].etichetta, chiamate.durata[std::size_t(k)]};
    out.durataLette = chiamate.lette;
    out.durataIlleggibili = chiamate.illeggibili;
    out.durataVuote = chiamate.vuote;
    // The mean covers readable durations only, and is zero when none was read.
    out.durataMedia = chiamate.lette > 0 ? chiamate.durataSomma / double(chiamate.lette) : 0;

    out.clienti = clienti.clienti;
    out.daRicontattare = clienti.daRicontattare;
    out.provincia = clienti.provincia.Primi();
    out.zonaClienti = clienti.zona.Primi();
    return out;
}

} // namespace Statistiche
