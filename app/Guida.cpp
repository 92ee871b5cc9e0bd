/*
 * Builds the help dialog with its fixed name, title and size.
 */
#include "app/Guida.h"

TfrmGuida::TfrmGuida(QWidget *owner)
    : TDialogWindow(owner, QStringLiteral("frmGuida"), QStringLiteral(" Guida all'utilizzo del software"), QSize(640, 560))
{
}
