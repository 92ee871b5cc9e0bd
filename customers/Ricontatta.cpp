#include "customers/Ricontatta.h"

TfrmRicontatta::TfrmRicontatta(QWidget *owner)
    : TDialogWindow(owner, QStringLiteral("frmRicontatta"), QStringLiteral(" Riepilogo clienti da ricontattare"), QSize(900, 600))
{
}
