#pragma once
#include "ui/Forms.h"

class TfrmAvvio;

// The card window: long-lived, shown and hidden, cleared every time it is shown.
class TfrmClienti : public TMainWindow
{
    Q_OBJECT
public:
    TfrmClienti();

protected:
    void FormShow() override;
    void FormClose() override;
};
