#pragma once
#include "calls/ListaChiamate.h"

// Storico chiamate cliente: the calls whose tax code equals, letter case included, the one
// the opener hands over (the customer card's tax code as it stands), exported to
// Storico_Chiamate_Cliente.xls. A per-use dialog, destroyed when it closes.
class TfrmStoricoChiamate : public TListaChiamate
{
    Q_OBJECT
public:
    explicit TfrmStoricoChiamate(QWidget *owner = nullptr);
    // The customer's tax code, trimmed by the window.
    void SetCodFisc(const QString &codFisc);

protected:
    Selection MakeSelection() const override;
    QList<TFieldFilter> ServerFilters() const override;

private:
    QString m_codFisc;
};
