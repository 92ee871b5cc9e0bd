#include "app/Splash.h"

TfrmSplash::TfrmSplash(QWidget *owner)
    : TDialogWindow(owner, QStringLiteral("frmSplash"), QStringLiteral(" Telvarno - Brendoli Software"), QSize(661, 467), true)
{
}
