#pragma once
#include "archive/Archivio.h"
#include "archive/SchedaCliente.h"
#include "ui/CardKit.h"
#include "ui/Forms.h"

#include <QKeySequence>
#include <QList>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TCaratteriArchivio;
class TFormBehaviour;

// The customer card: long-lived, shown and hidden, cleared every time it is shown.
// Its controls are the only copy of the customer on screen; every action that touches
// Contatti.pro opens it, works and closes it again.
inline const QKeySequence kTastoImportaClienti{QStringLiteral("Ctrl+I")};

class TfrmClienti : public TMainWindow
{
    Q_OBJECT
public:
    // The 29 text fields of the record, in file order, have one input box each.
    static constexpr int kBoxCount = TSchedaClienteLayout::Note + 1;

    TfrmClienti();

    // The input box of a text field (a QLineEdit, or the editable QComboBox of a province).
    QWidget *Box(TSchedaCliente::Field field) const { return m_boxes[field]; }
    QString BoxText(TSchedaCliente::Field field) const;
    void SetBoxText(TSchedaCliente::Field field, const QString &text);

    // Puts a record on the card and makes it the card's record number `position` (1-based).
    // The check box changes only for "Sì" or "No"; focus, frames and hint bar are left alone.
    void LoadRecord(const TSchedaCliente &record, int position);
    // The card as a record: each text trimmed and cut to its field, the check box as "Sì"/"No".
    // The controls are not changed.
    TSchedaCliente RecordFromCard() const;
    // The card of a new customer: everything empty, no record number, focus on the name.
    void ClearCard();
    // The record number on the card, 0 for a new card.
    int Posizione() const;
    // The attachments on the card, as pairs of file name and description, slot by slot.
    static constexpr int kAllegati = 3;
    QStringList Allegati() const;
    void SetAllegati(const QStringList &values);

    // Record actions.
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdNuovoClick();
    void cmdDuplicaClick();
    void cmdSalvaClick();
    void cmdEsciClick();
    // The windows these open are added separately.
    void cmdFileClick();
    void cmdTrovaClick();
    void cmdRicontattaClick();
    void cmdEsportaClick();
    // Importazione clienti da file CSV o vCard (also Ctrl+I).
    void btnImportaClientiClick();
    void cmdStatisticheClick();
    void cmdGuidaClick();
    void btnProveClick();
    // Printing and checks, handed to their own windows.
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdPDFClick();
    void btnEmailClick();
    void btnCodFiscClick();
    // Birth data read from the tax code into the card; the tax code computed from them.
    void btnDatiCodFiscClick();
    void btnCalcolaCodFiscClick();
    void btnCartaClick();
    void btnPartitaIvaClick();
    void btnIbanClick();

signals:
    // The card was closed: the launcher comes back.
    void Chiusa();
    // Storico chiamate asked for the customer with this tax code (trimmed, not empty).
    void StoricoRichiesto(const QString &codFisc);

public:
    QComboBox *txtProvNasc = nullptr;
    QComboBox *txtProvRes = nullptr;
    QCheckBox *chkRicontatta = nullptr;
    QLabel *lblPosizione = nullptr;
    THintBar *panInfo = nullptr;
    // lblFile01, lblFile02, lblFile03, lblDesc01, lblDesc02, lblDesc03: the attachment fields.
    QList<QLabel *> lblAllegati;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    TCardHints BuildWindow();
    void BuildBehaviour(const TCardHints &hints);

    QWidget *m_boxes[kBoxCount] = {};
    TFormBehaviour *m_behaviour = nullptr;
    TCaratteriArchivio *m_caratteri = nullptr;
    std::unique_ptr<TRecordNavigator> m_navigator;
    TArchivio m_archivio;
    TSchedaCliente m_scheda;
};
