#pragma once
#include "checks/CheckWindow.h"

// Controllo codice fiscale: a per-use dialog, created by its opener and destroyed when it closes.
class TfrmCodFisc : public TCheckWindow
{
    Q_OBJECT
public:
    explicit TfrmCodFisc(QWidget *owner = nullptr);

    void btnControllaClick() override;

    QLineEdit *txtCodFisc;
};
