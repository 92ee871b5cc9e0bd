#include "calls/TrovaChiamate.h"

TfrmTrovaChiamate::TfrmTrovaChiamate(QWidget *owner)
    : TDialogWindow(owner, QStringLiteral("frmTrovaChiamate"), QStringLiteral(" Trova schede in registro chiamate"), QSize(900, 600))
{
}
