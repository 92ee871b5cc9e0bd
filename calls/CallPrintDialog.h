#pragma once
#include "ui/Forms.h"

class TReport;

// The small dialog that stands before the call card's print and preview: a picture of
// the sheet, "Annulla" and the main button. The main button fills the dialog's own call
// card report from the call card that opened it, produces the output and closes.
class TCallPrintDialog : public TDialogWindow
{
    Q_OBJECT
public:
    TReport *Report() const { return m_repDocumento; }

    void btnStampaClick();
    void btnAnnullaClick();

protected:
    TCallPrintDialog(QWidget *owner, const QString &name, const QString &caption, const QString &buttonText);
    // Print or preview the prepared report.
    virtual void Output(TReport &report) = 0;

private:
    TReport *m_repDocumento;
};
