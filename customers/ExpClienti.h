#pragma once
#include "lists/GridExportDialog.h"

// Esporta archivio clienti in Microsoft Excel: the whole customer archive in a grid, one row
// per record in file order, exported to Contatti.xls. A per-use dialog, created by its opener
// and destroyed when it closes; it changes no data.
class TfrmExpClienti : public TGridExportDialog
{
    Q_OBJECT
public:
    explicit TfrmExpClienti(QWidget *owner = nullptr);

protected:
    void Fill() override;
};
