#pragma once
#include "ui/Forms.h"

// Controllo partita IVA: a per-use dialog, created by its opener and destroyed when it closes.
class TfrmPartitaIva : public TDialogWindow
{
    Q_OBJECT
public:
    explicit TfrmPartitaIva(QWidget *owner = nullptr);
};
