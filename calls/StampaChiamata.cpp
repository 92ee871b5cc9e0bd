/*
 * The printing dialog prints the call card's report; Reports gives the card one entry for printing
 * and one for the preview, each run as a per-use dialog.
 */
#include "calls/StampaChiamata.h"

#include "calls/AnteprimaChiamata.h"
#include "ui/Dialogs.h"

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

namespace Reports {

void ChiamateStampa(QWidget *card)
{
    Dialogs::RunPerUse<TfrmStampaChiamata>(card);
}

void ChiamateAnteprima(QWidget *card)
{
    Dialogs::RunPerUse<TfrmAnteprimaChiamata>(card);
}

} // namespace Reports
