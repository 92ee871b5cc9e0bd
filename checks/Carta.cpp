#include "checks/Carta.h"

TfrmCarta::TfrmCarta(QWidget *owner)
    : TDialogWindow(owner, QStringLiteral("frmCarta"), QStringLiteral(" Controllo carta di credito"), QSize(420, 300))
{
}
