#include "checks/Launch.h"

#include "checks/Carta.h"
#include "checks/CodFisc.h"
#include "checks/Iban.h"
#include "checks/PartitaIVA.h"
#include "ui/Dialogs.h"

#include <memory>

namespace {
template <typename Window>
void RunCheck(QWidget *owner)
{
    std::unique_ptr<Window> window(new Window(owner));
    Dialogs::RunModal(window.get());
}
} // namespace

namespace Checks {

void OpenCodFisc(QWidget *owner, const QString &)
{
    RunCheck<TfrmCodFisc>(owner);
}

void OpenPartitaIva(QWidget *owner, const QString &)
{
    RunCheck<TfrmPartitaIva>(owner);
}

void OpenCarta(QWidget *owner, const QString &)
{
    RunCheck<TfrmCarta>(owner);
}

void OpenIban(QWidget *owner, const QString &)
{
    RunCheck<TfrmIban>(owner);
}

} // namespace Checks
