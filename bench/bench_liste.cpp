// How long the search windows take on large archives: 100,000 customers listed and sorted,
// 1,000,000 calls scanned. Run by hand:
//   cmake --build build --target bench_liste && QT_QPA_PLATFORM=offscreen build/bench/bench_liste
#include "app/Application.h"
#include "archive/Archivio.h"
#include "archive/SchedaChiamata.h"
#include "archive/SchedaCliente.h"
#include "calls/TrovaChiamate.h"
#include "customers/TrovaClienti.h"
#include "base/ProgramFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// One buffer is reused for all count records. Fields that fill does not set keep the value of the
// record before.
template <typename Record, typename Fill>
void Write(const QString &file, int count, Fill fill)
{
    // Written in one go: the benchmark measures the reading windows, not the writer.
    QFile out(ProgramFolder::File(file));
    out.open(QIODevice::WriteOnly);
    Record r;
    for (int i = 0; i < count; ++i) {
        fill(r, i);
        out.write(r.Data(), Record::Size);
    }
}

// Times only btnCercaClick and prints the count of listed lines; building and showing the window
// fall outside the measured span.
template <typename Dialog>
void Time(const char *what, const char *filterBox, const QString &filter)
{
    Dialog dlg;
    dlg.show();
    if (filterBox)
        dlg.template findChild<QLineEdit *>(QLatin1String(filterBox))->setText(filter);
    QElapsedTimer t;
    t.start();
    dlg.btnCercaClick();
    std::printf("%-45s %7d lines  %6lld ms\n", what, dlg.lstRecords->Count(), t.elapsed());
    dlg.close();
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    ProgramFolder::Test::Set(folder.path());
    App::Initialise();
    auto *rng = QRandomGenerator::global();
    // Each name holds a random number below 100,000 before the index, so the names' order does not
    // follow the file's order.
    Write<TSchedaCliente>(kFileClienti, 100000, [rng](TSchedaCliente &r, int i) {
        r.Set(TSchedaCliente::Cliente, QStringLiteral("Cliente %1 %2").arg(rng->bounded(100000)).arg(i));
        r.Set(TSchedaCliente::Recapito, QString::number(3000000000LL + i));
        r.Set(TSchedaCliente::Occupazione, QStringLiteral("Impiegato"));
        r.Set(TSchedaCliente::Note, QStringLiteral("nota %1").arg(i));
    });
    // The date comes from i: day 1 + i % 28, month 1 + i % 12. For i = 30 that is 03/07/2014, and
    // the customer is Cliente 30.
    Write<TSchedaChiamata>(kFileChiamate, 1000000, [](TSchedaChiamata &r, int i) {
        r.Set(TSchedaChiamata::DataRit, QStringLiteral("%1/%2/2014").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(1 + i % 12, 2, 10, QLatin1Char('0')));
        r.Set(TSchedaChiamata::Cliente, QStringLiteral("Cliente %1").arg(i % 5000));
        r.Set(TSchedaChiamata::Oggetto, QStringLiteral("Oggetto %1").arg(i));
    });
    Time<TfrmTrovaClienti>("customers, no filter (100,000 sorted)", nullptr, {});
    Time<TfrmTrovaClienti>("customers, name filter", "txtCliente", QStringLiteral("cliente 1"));
    Time<TfrmTrovaChiamate>("calls, no filter (1,000,000)", nullptr, {});
    // "/03/" can only fall between day and year, so it matches month 3, that is i % 12 == 2, about
    // one call in twelve.
    Time<TfrmTrovaChiamate>("calls, date filter /03/", "txtDataRit", QStringLiteral("/03/"));
    return 0;
}
