#include "calls/AnteprimaChiamata.h"

TfrmAnteprimaChiamata::TfrmAnteprimaChiamata(QWidget *owner)
    : TDialogWindow(owner, QStringLiteral("frmAnteprimaChiamata"), QStringLiteral(" Anteprima di stampa"), QSize(400, 200), true)
{
}
