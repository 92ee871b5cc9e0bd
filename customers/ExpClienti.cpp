#include "customers/ExpClienti.h"

TfrmExpClienti::TfrmExpClienti(QWidget *owner)
    : TDialogWindow(owner, QStringLiteral("frmExpClienti"), QStringLiteral(" Esporta archivio clienti in Microsoft Excel"), QSize(900, 600))
{
}
