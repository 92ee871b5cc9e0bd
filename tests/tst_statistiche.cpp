// The figures of the statistics window, worked out on a small register written for each test
// with the clock fixed on Friday 15 March 2024: the periods, the calls in time stacked by type,
// the ten most frequent values with "Altro", the duration read as minutes, the customers by
// province and zone, the key figures, and the calls whose date cannot be read, counted apart.
#include "archive/Archivio.h"
#include "archive/SchedaChiamata.h"
#include "archive/SchedaCliente.h"
#include "base/Clock.h"
#include "stats/Statistiche.h"
#include "support/Archives.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QTest>
#include <cstring>

using namespace Statistiche;

namespace {
using K = TSchedaChiamata;
using C = TSchedaCliente;

// Every period in these tests is counted from this day: "last 7 days" starts on 9 March, "this
// month" runs from 1 to 31 March, and "last 12 months" starts on 1 April 2023.
const QDate kOggi(2024, 3, 15);

// Each test calls this right after creating its TestEnv, so the Clock::Today() read by Compute
// returns kOggi.
void FixClock()
{
    Clock::Test::Set(QDateTime(kOggi, QTime(10, 30)));
}

// A call with the given date and type; the other fields as given.
void Call(const QString &data, const QString &tipo, const Fields &altri = {})
{
    // Oggetto is always filled with "Richiesta"; the fields in altri are appended after these
    // three defaults.
    Fields f = {{K::DataRit, data}, {K::Tipo, tipo}, {K::Oggetto, QStringLiteral("Richiesta")}};
    f << altri;
    AddCall(f);
}

// A record whose fields hold the bytes exactly as given, blanks around them included,
// as another program may have stored them.
template <typename Record>
void AppendRaw(const QString &file, const QList<QPair<int, QByteArray>> &fields)
{
    // Builds the record by hand instead of through Set, so stored blanks and capitals reach the
    // reader unchanged.
    Record r;
    for (const auto &[field, bytes] : fields) {
        const FieldDef &d = Record::Def(typename Record::Field(field));
        // The first byte at the field's offset holds the length, and the bytes follow it; for
        // example, "  IN USCITA " is stored as a length of 12 followed by its 12 bytes.
        r.Data()[d.offset] = char(bytes.size());
        std::memcpy(r.Data() + d.offset + 1, bytes.constData(), std::size_t(bytes.size()));
    }
    AppendRecord(file, r);
}

// The bounds dal and al are passed to Calcola as given; the tests supply them only for TraDueDate.
// No progress callback is given, so an empty optional here means the computation stopped without
// being asked to, and the test aborts.
Risultato Compute(TipoPeriodo tipo, const QDate &dal = {}, const QDate &al = {})
{
    const std::optional<Risultato> r = Calcola({tipo, dal, al}, Clock::Today());
    if (!r)
        qFatal("the computation stopped by itself");
    return *r;
}

// The calls of the register used by the period tests: date, type.
const QList<QPair<const char *, const char *>> kRegistro = {
    {"15/03/2024", "In entrata"}, {"15/03/2024", "In entrata"}, {"15/03/2024", "In uscita"},   // today
    {"14/03/2024", "In uscita"},
    {"09/03/2024", "in entrata"},            // first of the last 7 days; type in other capitals
    {"08/03/2024", "In uscita"},             // one day before them
    {"01/03/2024", "In entrata"},
    {"31/03/2024", "In uscita"},             // later this month
    {"29/02/2024", "In uscita"},             // a leap day
    {"01/04/2023", "In entrata"},            // first day of the last 12 months
    {"31/03/2023", "In entrata"},            // one day before them
    {"10/01/2020", "Richiamata"},            // a type of its own
    {"", "In entrata"},                      // no date
    {"31/02/2024", "In entrata"},            // no such day
    {"2024-03-15", "In uscita"},             // another format
    {"15/3/2024", "In uscita"},              // one digit
    {"15/03/24", "In entrata"},              // two-digit year
    {"aa/bb/cccc", "In entrata"},
};

// Joins each entry as "label=count", separated by "|", in the order of the list, so one string
// comparison checks both the ranking and the counts. An empty list gives an empty string.
QString Etichette(const QList<Voce> &voci)
{
    QStringList out;
    for (const Voce &v : voci)
        out << v.etichetta + QLatin1Char('=') + QString::number(v.conteggio);
    return out.join(QLatin1Char('|'));
}

} // namespace

// Each slot creates its own TestEnv, so every test starts from empty archives and writes only the
// records it needs.
class TestStatistiche : public QObject
{
    Q_OBJECT

private slots:
    void periods_data();
    void periods();
    void twoDatesScale_data();
    void twoDatesScale();
    void callsInTimeStackedByType();
    void malformedDatesCountedApart();
    void topTenWithAltro();
    void topTenNamesThatCollide();
    void durationParsing_data();
    void durationParsing();
    void durationFigures();
    void customers();
    void keyFigures();
    void emptyArchives();
    void progressAndStop();
    void archiveThatCannotBeRead();
};

void TestStatistiche::periods_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QDate>("dal");
    QTest::addColumn<QDate>("al");
    QTest::addColumn<int>("scala");
    QTest::addColumn<int>("barre");
    QTest::addColumn<int>("chiamate");
    QTest::addColumn<int>("entrata");
    QTest::addColumn<int>("uscita");

    // Of the 18 records, the three dated 15/03/2024 are today's (2 in, 1 out). "2024-03-15" and
    // "15/3/2024" name the same day but are not read as dates.
    QTest::newRow("today") << int(TipoPeriodo::Oggi) << kOggi << kOggi << int(Scala::Giorno) << 1 << 3 << 2 << 1;
    // 9 to 15 March gives 15/03 ×3, 14/03 and 09/03: 5 calls in all, 3 in and 2 out. The lowercase
    // "in entrata" counts as in, and 08/03 is left out.
    QTest::newRow("last 7 days") << int(TipoPeriodo::Ultimi7Giorni) << QDate(2024, 3, 9) << kOggi
                                 << int(Scala::Giorno) << 7 << 5 << 3 << 2;
    // The whole of March, including 31/03, which is still ahead of today: 8 calls, 4 in (15, 15,
    // 09, 01) and 4 out (15, 14, 08, 31).
    QTest::newRow("this month, the whole month") << int(TipoPeriodo::QuestoMese) << QDate(2024, 3, 1)
                                                  << QDate(2024, 3, 31) << int(Scala::Giorno) << 31 << 8 << 4 << 4;
    // April 2023 to March 2024: the 8 March calls plus 29/02 (out) and 01/04/2023 (in) give 10
    // calls, 5 in and 5 out; 31/03/2023 falls outside.
    QTest::newRow("last 12 months, whole months") << int(TipoPeriodo::Ultimi12Mesi) << QDate(2023, 4, 1)
                                                  << QDate(2024, 3, 31) << int(Scala::Mese) << 12 << 10 << 5 << 5;
    // The bounds come from the dated calls, not from the clock. The 12 readable dates span 2020 to
    // 2024, which is 5 yearly bars. They hold 6 in, 5 out and one "Richiamata", which counts in
    // chiamate but in neither in nor out.
    QTest::newRow("all: from the first to the last dated call")
        << int(TipoPeriodo::Tutto) << QDate(2020, 1, 10) << QDate(2024, 3, 31) << int(Scala::Anno) << 5 << 12 << 6 << 5;
}

void TestStatistiche::periods()
{
    QFETCH(int, tipo);
    QFETCH(QDate, dal);
    QFETCH(QDate, al);
    QFETCH(int, scala);
    QFETCH(int, barre);
    QFETCH(int, chiamate);
    QFETCH(int, entrata);
    QFETCH(int, uscita);
    TestEnv env;
    FixClock();
    for (const auto &[data, t] : kRegistro)
        Call(QLatin1String(data), QLatin1String(t));

    // No dates are given: the interval is derived from the period type and today.
    const Risultato r = Compute(TipoPeriodo(tipo));
    QCOMPARE(r.intervallo.dal, dal);
    QCOMPARE(r.intervallo.al, al);
    QCOMPARE(int(r.scala), scala);
    QCOMPARE(r.andamento.size(), barre);
    QCOMPARE(r.chiamate, qint64(chiamate));
    QCOMPARE(r.entrata, qint64(entrata));
    QCOMPARE(r.uscita, qint64(uscita));
    // Every counted call falls into exactly one of the three type counts.
    QCOMPARE(r.chiamate, r.entrata + r.uscita + r.altroTipo);
    // The bars together must hold every call in the period, so none is dropped at the edges of the
    // first or last bar.
    qint64 somma = 0;
    for (const Barra &b : r.andamento)
        somma += b.Totale();
    QCOMPARE(somma, r.chiamate);
    // Whatever the period: today's calls, the register, the undated ones.
    QCOMPARE(r.oggi, qint64(3));
    // registro counts every record in the register, dated or not.
    QCOMPARE(r.registro, qint64(kRegistro.size()));
    // The six undated records are "", 31/02/2024, 2024-03-15, 15/3/2024, 15/03/24 and aa/bb/cccc:
    // only dd/MM/yyyy naming a real day is read.
    QCOMPARE(r.senzaData, qint64(6));
}

void TestStatistiche::twoDatesScale_data()
{
    QTest::addColumn<QDate>("dal");
    QTest::addColumn<QDate>("al");
    QTest::addColumn<int>("scala");
    QTest::addColumn<QStringList>("etichette");   // first and last bar

    // 1 February to 16 March 2024 is 29 + 16 = 45 days counted inclusively, which stays on the
    // daily scale.
    QTest::newRow("45 days by day") << QDate(2024, 2, 1) << QDate(2024, 3, 16) << int(Scala::Giorno)
                                    << QStringList{"01/02", "16/03"};
    // One more day, 46, switches to weeks. 1 February 2024 is a Thursday, so the first bar starts
    // on Monday 29/01; Sunday 17 March belongs to the week starting 11/03.
    QTest::newRow("46 days by week, from Monday") << QDate(2024, 2, 1) << QDate(2024, 3, 17) << int(Scala::Settimana)
                                                  << QStringList{"29/01", "11/03"};
    QTest::newRow("reversed dates taken in order") << QDate(2024, 3, 17) << QDate(2024, 2, 1)
                                                   << int(Scala::Settimana) << QStringList{"29/01", "11/03"};
    // 1 September 2023 to 15 March 2024 is 197 days, about 28 weeks, which is already monthly.
    // Month labels use Italian abbreviations.
    QTest::newRow("28 weeks by month") << QDate(2023, 9, 1) << QDate(2024, 3, 15) << int(Scala::Mese)
                                       << QStringList{"set 2023", "mar 2024"};
    QTest::newRow("36 months by month") << QDate(2021, 4, 1) << QDate(2024, 3, 31) << int(Scala::Mese)
                                        << QStringList{"apr 2021", "mar 2024"};
    // 31/03/2021 to 01/03/2024 touches March 2021 through March 2024, which is 37 months, one more
    // than the previous row, so the scale becomes yearly.
    QTest::newRow("37 months by year") << QDate(2021, 3, 31) << QDate(2024, 3, 1) << int(Scala::Anno)
                                       << QStringList{"2021", "2024"};
    QTest::newRow("one day") << kOggi << kOggi << int(Scala::Giorno) << QStringList{"15/03", "15/03"};
}

void TestStatistiche::twoDatesScale()
{
    QFETCH(QDate, dal);
    QFETCH(QDate, al);
    QFETCH(int, scala);
    QFETCH(QStringList, etichette);
    TestEnv env;
    FixClock();
    // One call, so the result has data; only the scale and the bar labels depend on the dates
    // given.
    Call(QStringLiteral("15/03/2024"), QStringLiteral("In entrata"));
    const Risultato r = Compute(TipoPeriodo::TraDueDate, dal, al);
    QCOMPARE(int(r.scala), scala);
    QCOMPARE(r.andamento.first().etichetta, etichette[0]);
    QCOMPARE(r.andamento.last().etichetta, etichette[1]);
    // Whatever the order of the arguments, the result holds the earlier date as dal.
    QCOMPARE(r.intervallo.dal, qMin(dal, al));
    QCOMPARE(r.intervallo.al, qMax(dal, al));
    qint64 somma = 0;
    for (const Barra &b : r.andamento)
        somma += b.Totale();
    QCOMPARE(somma, r.chiamate);
}

void TestStatistiche::callsInTimeStackedByType()
{
    TestEnv env;
    FixClock();
    for (const auto &[data, t] : kRegistro)
        Call(QLatin1String(data), QLatin1String(t));
    // Blanks stored around the type, and its capitals, do not matter.
    AppendRaw<K>(kFileChiamate, {{K::DataRit, "14/03/2024"}, {K::Tipo, "  IN USCITA "}});

    const Risultato mese = Compute(TipoPeriodo::QuestoMese);
    // On the daily scale of the month, bar i−1 is day i.
    auto bar = [&](int day) { return mese.andamento[day - 1]; };
    QCOMPARE(bar(1).dal, QDate(2024, 3, 1));
    QCOMPARE(bar(1).etichetta, QStringLiteral("01/03"));
    QCOMPARE(bar(15).entrata, qint64(2));
    QCOMPARE(bar(15).uscita, qint64(1));
    QCOMPARE(bar(14).entrata, qint64(0));
    QCOMPARE(bar(14).uscita, qint64(2));
    QCOMPARE(bar(9).entrata, qint64(1));   // "in entrata" is "In entrata"
    QCOMPARE(bar(2).Totale(), qint64(0));   // empty days are bars too
    QCOMPARE(bar(31).uscita, qint64(1));

    const Risultato anno = Compute(TipoPeriodo::Ultimi12Mesi);
    QCOMPARE(anno.andamento.first().etichetta, QStringLiteral("apr 2023"));
    QCOMPARE(anno.andamento.first().entrata, qint64(1));
    // Counting from apr 2023 as index 0, index 10 is feb 2024, which holds the leap-day call.
    QCOMPARE(anno.andamento[10].etichetta, QStringLiteral("feb 2024"));
    QCOMPARE(anno.andamento[10].uscita, qint64(1));
    // March 2024 as one bar: entrata 15, 15, 09, 01 gives 4; uscita 15, 14, 14 (raw), 08, 31 gives
    // 5.
    QCOMPARE(anno.andamento.last().entrata, qint64(4));
    QCOMPARE(anno.andamento.last().uscita, qint64(5));

    const Risultato tutto = Compute(TipoPeriodo::Tutto);
    QCOMPARE(tutto.andamento.first().etichetta, QStringLiteral("2020"));
    QCOMPARE(tutto.andamento.first().altroTipo, qint64(1));   // "Richiamata"
    QCOMPARE(tutto.altroTipo, qint64(1));
    // 2021 has no calls but still has its bar, between 2020 and the later years.
    QCOMPARE(tutto.andamento[1].Totale(), qint64(0));
}

void TestStatistiche::malformedDatesCountedApart()
{
    TestEnv env;
    FixClock();
    // Every call carries the same outcome and duration, so any undated call counted by mistake
    // would show up as an extra outcome count or an extra duration read.
    for (const auto &[data, t] : kRegistro)
        Call(QLatin1String(data), QLatin1String(t),
             {{K::Esito, QStringLiteral("Risolto")}, {K::Durata, QStringLiteral("5")}});
    for (TipoPeriodo tipo : {TipoPeriodo::Oggi, TipoPeriodo::QuestoMese, TipoPeriodo::Tutto}) {
        const Risultato r = Compute(tipo);
        QCOMPARE(r.senzaData, qint64(6));
        // Never guessed into any figure: not in time, not in outcome, not in duration.
        QCOMPARE(r.esito.size(), 1);
        QCOMPARE(r.esito[0].conteggio, r.chiamate);
        QCOMPARE(r.durataLette, r.chiamate);
    }
    // 18 records minus the 6 undated ones leave 12 counted over the whole archive.
    QCOMPARE(Compute(TipoPeriodo::Tutto).chiamate, qint64(kRegistro.size() - 6));
}

void TestStatistiche::topTenWithAltro()
{
    TestEnv env;
    FixClock();
    // Twelve outcomes, counted 12 down to 1, in mixed capitals and with stored blanks:
    // the first spelling met names each; two empty ones are "Non indicato".
    for (int n = 12; n >= 1; --n) {
        // Outcome n is written n times, 78 records in all. Record i = 0 keeps the "Esito n"
        // spelling, so that spelling becomes the label, and the operator alternates starting from
        // "Rossi".
        for (int i = 0; i < n; ++i) {
            QByteArray esito = "Esito " + QByteArray::number(n);
            // Every third record from i = 1 is upper case, and every third from i = 2 is lower
            // case with blanks around it; all three forms must merge into one value.
            if (i % 3 == 1)
                esito = esito.toUpper();
            if (i % 3 == 2)
                esito = "  " + esito.toLower() + " ";
            AppendRaw<K>(kFileChiamate, {{K::DataRit, "15/03/2024"}, {K::Tipo, "In entrata"}, {K::Esito, esito},
                                          {K::Operatore, i % 2 ? "ROSSI" : "Rossi"}});
        }
    }
    // These two calls have no outcome, operator or grade, which gives the two "Non indicato"
    // entries.
    Call(QStringLiteral("15/03/2024"), QStringLiteral("In entrata"));
    Call(QStringLiteral("14/03/2024"), QStringLiteral("In entrata"));

    const Risultato r = Compute(TipoPeriodo::QuestoMese);
    // Esito 12 down to Esito 3 are the ten kept. Altro takes Esito 2 and Esito 1, 2 + 1 = 3. "Non
    // indicato" is listed after Altro, apart from the ranking, although its count of 2 ties with
    // Esito 2.
    QCOMPARE(Etichette(r.esito),
             QStringLiteral("Esito 12=12|Esito 11=11|Esito 10=10|Esito 9=9|Esito 8=8|Esito 7=7|Esito 6=6|Esito 5=5|"
                            "Esito 4=4|Esito 3=3|Altro=3|Non indicato=2"));
    QCOMPARE(Etichette(r.operatore), QStringLiteral("Rossi=78|Non indicato=2"));
    // No record sets a grade, so all 78 + 2 = 80 calls are "Non indicato".
    QCOMPARE(Etichette(r.grado), QStringLiteral("Non indicato=80"));
    // A period without those calls has none of them.
    QCOMPARE(Etichette(Compute(TipoPeriodo::TraDueDate, QDate(2024, 3, 14), QDate(2024, 3, 14)).esito),
             QStringLiteral("Non indicato=1"));
}

void TestStatistiche::topTenNamesThatCollide()
{
    TestEnv env;
    FixClock();
    // A value written "altro" takes in the rest; ties are in the order of the text.
    const char *zone[] = {"Nord", "Sud", "Est", "Ovest", "Centro", "Isole", "Lago", "Mare", "Monti", "altro", "Valle"};
    for (const char *z : zone)
        Call(QStringLiteral("15/03/2024"), QStringLiteral("In entrata"), {{K::Zona, QLatin1String(z)}});
    Call(QStringLiteral("15/03/2024"), QStringLiteral("In entrata"), {{K::Zona, QStringLiteral("NORD")}});
    const Risultato r = Compute(TipoPeriodo::Oggi);
    // The ties at 1 are ordered without regard to capitals, so "altro" comes first and Valle is
    // eleventh. Valle's count is added to the value "altro", which keeps its own spelling and
    // place (1 + 1 = 2); no separate "Altro" entry appears.
    QCOMPARE(Etichette(r.zona), QStringLiteral("Nord=2|altro=2|Centro=1|Est=1|Isole=1|Lago=1|Mare=1|Monti=1|"
                                               "Ovest=1|Sud=1"));
}

void TestStatistiche::durationParsing_data()
{
    QTest::addColumn<QString>("durata");
    // The rows accept a bare number of minutes, units with or without blanks, hours before minutes
    // before seconds, a decimal point or comma, and colon forms. For example, "5:03" is 5 minutes
    // and 3 seconds, or 5.05, and "00:05:30" is 5.5. They reject units out of order or repeated, a
    // unit left over or dangling, minutes or seconds over 59 after a larger unit, and ranges or
    // words.
    QTest::addColumn<double>("minuti");   // < 0: cannot be read

    const QList<QPair<const char *, double>> table = {
        {"5", 5},
        {"5 min", 5},
        {"5 minuti", 5},
        {"1 minuto", 1},
        {"5min", 5},
        {"10 min.", 10},
        {"3'", 3},
        {"1h 20", 80},
        {"1h20", 80},
        {"1 h 20 min", 80},
        {"1H20M", 80},
        {"1 ora e 20 minuti", 80},
        {"1 ora, 20 minuti", 80},
        {"2 ore", 120},
        {"1,5 ore", 90},
        {"1.5", 1.5},
        {"2,5 minuti", 2.5},
        {"30 sec", 0.5},
        {"45 secondi", 0.75},
        {"5 min 30", 5.5},
        {"5min30s", 5.5},
        {"1h 2m 30s", 62.5},
        {"0", 0},
        {"00:05:30", 5.5},
        {"01:20:00", 80},
        {"05:30", 5.5},
        {"5:03", 5.05},
        {"  7  ", 7},
        {"", -1},
        {"circa 5 minuti", -1},
        {"5-10 min", -1},
        {"cinque", -1},
        {"5 giorni", -1},
        {"-5", -1},
        {"mezz'ora", -1},
        {"5 5", -1},
        {"20 min 1 h", -1},
        {"1h 20 30", -1},
        {"1h 90", -1},
        {"1:75", -1},
        {"1:2:3:4", -1},
        {"12:", -1},
        {":30", -1},
        {"5 min e", -1},
        {"5,", -1},
        {"1 min 1 min", -1},
    };
    for (const auto &[text, minutes] : table)
        QTest::newRow(*text ? text : "(empty)") << QString::fromUtf8(text) << minutes;
}

void TestStatistiche::durationParsing()
{
    QFETCH(QString, durata);
    QFETCH(double, minuti);
    const std::optional<double> letti = MinutiDi(durata);
    if (minuti < 0) {
        // On failure, the message shows the value that was wrongly read.
        QVERIFY2(!letti, qPrintable(QString::number(letti.value_or(0))));
        return;
    }
    QVERIFY(letti);
    // A tolerance is used because values such as 1.5 hours or 3 seconds come out of floating-point
    // arithmetic.
    QVERIFY2(qAbs(*letti - minuti) < 1e-9, qPrintable(QString::number(*letti)));
}

void TestStatistiche::durationFigures()
{
    TestEnv env;
    FixClock();
    // The readable ones are 0.5, 1, 80, 5.5, 5, 14, 15, 59 and 60 minutes. "boh" and "5-10 min"
    // cannot be read, and two are empty.
    const char *durate[] = {"30 sec", "1", "1h 20", "00:05:30", "5 min", "14", "15 minuti", "59", "60", "",
                            "boh", "5-10 min", ""};
    for (const char *d : durate)
        Call(QStringLiteral("15/03/2024"), QStringLiteral("In uscita"), {{K::Durata, QLatin1String(d)}});
    // This call has no readable date, so its unreadable duration must not reach any count.
    Call(QStringLiteral("31/02/2024"), QStringLiteral("In uscita"), {{K::Durata, QStringLiteral("boh")}});

    const Risultato r = Compute(TipoPeriodo::Oggi);
    // Each bin includes its lower bound only: 1 falls in 1-2, 5 in 5-10, 15 in 15-30, and 60 joins
    // 80 in "oltre 60 min". The empty 2-5 bin is still listed.
    QCOMPARE(Etichette(r.durata), QStringLiteral("0-1 min=1|1-2 min=1|2-5 min=0|5-10 min=2|10-15 min=1|"
                                                 "15-30 min=1|30-60 min=1|oltre 60 min=2"));
    QCOMPARE(r.durataLette, qint64(9));
    QCOMPARE(r.durataIlleggibili, qint64(2));   // the undated call is not among them
    QCOMPARE(r.durataVuote, qint64(2));
    // The mean divides by the 9 readable durations only; empty and unreadable ones do not count as
    // zero.
    QVERIFY(qAbs(r.durataMedia - (0.5 + 1 + 80 + 5.5 + 5 + 14 + 15 + 59 + 60) / 9) < 1e-9);
}

void TestStatistiche::customers()
{
    TestEnv env;
    FixClock();
    AddCustomer({{C::Cliente, "Rossi"}, {C::ProvRes, "MI"}, {C::Zona, "Nord"}, {C::Ricontatta, kSi}});
    AddCustomer({{C::Cliente, "Bianchi"}, {C::ProvRes, "mi"}, {C::Zona, "NORD"}, {C::Ricontatta, kNo}});
    AddCustomer({{C::Cliente, "Verdi"}, {C::ProvRes, "RM"}, {C::Zona, "Centro"}, {C::Ricontatta, kSi}});
    AddCustomer({{C::Cliente, "Neri"}, {C::Zona, "centro"}});
    // Written raw, with blanks around the zone; its Ricontatta bytes count as a yes, which makes
    // daRicontattare 3 together with Rossi and Verdi.
    AppendRaw<C>(kFileClienti, {{C::Cliente, "Gialli"}, {C::ProvRes, "TO"}, {C::Zona, "  nord "}, {C::Ricontatta, "s\xEC"}});
    const Risultato r = Compute(TipoPeriodo::Oggi);   // customers carry no date: every period alike
    QCOMPARE(r.clienti, qint64(5));
    QCOMPARE(r.daRicontattare, qint64(3));
    // "MI" and "mi" merge under the first spelling met; Neri has no province and so is "Non
    // indicato".
    QCOMPARE(Etichette(r.provincia), QStringLiteral("MI=2|RM=1|TO=1|Non indicato=1"));
    // Nord, NORD and "  nord " merge into Nord=3, and Centro and centro into Centro=2.
    QCOMPARE(Etichette(r.zonaClienti), QStringLiteral("Nord=3|Centro=2"));
    QCOMPARE(Etichette(Compute(TipoPeriodo::Tutto).provincia), Etichette(r.provincia));
}

void TestStatistiche::keyFigures()
{
    TestEnv env;
    FixClock();
    for (const auto &[data, t] : kRegistro)
        Call(QLatin1String(data), QLatin1String(t));
    // Only the customer marked kSi counts toward daRicontattare.
    AddCustomer({{C::Cliente, "Rossi"}, {C::Ricontatta, kSi}});
    AddCustomer({{C::Cliente, "Bianchi"}, {C::Ricontatta, kNo}});
    const Risultato r = Compute(TipoPeriodo::Ultimi7Giorni);
    QCOMPARE(r.chiamate, qint64(5));
    QCOMPARE(r.entrata, qint64(3));
    QCOMPARE(r.uscita, qint64(2));
    QCOMPARE(r.oggi, qint64(3));
    QCOMPARE(r.clienti, qint64(2));
    QCOMPARE(r.daRicontattare, qint64(1));
    QCOMPARE(r.senzaData, qint64(6));
    // A span of several days is described with both bounds.
    QCOMPARE(DescriviIntervallo({TipoPeriodo::Ultimi7Giorni}, r.intervallo),
             QStringLiteral("dal 09/03/2024 al 15/03/2024"));
    QCOMPARE(DescriviIntervallo({TipoPeriodo::Oggi}, Compute(TipoPeriodo::Oggi).intervallo),
             QStringLiteral("il giorno 15/03/2024"));
    // The whole archive is described by its derived bounds, from the first to the last dated call.
    QCOMPARE(DescriviIntervallo({TipoPeriodo::Tutto}, Compute(TipoPeriodo::Tutto).intervallo),
             QStringLiteral("tutto l'archivio, dal 10/01/2020 al 31/03/2024"));
}

void TestStatistiche::emptyArchives()
{
    TestEnv env;
    FixClock();
    const Risultato tutto = Compute(TipoPeriodo::Tutto);
    // With no dated call, the whole archive has no interval and so no bars; the description states
    // this instead of showing dates.
    QVERIFY(tutto.andamento.isEmpty());
    QVERIFY(!tutto.intervallo.dal.isValid());
    QCOMPARE(DescriviIntervallo({TipoPeriodo::Tutto}, tutto.intervallo),
             QStringLiteral("tutto l'archivio (nessuna chiamata con data valida)"));
    QVERIFY(tutto.esito.isEmpty());
    QCOMPARE(tutto.durataMedia, 0.0);
    QCOMPARE(tutto.clienti, qint64(0));
    const Risultato mese = Compute(TipoPeriodo::QuestoMese);
    // A period taken from the clock keeps its 31 daily bars even with nothing to count.
    QCOMPARE(mese.andamento.size(), 31);
    QCOMPARE(mese.chiamate, qint64(0));
}

void TestStatistiche::progressAndStop()
{
    TestEnv env;
    FixClock();
    // Enough records for several reports: 20,000 calls and 100 customers, written in one go.
    {
        // One record is built once and its bytes are repeated; WriteBytes writes the file in one
        // go rather than one record at a time.
        K r;
        r.Set(K::DataRit, QStringLiteral("15/03/2024"));
        r.Set(K::Tipo, QStringLiteral("In entrata"));
        QByteArray bytes;
        for (int i = 0; i < 20000; ++i)
            bytes.append(r.Data(), K::Size);
        env.WriteBytes(kFileChiamate, bytes);
        C c;
        c.Set(C::Cliente, QStringLiteral("Rossi"));
        QByteArray clienti;
        for (int i = 0; i < 100; ++i)
            clienti.append(c.Data(), C::Size);
        env.WriteBytes(kFileClienti, clienti);
    }
    QList<QPair<qint64, qint64>> reports;
    const std::optional<Risultato> r = Calcola({TipoPeriodo::Oggi}, kOggi, [&](qint64 fatti, qint64 totale) {
        reports << qMakePair(fatti, totale);
        return true;
    });
    QVERIFY(r);
    QCOMPARE(r->chiamate, qint64(20000));
    QCOMPARE(r->clienti, qint64(100));
    QVERIFY(reports.size() >= 3);
    // The first report comes before any record is read. The total is calls plus customers, 20,000
    // + 100 = 20,100, and the last report reaches it.
    QCOMPARE(reports.first(), qMakePair(qint64(0), qint64(20100)));
    QCOMPARE(reports.last(), qMakePair(qint64(20100), qint64(20100)));
    // The progress count never goes back between reports.
    for (int i = 1; i < reports.size(); ++i)
        QVERIFY(reports[i].first >= reports[i - 1].first);

    // Stopped at the second report: nothing comes back.
    int calls = 0;
    // The callback returns false on its second call; Calcola then returns an empty optional, and
    // since calls stays at 2, it asks no more after that.
    QVERIFY(!Calcola({TipoPeriodo::Oggi}, kOggi, [&](qint64, qint64) { return ++calls < 2; }));
    QCOMPARE(calls, 2);
}

void TestStatistiche::archiveThatCannotBeRead()
{
    TestEnv env;
    FixClock();
    // A folder where the register should be.
    QVERIFY(QDir(env.Folder()).mkdir(kFileChiamate));
    QVERIFY_THROWS_EXCEPTION(EArchivio, Calcola({TipoPeriodo::Tutto}, kOggi));
}

QTEST_MAIN(TestStatistiche)
#include "tst_statistiche.moc"
