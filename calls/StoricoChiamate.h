#pragma once
#include "calls/ListaChiamate.h"

// Storico chiamate cliente: the calls whose tax code equals, letter case included, the one
// in the customer card's txtCodFisc, exported to Storico_Chiamate_Cliente.xls. A per-use
// dialog, created by the customer card and destroyed when it closes.
class TfrmStoricoChiamate : public TListaChiamate
{
    Q_OBJECT
public:
    explicit TfrmStoricoChiamate(QWidget *owner = nullptr);

protected:
    Selection MakeSelection() const override;
};
