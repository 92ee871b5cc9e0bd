#include "calls/RiepChiamateOggi.h"

TfrmRiepChiamateOggi::TfrmRiepChiamateOggi(QWidget *owner)
    : TDialogWindow(owner, QStringLiteral("frmRiepChiamateOggi"), QStringLiteral(" Riepilogo chiamate di oggi"), QSize(900, 600))
{
}
