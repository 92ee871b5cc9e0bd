#pragma once
#include "archive/SchedaChiamata.h"
#include "lists/ListDialogs.h"

// A call's line in the call search: date, time, subject, customer and tax code in fixed
// columns (139 characters), then the preferred telephone whole.
QString RigaChiamata(const TSchedaChiamata::View &record);
// The layout of those lines.
const TLineLayout &LayoutRigaChiamata();

// Finds calls with up to ten filters, in file order; a pick loads the call into the call card.
class TfrmTrovaChiamate : public TRecordSearch<TSchedaChiamata>
{
    Q_OBJECT
public:
    explicit TfrmTrovaChiamate(QWidget *owner = nullptr);

signals:
    void ChiamataScelta(const TSchedaChiamata &record, int position);   // mode "chiamate"

protected:
    QString LineOf(const TSchedaChiamata::View &record) const override;
    const TLineLayout *Layout() const override;
    void LoadPicked(const TSchedaChiamata &record, int position) override;
};
