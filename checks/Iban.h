#pragma once
#include "ui/Forms.h"

// Controllo IBAN: a per-use dialog, created by its opener and destroyed when it closes.
class TfrmIban : public TDialogWindow
{
    Q_OBJECT
public:
    explicit TfrmIban(QWidget *owner = nullptr);
};
