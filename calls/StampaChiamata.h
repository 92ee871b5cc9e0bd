#pragma once
#include "ui/Forms.h"

// Stampa documento: a per-use dialog, created by its opener and destroyed when it closes.
class TfrmStampaChiamata : public TDialogWindow
{
    Q_OBJECT
public:
    explicit TfrmStampaChiamata(QWidget *owner = nullptr);
};
