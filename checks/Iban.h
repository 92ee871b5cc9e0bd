#pragma once
#include "checks/CheckWindow.h"

// Controllo IBAN: a per-use dialog, created by its opener and destroyed when it closes.
class TfrmIban : public TCheckWindow
{
    Q_OBJECT
public:
    explicit TfrmIban(QWidget *owner = nullptr);

    void btnControllaClick() override;

    QLineEdit *txtIban;
};
