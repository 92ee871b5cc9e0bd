#pragma once
#include "ui/Forms.h"

// Informazioni su Telvarno: a per-use dialog, created by its opener and destroyed when it closes.
class TfrmInfo : public TDialogWindow
{
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget *owner = nullptr);
};
