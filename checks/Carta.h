#pragma once
#include "ui/Forms.h"

// Controllo carta di credito: a per-use dialog, created by its opener and destroyed when it closes.
class TfrmCarta : public TDialogWindow
{
    Q_OBJECT
public:
    explicit TfrmCarta(QWidget *owner = nullptr);
};
