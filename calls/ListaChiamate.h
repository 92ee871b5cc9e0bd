#pragma once
#include "archive/RecordStore.h"
#include "archive/SchedaChiamata.h"
#include "lists/GridExportDialog.h"

#include <functional>

// The common design of the three call lists (today's calls, the whole register, one
// customer's history): a grid of 16 columns filled from Registro_Chiamate.pro with the
// calls a window selects, numbered 1, 2, 3 ... in file order, and its spreadsheet export.
class TListaChiamate : public TGridExportDialog
{
    Q_OBJECT
public:
    // Which calls a window lists.
    using Selection = std::function<bool(const TSchedaChiamata::View &)>;

    TListaChiamate(QWidget *owner, const QString &name, const QString &caption, const QString &fileName,
                   const QString &sheetName, HelpTopic topic, const QString &titleIcon, const QString &title);

protected:
    void Fill() override;
    // The selection, made when the window is shown (today's date, the card's tax code).
    virtual Selection MakeSelection() const = 0;
    // What a server may leave out before the selection (see TArchiveScan): none by default.
    virtual QList<TFieldFilter> ServerFilters() const { return {}; }
};
