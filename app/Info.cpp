#include "app/Info.h"

TfrmInfo::TfrmInfo(QWidget *owner)
    : TDialogWindow(owner, QStringLiteral("frmInfo"), QStringLiteral(" Informazioni su Telvarno"), QSize(473, 579))
{
}
