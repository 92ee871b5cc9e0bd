#include "calls/StampaChiamata.h"

#include "reports/ReportEngine.h"

TfrmStampaChiamata::TfrmStampaChiamata(QWidget *owner)
    : TCallPrintDialog(owner, QStringLiteral("frmStampaChiamata"), QStringLiteral(" Stampa documento"),
                       QStringLiteral("Stampa"))
{
}

void TfrmStampaChiamata::Output(TReport &report)
{
    report.Print(this);
}
