#pragma once
#include "calls/ListaChiamate.h"

// Esportazione registro chiamate in Excel: every call with a date, exported to
// Registro_Chiamate.xls. A per-use dialog, created by its opener and destroyed when it closes.
class TfrmExpChiamate : public TListaChiamate
{
    Q_OBJECT
public:
    explicit TfrmExpChiamate(QWidget *owner = nullptr);

protected:
    Selection MakeSelection() const override;
};
