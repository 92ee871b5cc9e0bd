#include "calls/Chiamate.h"

#include "app/Application.h"
#include "app/Avvio.h"

TfrmChiamate::TfrmChiamate()
    : TMainWindow(QStringLiteral("frmChiamate"), QStringLiteral(" Telvarno - Registro Chiamate"))
{
}

void TfrmChiamate::FormShow()
{
}

// Closing the card shows the launcher again, then hides the card.
void TfrmChiamate::FormClose()
{
    frmAvvio()->ShowMaximised();
    hide();
}
