#pragma once
#include "ui/Forms.h"

// Allega file: a per-use dialog, created by its opener and destroyed when it closes.
class TfrmAllegaCartella : public TDialogWindow
{
    Q_OBJECT
public:
    explicit TfrmAllegaCartella(QWidget *owner = nullptr);
};
