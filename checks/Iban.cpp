#include "checks/Iban.h"

TfrmIban::TfrmIban(QWidget *owner)
    : TDialogWindow(owner, QStringLiteral("frmIban"), QStringLiteral(" Controllo IBAN"), QSize(420, 300))
{
}
