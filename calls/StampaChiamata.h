#pragma once
#include "calls/CallPrintDialog.h"

// Stampa documento: a per-use dialog, created by its opener (the call card) and destroyed
// when it closes; "Stampa" prints the call card after the print dialog.
class TfrmStampaChiamata : public TCallPrintDialog
{
    Q_OBJECT
public:
    explicit TfrmStampaChiamata(QWidget *owner = nullptr);

protected:
    void Output(TReport &report) override;
};

namespace Reports {
void ChiamateAnteprima(QWidget *card);  // call card: the preview dialog
void ChiamateStampa(QWidget *card);     // call card: the printing dialog
} // namespace Reports
