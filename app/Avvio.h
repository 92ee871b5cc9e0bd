#pragma once
#include "ui/Forms.h"

// The launcher: two tiles open the customer archive and the call register; small icons
// open the information, credits and help windows, the maker's site, or end the program.
class TfrmAvvio : public TMainWindow
{
    Q_OBJECT
public:
    TfrmAvvio();

    void imgApp01Click();
    void imgApp02Click();
    void imgInfoClick();
    void imgCopyrightClick();
    void imgGuidaClick();
    void imgSitoClick();
    void imgEsciClick();

protected:
    void FormShow() override;
    void FormClose() override;
};
