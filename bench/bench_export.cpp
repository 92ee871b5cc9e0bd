// How long the register window takes to fill its grid with 1,000,000 calls, how long the
// grid takes to scroll to its last row, and (with the argument "export") how long writing
// the whole grid to Registro_Chiamate.xls takes. Run by hand:
//   cmake --build build --target bench_export && QT_QPA_PLATFORM=offscreen build/bench/bench_export [export]
#include "app/Application.h"
#include "archive/FoglioExcel.h"
#include "archive/SchedaChiamata.h"
#include "calls/ExpChiamate.h"
#include "base/ProgramFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {
long PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    ProgramFolder::Test::Set(folder.path());
    App::Initialise();
    const int count = 1000000;
    {
        // Written in one go: the benchmark measures the window, not the writer.
        QFile out(ProgramFolder::File(kFileChiamate));
        out.open(QIODevice::WriteOnly);
        TSchedaChiamata r;
        for (int i = 0; i < count; ++i) {
            r.Set(TSchedaChiamata::DataRit, QStringLiteral("%1/%2/2014").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(1 + i % 12, 2, 10, QLatin1Char('0')));
            r.Set(TSchedaChiamata::OraRit, QStringLiteral("10:%1").arg(i % 60, 2, 10, QLatin1Char('0')));
            r.Set(TSchedaChiamata::Tipo, QStringLiteral("In entrata"));
            r.Set(TSchedaChiamata::Cliente, QStringLiteral("Cliente %1").arg(i % 5000));
            r.Set(TSchedaChiamata::CodFisc, QStringLiteral("RSSMRA80A01H501U"));
            r.Set(TSchedaChiamata::Oggetto, QStringLiteral("Oggetto %1").arg(i));
            r.Set(TSchedaChiamata::Note, QStringLiteral("Nota della chiamata %1").arg(i));
            out.write(r.Data(), TSchedaChiamata::Size);
        }
    }
    const long before = PeakMegabytes();
    TfrmExpChiamate dlg;
    QElapsedTimer t;
    t.start();
    dlg.show();
    QApplication::processEvents();
    std::printf("register grid filled and shown: %d rows  %lld ms  (peak memory %ld MB, %ld MB before)\n",
                dlg.model->RowCount(), t.elapsed(), PeakMegabytes(), before);
    t.restart();
    dlg.grdRecords->scrollToBottom();
    QApplication::processEvents();
    std::printf("scrolled to the last row: %lld ms\n", t.elapsed());
    if (argc > 1 && QByteArray(argv[1]) == "export") {
        t.restart();
        QFile out(ProgramFolder::File(QStringLiteral("Registro_Chiamate.xls")));
        out.open(QIODevice::WriteOnly);
        FoglioExcel::Scrivi(out, QStringLiteral("Registro Chiamate"), FoglioExcel::ColonneChiamate(), dlg.model->RowCount(),
                            [&](int row, int column) { return dlg.model->Cell(row, column); });
        std::printf("export written: %lld bytes  %lld ms\n", out.size(), t.elapsed());
    }
    return 0;
}
