#pragma once
#include "ui/Forms.h"

// Trova clienti in archivio: a per-use dialog, created by its opener and destroyed when it closes.
class TfrmTrovaClienti : public TDialogWindow
{
    Q_OBJECT
public:
    explicit TfrmTrovaClienti(QWidget *owner = nullptr);
};
