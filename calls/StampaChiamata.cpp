#include "calls/StampaChiamata.h"

TfrmStampaChiamata::TfrmStampaChiamata(QWidget *owner)
    : TDialogWindow(owner, QStringLiteral("frmStampaChiamata"), QStringLiteral(" Stampa documento"), QSize(400, 200), true)
{
}
