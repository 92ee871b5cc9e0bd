#include "checks/PartitaIVA.h"

TfrmPartitaIva::TfrmPartitaIva(QWidget *owner)
    : TDialogWindow(owner, QStringLiteral("frmPartitaIVA"), QStringLiteral(" Controllo partita IVA"), QSize(420, 300))
{
}
