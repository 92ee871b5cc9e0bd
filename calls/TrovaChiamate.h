#pragma once
#include "ui/Forms.h"

// Trova schede in registro chiamate: a per-use dialog, created by its opener and destroyed when it closes.
class TfrmTrovaChiamate : public TDialogWindow
{
    Q_OBJECT
public:
    explicit TfrmTrovaChiamate(QWidget *owner = nullptr);
};
