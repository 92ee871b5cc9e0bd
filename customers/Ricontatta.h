#pragma once
#include "ui/Forms.h"

// Riepilogo clienti da ricontattare: a per-use dialog, created by its opener and destroyed when it closes.
class TfrmRicontatta : public TDialogWindow
{
    Q_OBJECT
public:
    explicit TfrmRicontatta(QWidget *owner = nullptr);
};
