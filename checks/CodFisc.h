#pragma once
#include "ui/Forms.h"

// Controllo codice fiscale: a per-use dialog, created by its opener and destroyed when it closes.
class TfrmCodFisc : public TDialogWindow
{
    Q_OBJECT
public:
    explicit TfrmCodFisc(QWidget *owner = nullptr);
};
