#include "calls/StoricoChiamate.h"

TfrmStoricoChiamate::TfrmStoricoChiamate(QWidget *owner)
    : TDialogWindow(owner, QStringLiteral("frmStoricoChiamate"), QStringLiteral(" Storico chiamate cliente"), QSize(900, 600))
{
}
