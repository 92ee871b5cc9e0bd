#pragma once
#include "archive/SchedaCliente.h"
#include "lists/ListDialogs.h"

// The customers to call back: every record whose flag is "Sì", with its pending issues.
// A pick loads the customer into the customer card.
class TfrmRicontatta : public TRecordList<TSchedaCliente>
{
    Q_OBJECT
public:
    explicit TfrmRicontatta(QWidget *owner = nullptr);

signals:
    void ClienteScelto(const TSchedaCliente &record, int position);

protected:
    QString LineOf(const TSchedaCliente::View &record) const override;
    const TLineLayout *Layout() const override;
    void LoadPicked(const TSchedaCliente &record, int position) override;
    void FormShow() override;
};
