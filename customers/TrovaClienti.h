#pragma once
#include "archive/Contatto.h"
#include "archive/SchedaCliente.h"
#include "lists/ListDialogs.h"

// A customer's line in the search and call-back lists: name, telephone, occupation and
// products in fixed columns (115 characters), then the last field whole.
QString RigaCliente(const TSchedaCliente::View &record, TSchedaCliente::Field last);
// The layout of those lines.
const TLineLayout &LayoutRigaCliente(TSchedaCliente::Field last);

// Finds customers with up to ten filters. In mode "clienti" a pick loads the whole customer
// into the customer card; in mode "chiamate" it copies six contact fields into the call card.
// The pick is handed to the opener by a signal, before the window closes.
class TfrmTrovaClienti : public TRecordSearch<TSchedaCliente>
{
    Q_OBJECT
public:
    explicit TfrmTrovaClienti(QWidget *owner = nullptr);

signals:
    void ClienteScelto(const TSchedaCliente &record, int position);   // mode "clienti"
    void ContattoScelto(const TContatto &contatto);                    // mode "chiamate"

protected:
    QString LineOf(const TSchedaCliente::View &record) const override;
    const TLineLayout *Layout() const override;
    void LoadPicked(const TSchedaCliente &record, int position) override;
};
