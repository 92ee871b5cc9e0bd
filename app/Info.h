#pragma once
#include "ui/LinkDialog.h"

// Informazioni su Telvarno: what the program is, and a link for writing to the maker.
// A per-use dialog, created by its opener and destroyed when it closes.
class TfrmInfo : public TLinkDialog
{
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget *owner = nullptr);

protected:
    QString LinkTarget() const override;
};
