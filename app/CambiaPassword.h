/*
 * Declares the password-change window and the Italian messages it shows. The boxes, the hidden
 * label and OK are public fields, so other windows can reach them directly. The messages are
 * inline constants, so every file that includes this header shares one definition of each.
 */
#pragma once
#include "ui/Forms.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The change of the access password, after giving the old one.
class TfrmCambiaPassword : public TFixedWindow
{
    Q_OBJECT
public:
    TfrmCambiaPassword();

    void cmdOKClick();
    void cmdEsciClick();

    QLineEdit *txtPasswordOld;
    QLineEdit *txtPasswordNew;
    QLineEdit *txtConferma;
    // Hidden label filled during OK with values read from the password file.
    QLabel *lblMemory;
    QPushButton *cmdOK;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void FieldsChange();
};

// The text for an old password that does not match the stored one.
inline const QString kMsgVecchiaErrata = QStringLiteral("Attenzione: vecchia password errata.");
inline const QString kMsgNonConfermata = QStringLiteral(
    "Attenzione: la nuova password non \u00E8 stata confermata correttamente. E' necessario reinserire entrambi i valori.");
inline const QString kMsgPasswordCambiata = QStringLiteral("Modifica della password completata con successo.");
inline const QString kMsgErroreModifica = QStringLiteral(
    "Attenzione: si \u00E8 verificato un errore durante la procedura di modifica della password. "
    "Si consiglia di reinstallare il software.");
inline const QString kMsgCaratteriNonAmmessi = QStringLiteral(
    "Attenzione: la nuova password contiene caratteri non ammessi. "
    "Usare soltanto lettere (anche accentate), cifre e i simboli comuni della tastiera.");
