#pragma once
#include "ui/Forms.h"

// Esporta archivio clienti in Microsoft Excel: a per-use dialog, created by its opener and destroyed when it closes.
class TfrmExpClienti : public TDialogWindow
{
    Q_OBJECT
public:
    explicit TfrmExpClienti(QWidget *owner = nullptr);
};
