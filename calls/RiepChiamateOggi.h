#pragma once
#include "ui/Forms.h"

// Riepilogo chiamate di oggi: a per-use dialog, created by its opener and destroyed when it closes.
class TfrmRiepChiamateOggi : public TDialogWindow
{
    Q_OBJECT
public:
    explicit TfrmRiepChiamateOggi(QWidget *owner = nullptr);
};
