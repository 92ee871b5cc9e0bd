#pragma once
#include "ui/LinkDialog.h"

// Telvarno - Brendoli Software: the maker's credits and a link to the maker's web site.
// A per-use dialog, created by its opener and destroyed when it closes.
class TfrmSplash : public TLinkDialog
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *owner = nullptr);

protected:
    QString LinkTarget() const override;
};
