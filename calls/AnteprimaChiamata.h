#pragma once
#include "ui/Forms.h"

// Anteprima di stampa: a per-use dialog, created by its opener and destroyed when it closes.
class TfrmAnteprimaChiamata : public TDialogWindow
{
    Q_OBJECT
public:
    explicit TfrmAnteprimaChiamata(QWidget *owner = nullptr);
};
