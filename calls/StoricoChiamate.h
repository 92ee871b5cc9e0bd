#pragma once
#include "ui/Forms.h"

// Storico chiamate cliente: a per-use dialog, created by its opener and destroyed when it closes.
class TfrmStoricoChiamate : public TDialogWindow
{
    Q_OBJECT
public:
    explicit TfrmStoricoChiamate(QWidget *owner = nullptr);
};
