#pragma once
#include "calls/ListaChiamate.h"

// Riepilogo chiamate di oggi: the calls dated today (dd/mm/yyyy, as the call card stores
// them), exported to Chiamate_Odierne.xls. A per-use dialog, created by its opener and
// destroyed when it closes.
class TfrmRiepChiamateOggi : public TListaChiamate
{
    Q_OBJECT
public:
    explicit TfrmRiepChiamateOggi(QWidget *owner = nullptr);

protected:
    Selection MakeSelection() const override;
    QList<TFieldFilter> ServerFilters() const override;
};
