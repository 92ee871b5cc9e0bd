#pragma once
#include "ui/Forms.h"

// Telvarno - Brendoli Software: a per-use dialog, created by its opener and destroyed when it closes.
class TfrmSplash : public TDialogWindow
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *owner = nullptr);
};
