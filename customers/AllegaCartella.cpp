#include "customers/AllegaCartella.h"

TfrmAllegaCartella::TfrmAllegaCartella(QWidget *owner)
    : TDialogWindow(owner, QStringLiteral("frmAllegaCartella"), QStringLiteral(" Allega file"), QSize(600, 400))
{
}
