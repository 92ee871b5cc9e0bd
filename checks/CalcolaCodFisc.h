#pragma once
#include "ui/Forms.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TComuneCompleter;

// Calcola codice fiscale: a per-use dialog that computes a person's tax code from surname,
// name, date and place of birth and sex. The opener hands over what its card holds (Load);
// "Applica" hands the code back by CodiceApplicato and closes the window.
class TfrmCalcolaCodFisc : public TDialogWindow
{
    Q_OBJECT
public:
    explicit TfrmCalcolaCodFisc(QWidget *owner = nullptr);

    // The card's "Cognome e nome" (split into the two boxes), date of birth, sex,
    // municipality or state of birth and its province, each as the card holds it.
    void Load(const QString &cliente, const QString &dataNasc, const QString &sesso, const QString &comuneNasc,
              const QString &provNasc);

    void btnCalcolaClick();
    void btnApplicaClick();
    void btnChiudiClick();

    QLabel *lblNominativo;
    QLineEdit *txtCognome;
    QLineEdit *txtNome;
    QLineEdit *txtDataNasc;
    QLineEdit *txtSesso;
    QLineEdit *txtComuneNasc;
    QLineEdit *txtProvNasc;
    QLineEdit *txtRisultato;
    QLabel *lblOmocodia;
    QPushButton *btnCalcola;
    QPushButton *btnApplica;
    QPushButton *btnChiudi;
    TComuneCompleter *sugComuneNasc;

signals:
    // The code computed, for the opener's tax code box.
    void CodiceApplicato(const QString &codice);

protected:
    void FormShow() override;

private:
    // The computed code no longer matches the data once one of them changes.
    void DatiCambiati();
    void Rifiuta(QWidget *box, const QString &message);

    // The cadastral code of the suggestion chosen, until the place or its province is retyped.
    QString m_codiceScelto;
};
