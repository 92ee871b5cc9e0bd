#include "customers/TrovaClienti.h"

TfrmTrovaClienti::TfrmTrovaClienti(QWidget *owner)
    : TDialogWindow(owner, QStringLiteral("frmTrovaClienti"), QStringLiteral(" Trova clienti in archivio"), QSize(900, 600))
{
}
