#include "calls/ExpChiamate.h"

TfrmExpChiamate::TfrmExpChiamate(QWidget *owner)
    : TDialogWindow(owner, QStringLiteral("frmExpChiamate"), QStringLiteral(" Esportazione registro chiamate in Excel"), QSize(900, 600))
{
}
