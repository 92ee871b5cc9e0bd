#pragma once
#include "checks/CheckWindow.h"

// Controllo carta di credito: a per-use dialog, created by its opener and destroyed when it closes.
// A number that passes the Luhn test is named by its card family.
class TfrmCarta : public TCheckWindow
{
    Q_OBJECT
public:
    explicit TfrmCarta(QWidget *owner = nullptr);

    void btnControllaClick() override;

    QLineEdit *txtNumero;
};
