#pragma once
#include "ui/ListDialogs.h"

// The customers to call back: every record whose flag is "Sì", with its pending issues.
// A pick loads the customer into the customer card.
class TfrmRicontatta : public TListDialog
{
    Q_OBJECT
public:
    explicit TfrmRicontatta(QWidget *owner = nullptr);

protected:
    QString LineOf(const QByteArray &record) const override;
    void LoadPicked(const QByteArray &record, int position) override;
    void FormShow() override;
};
