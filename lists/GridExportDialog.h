#pragma once
#include "ui/GuidaArgomenti.h"
#include "archive/FoglioExcel.h"
#include "ui/Forms.h"
#include "lists/GridModel.h"

class QLabel;
class QTableView;
class TFormBehaviour;
class TShape;

// What an export window shows and writes: its grid's columns, the archive its rows come from
// and how a record makes a row, the file and sheet of the export, the help topic and the
// pictures of its top band.
struct GridExportSetup {
    QList<TGridModel::Column> gridColumns;   // column 0 is the running number, never exported
    QString archiveFile;
    int recordSize;
    TGridModel::RowCells rowCells;
    QString fileName;
    QString sheetName;
    QList<FoglioExcel::Colonna> exportColumns;   // export column k comes from grid column k
    HelpTopic topic;
    QString titleIcon;
    QString title;
};

// A window that lists records in a grid and exports the grid to a spreadsheet file:
// a top band with the title and the icons Esporta, Guida and Esci, the grid, and the hint bar.
// The grid is a view over a model of its own that reads the rows it shows, so a register of
// any size is shown at once.
class TGridExportDialog : public TDialogWindow
{
    Q_OBJECT
public:
    TGridExportDialog(QWidget *owner, const QString &name, const QString &caption, const GridExportSetup &setup);

    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick();

    QWidget *panContainer;
    TShape *shpSfondo;
    QTableView *grdRecords;
    TGridModel *model;
    TShape *shpInfo;
    QLabel *panInfo;

protected:
    // Fills the grid when the window is shown: Fill lists the records of the rows. A failure
    // while reading is not reported: the rows listed so far stay. A filling that lasts shows
    // its progress with Annulla; cancelled, the grid keeps the rows listed so far and the
    // hint bar says so.
    void FormShow() override;
    virtual void Fill() = 0;
    // Fill reports every record it reads (done of total); false once the user cancelled,
    // and Fill then stops.
    bool Progress(int done, int total);

    GridExportSetup m_setup;
    TFormBehaviour *m_behaviour;

private:
    class TAvanzamento *m_progress = nullptr;
    bool m_cancelled = false;
};

inline const QString kTestoAvanzamentoGriglia = QStringLiteral("Lettura delle schede in corso...");
