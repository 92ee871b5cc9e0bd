#pragma once
#include "ui/Forms.h"

// Guida all'utilizzo del software: a per-use dialog, created by its opener and destroyed when it closes.
class TfrmGuida : public TDialogWindow
{
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget *owner = nullptr);
};
