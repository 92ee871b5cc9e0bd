// How long the statistics take on a large register: 1,000,000 calls and 100,000 customers
// with every field filled, the figures of a period worked out from one scan of each archive,
// and the statistics window opened with its charts. Each case runs 5 times; the plain read
// of the same two files (every byte read once, nothing done with it) is the yardstick.
// Run by hand:
//   cmake --build build --target bench_statistiche && QT_QPA_PLATFORM=offscreen build/bench/bench_statistiche
#include "BenchArchives.h"
#include "app/Application.h"
#include "archive/SchedaChiamata.h"
#include "archive/SchedaCliente.h"
#include "base/Clock.h"
#include "base/ProgramFolder.h"
#include "stats/FrmStatistiche.h"
#include "stats/Statistiche.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kChiamate = 1000000;
constexpr int kClienti = 100000;
constexpr int kVolte = 5;

// Pads to at least two digits with leading zeros: 7 gives "07" and 17 stays "17"; a wider number
// is never cut.
QString Two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Works on any list with size() and operator[]; the index is drawn uniformly from 0 to size - 1 by
// the generator passed in.
template <typename List>
const QString &Pick(const List &list, QRandomGenerator &rng)
{
    return list[rng.bounded(int(list.size()))];
}

void Fill()
{
    // The seed is fixed, so every run writes the same archives and the timings of separate runs
    // describe the same data.
    QRandomGenerator rng(20240315);
    const QStringList esiti = {"Risolto", "Da richiamare", "Preventivo inviato", "Appuntamento fissato",
                               "Non interessato", "Segreteria", "Numero errato", "Reclamo registrato",
                               "Pratica aperta", "Inoltrato all'ufficio tecnico", "Ordine confermato",
                               "Richiesta documenti", "In attesa di risposta", "Chiuso senza esito"};
    // Some grades appear twice with different letter case, so the archive holds mixed spellings of
    // the same grade.
    const QStringList gradi = {"Ottimo", "Buono", "Sufficiente", "Scarso", "Pessimo", "ottimo", "BUONO"};
    // The durations are written in many free forms rather than as one number format.
    const QStringList durate = {"5", "5 min", "12 minuti", "1h 20", "00:05:30", "3'", "45 sec", "2 ore",
                                "circa dieci minuti", "1,5 min", "07:45", "20min", "1 ora e 5 minuti"};
    const QStringList tipi = {"In entrata", "In uscita"};
    const QStringList province = {"MI", "RM", "TO", "NA", "BO", "FI", "VE", "GE", "BA", "PA", "CT", "VR", "PD",
                                  "BS", "BG", "TS", "CA", "PG", "AN", "PE", "SA", "LE", "TA", "ME"};
    QStringList operatori, zone;
    for (int i = 0; i < 40; ++i)
        operatori << QStringLiteral("Operatore %1 Bianchi").arg(i);
    for (int i = 0; i < 60; ++i)
        zone << QStringLiteral("Zona commerciale %1").arg(i);
    const QString nota = QStringLiteral("Il cliente chiede notizie sulla pratica e sui tempi di consegna; "
                                        "richiamare in mattinata dopo le dieci. ").repeated(2);

    // Every field of each customer is first filled with its own text, and then the fields below
    // are overwritten, so no field of any card is left empty.
    WriteArchive<TSchedaCliente>(kFileClienti, kClienti, [&](TSchedaCliente &r, int i) {
        using K = TSchedaCliente;
        for (int f = 0; f < K::FieldCount; ++f)
            r.Set(K::Field(f), QStringLiteral("Campo %1 della scheda %2").arg(f).arg(i));
        r.Set(K::Cliente, QStringLiteral("Rossi Mario %1").arg(i));
        // The birth date comes from i: i = 0 gives 01/01/1940, the day cycles 1–28, the month 1–12
        // and the year 1940–1999.
        r.Set(K::DataNasc, QStringLiteral("%1/%2/19%3").arg(Two(1 + i % 28), Two(1 + i % 12), Two(40 + i % 60)));
        r.Set(K::ProvNasc, Pick(province, rng));
        r.Set(K::Sesso, i % 2 ? QStringLiteral("M") : QStringLiteral("F"));
        r.Set(K::ProvRes, Pick(province, rng));
        // The postcode is "20" followed by i % 1000 in three digits, e.g. i = 1234 gives "20234".
        r.Set(K::CapRes, QStringLiteral("20%1").arg(i % 1000, 3, 10, QLatin1Char('0')));
        r.Set(K::CodFisc, QStringLiteral("RSSMRA80A01H501U"));
        r.Set(K::Zona, Pick(zone, rng));
        r.Set(K::Note, nota);
        // Every seventh customer (i = 0, 7, 14, ...) is marked kSi and all the others kNo.
        r.Set(K::Ricontatta, i % 7 == 0 ? kSi : kNo);
    });
    WriteArchive<TSchedaChiamata>(kFileChiamate, kChiamate, [&](TSchedaChiamata &r, int i) {
        using C = TSchedaChiamata;
        // Three years of calls, about a thousand a day, in date order.
        const QDate d = QDate(2022, 1, 1).addDays(i / 1000);
        // The last call, i = 999999, falls 999 days after 1 January 2022, which is the day main
        // sets as today.
        r.Set(C::GiornoRit, Two(d.day()));
        r.Set(C::MeseRit, QStringLiteral("Marzo"));
        r.Set(C::AnnoRit, QString::number(d.year()));
        // Every 5000th call (i = 0, 5000, ...) gets 31/02/2023, a day February never has, in place
        // of its real date.
        r.Set(C::DataRit, i % 5000 == 0 ? QStringLiteral("31/02/2023") : d.toString(QStringLiteral("dd/MM/yyyy")));
        r.Set(C::OreRit, Two(8 + i % 10));
        r.Set(C::MinutiRit, Two(i % 60));
        // OraRit is built from the same hour (8–17) and minute as OreRit and MinutiRit, so the
        // three fields always agree.
        r.Set(C::OraRit, Two(8 + i % 10) + QLatin1Char(':') + Two(i % 60));
        r.Set(C::Tipo, Pick(tipi, rng));
        r.Set(C::Oggetto, QStringLiteral("Richiesta informazioni sul contratto numero %1").arg(i));
        r.Set(C::Esito, Pick(esiti, rng));
        r.Set(C::Grado, Pick(gradi, rng));
        r.Set(C::Durata, Pick(durate, rng));
        // i % kClienti ties each call to a customer: each of the 100,000 customers gets exactly 10
        // calls.
        r.Set(C::Cliente, QStringLiteral("Rossi Mario %1").arg(i % kClienti));
        r.Set(C::CodFisc, QStringLiteral("RSSMRA80A01H501U"));
        r.Set(C::Zona, Pick(zone, rng));
        r.Set(C::Recapito, QStringLiteral("02 1234567"));
        r.Set(C::TelCel, QStringLiteral("333 1234567"));
        r.Set(C::Email, QStringLiteral("mario.rossi%1@esempio.it").arg(i % kClienti));
        r.Set(C::Note, nota);
        r.Set(C::Operatore, Pick(operatori, rng));
    });
}

// Every byte of the two archives read once, in blocks, as the yardstick.
void PlainRead()
{
    // The 1 MB buffer is only a landing place; whatever is read into it is thrown away.
    std::vector<char> buffer(1 << 20);
    for (const QString &name : {kFileChiamate, kFileClienti}) {
        QFile f(ProgramFolder::File(name));
        f.open(QIODevice::ReadOnly);
        while (f.read(buffer.data(), qint64(buffer.size())) > 0) {
        }
    }
}

struct Tempi {
    double min;
    double mediana;
};

// Runs the work kVolte times, timing each run on its own; after sorting, front() is the fastest
// run and index size / 2 (2 of 5) is the median.
Tempi Time(const std::function<void()> &work)
{
    std::vector<double> ms;
    for (int i = 0; i < kVolte; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2]};
}

// The ratio uses medians; the yardstick printed against itself always shows x1.00.
void Print(const char *what, const Tempi &t, const Tempi &base)
{
    std::printf("%-48s min %7.0f ms  median %7.0f ms  (x%.2f of the plain read)\n", what, t.min, t.mediana,
                t.mediana / base.mediana);
}

} // namespace

int main(int argc, char *argv[])
{
    // The QApplication must exist before the statistics window is created in the last case.
    QApplication app(argc, argv);
    QTemporaryDir folder;
    // Both archives are written into the temporary folder, which QTemporaryDir removes when main
    // returns.
    ProgramFolder::Test::Set(folder.path());
    App::Initialise();
    // Today is the register's last day: every period has its calls.
    Clock::Test::Set(QDateTime(QDate(2022, 1, 1).addDays((kChiamate - 1) / 1000), QTime(18, 0)));
    std::printf("writing %d calls and %d customers...\n", kChiamate, kClienti);
    Fill();
    PlainRead();   // the files in the page cache for every case alike

    const Tempi base = Time(PlainRead);
    Print("plain read of both files", base, base);
    using namespace Statistiche;
    // Each period kind from NomiPeriodi is timed except TraDueDate; the Periodo carries only its
    // kind, and its other two members stay default.
    for (const auto &[tipo, nome] : NomiPeriodi()) {
        if (tipo == TipoPeriodo::TraDueDate)
            continue;
        const Periodo periodo{tipo, {}, {}};
        // The label is held in a QByteArray so that the pointer passed to Print stays valid for
        // the whole call.
        const QByteArray what = QStringLiteral("figures, %1").arg(nome).toUtf8();
        // Each run repeats the full calculation for the period, and its result is discarded.
        Print(what.constData(), Time([&] { Calcola(periodo, Clock::Today()); }), base);
    }
    // The window as the user gets it: created, shown, figures worked out and charts drawn.
    QString chiamate;
    // The handler receives the dialog in place of a modal run, copies the call count shown in
    // lblChiamate, and returns 0 as the dialog's result.
    Dialogs::Test::SetModalHandler([&chiamate](QDialog *d) {
        chiamate = static_cast<TfrmStatistiche *>(d)->Cifra(QStringLiteral("lblChiamate"))->text();
        return 0;
    });
    Print("window opened with its charts (Questo mese)", Time([] { Dialogs::RunPerUse<TfrmStatistiche>(nullptr); }),
          base);
    // The handler is cleared once the timing is done, so it does not outlive this case.
    Dialogs::Test::SetModalHandler(nullptr);
    // The value shown is the count captured by the last of the five runs.
    std::printf("(the window showed %s calls in the period)\n", qPrintable(chiamate));
    return 0;
}
