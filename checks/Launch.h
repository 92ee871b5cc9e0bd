#pragma once
#include <QString>

class QWidget;

// The check windows as the cards open them: a fresh window owned by the card, filled
// with the value, shown modally and destroyed when it closes. Nothing goes back to the card.
namespace Checks {

// An all-digit value opens the VAT number check with it; any other value the tax code check.
void OpenCodFisc(QWidget *owner, const QString &value);
void OpenPartitaIva(QWidget *owner, const QString &value);
void OpenCarta(QWidget *owner, const QString &value);
void OpenIban(QWidget *owner, const QString &value);

} // namespace Checks
