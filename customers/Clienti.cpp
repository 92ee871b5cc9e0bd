#include "customers/Clienti.h"

#include "app/Application.h"
#include "app/Avvio.h"

TfrmClienti::TfrmClienti()
    : TMainWindow(QStringLiteral("frmClienti"), QStringLiteral(" Telvarno - Archivio Clienti"))
{
}

void TfrmClienti::FormShow()
{
}

// Closing the card shows the launcher again, then hides the card.
void TfrmClienti::FormClose()
{
    frmAvvio()->ShowMaximised();
    hide();
}
