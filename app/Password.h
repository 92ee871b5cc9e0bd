#pragma once
#include "ui/Forms.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TFormBehaviour;

// The login window, the program's main window.
class TfrmPassword : public TFixedWindow
{
    Q_OBJECT
public:
    TfrmPassword();

    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();

    QLineEdit *txtPassword;
    QLabel *lblMemory;
    QPushButton *cmdOK;

protected:
    void FormShow() override;

private:
    void txtPasswordChange();
};

// The box texts of the two password windows.
inline const QString kMsgPasswordErrata = QStringLiteral("Attenzione: password errata.");
inline const QString kMsgErroreLettura = QStringLiteral(
    "Attenzione: si \u00E8 verificato un errore durante la procedura di lettura della password. "
    "Si consiglia di reinstallare il software.");
