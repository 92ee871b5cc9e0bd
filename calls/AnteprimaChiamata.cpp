/*
 * Preview variant of the call-card print dialog: its main button shows the prepared report with
 * Show(true).
 */
#include "calls/AnteprimaChiamata.h"

#include "reports/ReportEngine.h"

TfrmAnteprimaChiamata::TfrmAnteprimaChiamata(QWidget *owner)
    : TCallPrintDialog(owner, QStringLiteral("frmAnteprimaChiamata"), QStringLiteral(" Anteprima di stampa"),
                       QStringLiteral("Mostra anteprima"))
{
}

void TfrmAnteprimaChiamata::Output(TReport &report)
{
    report.Show(true);
}
