#include "checks/Launch.h"

#include "checks/Algorithms.h"
#include "checks/Carta.h"
#include "checks/CodFisc.h"
#include "checks/Iban.h"
#include "checks/PartitaIVA.h"
#include "ui/Dialogs.h"
#include "base/TextRules.h"

namespace {
// A fresh window owned by the card, holding the card's value trimmed; destroyed when
// the modal run ends.
template <typename Window>
void RunCheck(QWidget *owner, const QString &value)
{
    Dialogs::RunPerUse<Window>(owner, [&value](Window &window) { window.Load(TextRules::Trim(value)); });
}
} // namespace

namespace Checks {

void OpenCodFisc(QWidget *owner, const QString &value)
{
    const QString code = TextRules::Trim(value);
    // The tax code of a company is its VAT number: an all-digit value goes to that check.
    if (!code.isEmpty() && SoloCifre(code))
        RunCheck<TfrmPartitaIva>(owner, code);
    else
        RunCheck<TfrmCodFisc>(owner, code);
}

void OpenPartitaIva(QWidget *owner, const QString &value)
{
    RunCheck<TfrmPartitaIva>(owner, value);
}

void OpenCarta(QWidget *owner, const QString &value)
{
    RunCheck<TfrmCarta>(owner, value);
}

void OpenIban(QWidget *owner, const QString &value)
{
    RunCheck<TfrmIban>(owner, value);
}

} // namespace Checks
