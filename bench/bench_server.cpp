// The archives on a PostgreSQL server beside the folder's files and SQLite, on the same rows:
// a one-filter search and the whole register's grid. The server is a temporary cluster of the
// benchmark's own (tests/support/PgServer). Run by hand:
//   cmake --build build --target bench_server && QT_QPA_PLATFORM=offscreen build/bench/bench_server [customers] [calls]
// (100,000 customers and 1,000,000 calls unless told.) Each case runs 5 times: min and median,
// and the ratio to a plain read of the same file.
#include "BenchArchives.h"
#include "app/Application.h"
#include "archive/Archivio.h"
#include "archive/Scan.h"
#include "archive/SchedaChiamata.h"
#include "archive/SchedaCliente.h"
#include "archive/ServerStore.h"
#include "archive/Trasferimento.h"
#include "base/ProgramFolder.h"
#include "base/TextRules.h"
#include "calls/ExpChiamate.h"
#include "calls/TrovaChiamate.h"
#include "customers/TrovaClienti.h"
#include "support/PgServer.h"

#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <span>

namespace {

using C = TSchedaCliente;
using K = TSchedaChiamata;

// Milliseconds of the fastest run and the middle run of a case.
struct Figures {
    double min, median;
};

// Runs work five times and keeps only the last run's return in result. Times are taken in
// nanoseconds and turned into ms, so short cases keep their fractions. Once sorted, index 2 of the
// five is the median.
Figures Repeat(const std::function<int()> &work, int *result)
{
    QList<double> times;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        *result = work();
        times << t.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    return {times.first(), times.at(2)};
}

// The divisor for every ratio Report prints. PlainRead resets it before each group, so each group
// compares with reading its own archive. The starting 1 keeps the division defined.
double g_plain = 1;   // ms, a plain read of the file of the case

void Report(const char *what, const Figures &f, int rows)
{
    // The ratio uses the case's minimum. A plain read of 40 ms against a min of 120 ms prints
    // x3.00.
    std::printf("%-52s %8d rows  min %9.1f ms  median %9.1f ms  x%.2f of a plain read\n", what, rows, f.min, f.median,
                f.min / g_plain);
    // Flushing each line makes the figures appear while later, slower cases run, even when stdout
    // is a pipe.
    std::fflush(stdout);
}

// Runs the case, then prints it (the rows as the last run counted them).
void Print(const char *what, const std::function<int()> &work)
{
    int rows = 0;
    const Figures f = Repeat(work, &rows);
    Report(what, f, rows);
}

// Reads the archive in 1 MiB blocks and returns the fastest of five runs. The kilobyte count the
// lambda returns ends up unused in dummy.
double PlainRead(const QString &file)
{
    int dummy = 0;
    return Repeat(
               [&] {
                   QFile f(ProgramFolder::File(file));
                   f.open(QIODevice::ReadOnly);
                   // The block is allocated inside the timed work, so each run's time includes
                   // that allocation.
                   QByteArray block(1 << 20, '\0');
                   qint64 total = 0, n;
                   while ((n = f.read(block.data(), block.size())) > 0)
                       total += n;
                   return int(total / 1024);
               },
               &dummy)
        .min;
}

// --- SQLite: the same rows, one column per field, the position as the key.
template <typename R>
void LoadSqlite(sqlite3 *db, const char *table, const QString &file)
{
    // The CREATE and INSERT texts are built together from R::Fields. Each field gives a
    // lower-cased TEXT column and one more placeholder after the position's: three fields give
    // VALUES (?, ?, ?, ?).
    QByteArray create = QByteArray("CREATE TABLE ") + table + " (posizione INTEGER PRIMARY KEY";
    QByteArray insert = QByteArray("INSERT INTO ") + table + " VALUES (?";
    for (const FieldDef &d : R::Fields) {
        create += QByteArray(", ") + QByteArray(d.name).toLower() + " TEXT";
        insert += ", ?";
    }
    sqlite3_exec(db, (create + ")").constData(), nullptr, nullptr, nullptr);
    // All inserts run inside one transaction, committed after the scan. Without BEGIN, SQLite
    // would commit each step on its own.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, (insert + ")").constData(), -1, &st, nullptr);
    ScanArchive<R>(file, [&](const typename R::View &r, int position) {
        // Parameter 1 is the record's position in the file, so field f binds to parameter f + 2.
        // SQLITE_TRANSIENT makes SQLite copy text before the QByteArray is destroyed.
        sqlite3_bind_int(st, 1, position);
        for (int f = 0; f < R::FieldCount; ++f) {
            const QByteArray text = r.Get(typename R::Field(f)).toUtf8();
            sqlite3_bind_text(st, f + 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(st);
        // Reset lets the same prepared statement run for the next record; the next record's binds
        // overwrite the old values.
        sqlite3_reset(st);
    });
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// Rows of a SQLite query made into records as the program holds them, handed to fn.
template <typename R>
int QuerySqlite(sqlite3 *db, const QByteArray &sql, const QString &like, const std::function<bool(const typename R::View &)> &fn)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    // pattern outlives the step loop, as the bound text must. The whole-register query passes an
    // empty like and has no parameter, so nothing is bound then.
    const QByteArray pattern = like.toUtf8();
    if (!like.isEmpty())
        sqlite3_bind_text(st, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
    int n = 0;
    // One record is reused for all rows. Field f is read from column f + 1, because SELECT * lists
    // posizione first, as the table was created.
    R r;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int f = 0; f < R::FieldCount; ++f)
            r.Set(typename R::Field(f),
                  QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, f + 1)), sqlite3_column_bytes(st, f + 1)));
        // n counts only the rows fn accepts. The callers re-test the LIKE result with the
        // program's ASCII folding, so the count compares with the scans.
        if (fn(r))
            ++n;
    }
    sqlite3_finalize(st);
    return n;
}

// Print times the whole call, so building, showing and closing the window count along with the
// search. The return is the number of listed lines.
template <typename Dialog>
int SearchWindow(const char *box, const QString &filter)
{
    Dialog dlg;
    dlg.show();
    dlg.template findChild<QLineEdit *>(QLatin1String(box))->setText(filter);
    dlg.btnCercaClick();
    const int lines = dlg.lstRecords->Count();
    dlg.close();
    return lines;
}

// Shows the register window and runs the pending events once, then reads the grid's row count. The
// timing covers the window's build and fill.
int GridWindow()
{
    TfrmExpChiamate dlg;
    dlg.show();
    QApplication::processEvents();
    const int rows = dlg.model->RowCount();
    dlg.close();
    return rows;
}

// Counts records whose field, ASCII-folded, contains the folded filter. ScanArchive also gets a
// TFieldFilter on the same field, but n rests only on the callback's own test.
template <typename R>
int FilteredScan(const QString &file, typename R::Field field, const QString &filter)
{
    const QString folded = TextRules::LowerAscii(filter);
    int n = 0;
    ScanArchive<R>(
        file,
        [&](const typename R::View &r, int) {
            if (TextRules::LowerAscii(r.Get(field)).contains(folded))
                ++n;
        },
        {TFieldFilter{int(field), folded}});
    return n;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The counts come from the first two arguments when given. QByteArray::toInt gives 0 for a
    // non-number.
    const int customers = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    const int calls = argc > 2 ? QByteArray(argv[2]).toInt() : 1000000;
    QTemporaryDir folder;
    ProgramFolder::Test::Set(folder.path());
    App::Initialise();
    // A fixed seed makes every run write the same customer names.
    QRandomGenerator rng(12345);
    WriteArchive<C>(kFileClienti, customers, [&rng](C &r, int i) {
        r.Set(C::Cliente, QStringLiteral("Cliente %1 %2").arg(rng.bounded(100000)).arg(i));
        r.Set(C::Recapito, QString::number(3000000000LL + i));
        // Towns repeat every 800 customers: customer 801 lives in Comune 1.
        r.Set(C::ComuneRes, QStringLiteral("Comune %1").arg(i % 800));
        r.Set(C::Occupazione, QStringLiteral("Impiegato"));
        r.Set(C::Note, QStringLiteral("nota %1").arg(i));
    });
    WriteArchive<K>(kFileChiamate, calls, CampioneChiamata);
    std::printf("%d customers, %d calls\n", customers, calls);

    TPgServer server;
    // A non-empty Error ends the benchmark with status 1 before anything is copied or timed.
    if (!server.Error().isEmpty()) {
        std::printf("server: %s\n", qPrintable(server.Error()));
        return 1;
    }
    const QString db = server.CreateDatabase();
    const Archivio::TImpostazioni settings = Archivio::LeggiImpostazioni(server.Settings(db));
    QElapsedTimer t;
    t.start();
    const Archivio::TEsito copy = Archivio::CopiaSulServer(settings, {});
    std::printf("copied to the server: %s  %lld ms\n", qPrintable(copy.messaggio), t.elapsed());
    // Without the copy there is nothing to measure on the server, so a failed copy returns 1.
    if (!copy.riuscito)
        return 1;
    sqlite3 *lite = nullptr;
    sqlite3_open(qPrintable(folder.path() + QStringLiteral("/bench.sqlite")), &lite);
    // With the journal and sync off, SQLite writes no rollback journal and does not wait for the
    // disk during the load and queries.
    sqlite3_exec(lite, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    t.restart();
    LoadSqlite<C>(lite, "contatti", kFileClienti);
    LoadSqlite<K>(lite, "registro_chiamate", kFileChiamate);
    std::printf("loaded into SQLite: %lld ms\n\n", t.elapsed());

    const QByteArray ini = server.Settings(db);
    // The file cases run after onFiles, which removes Telvarno.ini from the folder. The server
    // cases run after onServer, which writes the server's settings into it. Each case runs under
    // whichever was called last.
    auto onFiles = [&] { QFile::remove(ProgramFolder::File(QStringLiteral("Telvarno.ini"))); };
    auto onServer = [&] {
        QFile f(ProgramFolder::File(QStringLiteral("Telvarno.ini")));
        f.open(QIODevice::WriteOnly);
        f.write(ini);
    };
    // One filter on the call register: one customer's name, 1 in 5,000.
    const QString callFilter = QStringLiteral("cliente 1234");
    // Until the customer group, every ratio is against reading Registro_Chiamate.pro.
    g_plain = PlainRead(kFileChiamate);
    std::printf("plain read of Registro_Chiamate.pro: %.1f ms\n", g_plain);
    onFiles();
    Print("calls, one filter, scan: files", [&] { return FilteredScan<K>(kFileChiamate, K::Cliente, callFilter); });
    onServer();
    Print("calls, one filter, scan: server", [&] { return FilteredScan<K>(kFileChiamate, K::Cliente, callFilter); });
    // Folded once, outside the timed query, as FilteredScan also does before its scan.
    const QString folded = TextRules::LowerAscii(callFilter);
    Print("calls, one filter, scan: SQLite (LIKE, no index)",
          [&] {
              // The % on each side lets LIKE match the name anywhere in cliente. ORDER BY
              // posizione returns rows in file order, as the scans see them.
              return QuerySqlite<K>(lite, "SELECT * FROM registro_chiamate WHERE cliente LIKE ?1 ORDER BY posizione",
                                    QLatin1Char('%') + callFilter + QLatin1Char('%'), [&](const K::View &r) {
                                        return TextRules::LowerAscii(r.Get(K::Cliente)).contains(folded);
                                    });
          });
    onFiles();
    Print("calls, one filter, search window: files", [&] { return SearchWindow<TfrmTrovaChiamate>("txtCliente", callFilter); });
    onServer();
    Print("calls, one filter, search window: server", [&] { return SearchWindow<TfrmTrovaChiamate>("txtCliente", callFilter); });

    // The whole register's grid.
    onFiles();
    // GridWindow takes no filter and already returns an int, so it is passed as it is.
    Print("calls, whole register grid: files", GridWindow);
    onServer();
    Print("calls, whole register grid: server", GridWindow);
    // SQLite's side of the grid: every row read back into records in file order, and all of them
    // accepted.
    Print("calls, whole register rows: SQLite",
          [&] {
              return QuerySqlite<K>(lite, "SELECT * FROM registro_chiamate ORDER BY posizione", QString(),
                                    [](const K::View &) { return true; });
          });

    // One filter on the customers: a name.
    const QString customerFilter = QStringLiteral("cliente 4242");
    // The customer cases are measured against Contatti.pro's own plain read.
    g_plain = PlainRead(kFileClienti);
    std::printf("\nplain read of Contatti.pro: %.1f ms\n", g_plain);
    onFiles();
    Print("customers, one filter, scan: files", [&] { return FilteredScan<C>(kFileClienti, C::Cliente, customerFilter); });
    onServer();
    Print("customers, one filter, scan: server", [&] { return FilteredScan<C>(kFileClienti, C::Cliente, customerFilter); });
    const QString cfolded = TextRules::LowerAscii(customerFilter);
    Print("customers, one filter, scan: SQLite (LIKE, no index)",
          [&] {
              return QuerySqlite<C>(lite, "SELECT * FROM contatti WHERE cliente LIKE ?1 ORDER BY posizione",
                                    QLatin1Char('%') + customerFilter + QLatin1Char('%'), [&](const C::View &r) {
                                        return TextRules::LowerAscii(r.Get(C::Cliente)).contains(cfolded);
                                    });
          });
    onFiles();
    Print("customers, one filter, search window: files", [&] { return SearchWindow<TfrmTrovaClienti>("txtCliente", customerFilter); });
    onServer();
    Print("customers, one filter, search window: server", [&] { return SearchWindow<TfrmTrovaClienti>("txtCliente", customerFilter); });
    // The SQLite file and the program's server connections are both closed before server goes out
    // of scope at the end of main.
    sqlite3_close(lite);
    Archivio::ChiudiConnessioni();
    return 0;
}
