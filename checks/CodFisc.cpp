#include "checks/CodFisc.h"

TfrmCodFisc::TfrmCodFisc(QWidget *owner)
    : TDialogWindow(owner, QStringLiteral("frmCodFisc"), QStringLiteral(" Controllo codice fiscale"), QSize(420, 300))
{
}
