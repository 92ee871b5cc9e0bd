#pragma once
#include "checks/CheckWindow.h"

// Controllo partita IVA: a per-use dialog, created by its opener and destroyed when it closes.
// A valid number names the VAT office that issued it.
class TfrmPartitaIva : public TCheckWindow
{
    Q_OBJECT
public:
    explicit TfrmPartitaIva(QWidget *owner = nullptr);

    void btnControllaClick() override;

    QLineEdit *txtPartitaIva;
};
