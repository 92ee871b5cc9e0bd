#pragma once
#include "calls/CallPrintDialog.h"

// Anteprima di stampa: a per-use dialog, created by its opener (the call card) and
// destroyed when it closes; "Mostra anteprima" shows the call card in the preview window.
class TfrmAnteprimaChiamata : public TCallPrintDialog
{
    Q_OBJECT
public:
    explicit TfrmAnteprimaChiamata(QWidget *owner = nullptr);

protected:
    void Output(TReport &report) override;
};
