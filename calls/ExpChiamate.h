#pragma once
#include "ui/Forms.h"

// Esportazione registro chiamate in Excel: a per-use dialog, created by its opener and destroyed when it closes.
class TfrmExpChiamate : public TDialogWindow
{
    Q_OBJECT
public:
    explicit TfrmExpChiamate(QWidget *owner = nullptr);
};
