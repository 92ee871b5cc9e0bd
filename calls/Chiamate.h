#pragma once
#include "archive/Archivio.h"
#include "archive/Contatto.h"
#include "archive/SchedaChiamata.h"
#include "ui/CardKit.h"
#include "ui/Forms.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class TCaratteriArchivio;
class TFormBehaviour;

// The call card: one call of Registro_Chiamate.pro shown, entered or changed.
// Long-lived, shown and hidden, turned into a blank card every time it is shown.
// The controls are the only copy of the call on screen; the call search and the customer
// search write into them through LoadRecord and ScriviContatto.
class TfrmChiamate : public TMainWindow
{
    Q_OBJECT
public:
    TfrmChiamate();

    // The twelve month names in calendar order, as the month list holds them.
    static const QStringList &Mesi();

    // Puts every field of the record, trimmed, into its control and sets lblPosizione
    // to position (1-based). Focus and hint bar stay as they are.
    void LoadRecord(const TSchedaChiamata &record, int position);
    // The card's record buffer with the text of every field refreshed from the controls:
    // DataRit from lblDataRit, OraRit rebuilt as hour ":" minutes.
    TSchedaChiamata RecordFromCard() const;

    // A blank card dated now, direction "In entrata", focus on the subject.
    void NuovaScheda();
    // The customer picked for this call: its six contact fields go into their boxes as stored.
    void ScriviContatto(const TContatto &contatto);

    // Toolbar and button handlers.
    void cmdNuovoClick();
    void cmdDuplicaClick();
    void cmdSalvaClick();
    void cmdTrovaClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdEsportaClick();
    void cmdRiepOggiClick();
    void cmdStatisticheClick();
    void cmdGuidaClick();
    void cmdEsciClick();
    void impRitiroClick();
    void impOraRitClick();
    void impClienteClick();
    void btnCodFiscClick();
    void btnEmailClick();

signals:
    // The card was closed: the launcher comes back.
    void Chiusa();
    // The customer search was asked for, to pick the customer of this call.
    void TrovaClienteRichiesto();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    TCardHints BuildWindow();
    void BuildBehaviour(const TCardHints &hints);
    // The control of a record field: an input box (QLineEdit or editable QComboBox), or
    // the hidden label that holds DataRit or OraRit.
    QWidget *Control(TSchedaChiamata::Field field) const { return m_controls[field]; }
    QComboBox *List(TSchedaChiamata::Field field) const;
    QLineEdit *Edit(TSchedaChiamata::Field field) const;
    QLabel *Holder(TSchedaChiamata::Field field) const;
    // The trimmed text of the control of a field.
    QString Trimmed(TSchedaChiamata::Field field) const;
    // The position in lblPosizione, or 0 for a new card.
    int Posizione() const { return m_navigator->Position(); }
    // Validates the card; false after showing why and moving the focus.
    bool CardIsComplete();

    TArchivio m_archivio;        // the card's own handle on the call register
    TSchedaChiamata m_buffer;    // the card's record buffer
    TFormBehaviour *m_behaviour = nullptr;
    TCaratteriArchivio *m_caratteri = nullptr;
    std::unique_ptr<TRecordNavigator> m_navigator;

    QWidget *m_controls[TSchedaChiamata::FieldCount] = {};
    QLabel *lblPosizione = nullptr;
    THintBar *panInfo = nullptr;
};
