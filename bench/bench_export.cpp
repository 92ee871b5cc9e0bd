// How long the register window takes to fill its grid with 1,000,000 calls, how long the
// grid takes to scroll to its last row, and (with the argument "export") how long writing
// the whole grid to Registro_Chiamate.xls takes. Run by hand:
//   cmake --build build --target bench_export && QT_QPA_PLATFORM=offscreen build/bench/bench_export [export]
#include "app/Application.h"
#include "archive/FoglioExcel.h"
#include "archive/SchedaChiamata.h"
#include "calls/ExpChiamate.h"
#include "base/ProgramFolder.h"
#include "BenchArchives.h"
#include "BenchMeasures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    ProgramFolder::Test::Set(folder.path());
    App::Initialise();
    const int count = 1000000;
    WriteArchive<TSchedaChiamata>(kFileChiamate, count, CampioneChiamata);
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
