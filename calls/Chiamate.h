#pragma once
#include "ui/Forms.h"

class TfrmAvvio;

// The card window: long-lived, shown and hidden, cleared every time it is shown.
class TfrmChiamate : public TMainWindow
{
    Q_OBJECT
public:
    TfrmChiamate();

protected:
    void FormShow() override;
    void FormClose() override;
};
