#pragma once
#include "checks/CheckWindow.h"

// The message for a tax code that is not 16 characters long.
inline const QString kMsgCodFiscLunghezza =
    QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");

// Controllo codice fiscale: a per-use dialog, created by its opener and destroyed when it closes.
class TfrmCodFisc : public TCheckWindow
{
    Q_OBJECT
public:
    explicit TfrmCodFisc(QWidget *owner = nullptr);

    void btnControllaClick() override;

    QLineEdit *txtCodFisc;
};
