#include "lists/GridExportDialog.h"
#include "ui/Theme.h"

#include "ui/Avanzamento.h"
#include "ui/Guida.h"
#include "lists/Esportazione.h"
#include "ui/FormBehaviour.h"
#include "ui/Widgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace {
constexpr QSize kDialogSize(1000, 640);

struct IconEntry {
    const char *name;
    const char *icon;
    void (TGridExportDialog::*handler)();
    const char *hint;
};

// The three icons of the top band, right to left from the window's edge.
const IconEntry kIcons[] = {
    {"cmdEsporta", ":/ui/images/cli_esporta.svg", &TGridExportDialog::cmdEsportaClick,
     "Esporta l'archivio in formato Microsoft Excel."},
    {"cmdGuida", ":/ui/images/guida.svg", &TGridExportDialog::cmdGuidaClick,
     "Visualizza la pagina della guida sensibile al contesto."},
    {"cmdEsci", ":/ui/images/esci.svg", &TGridExportDialog::cmdEsciClick, "Esci da questo ambiente di lavoro."},
};

const QString kInfoIniziale = QStringLiteral("Esportazione archivio in Microsoft Excel.");
} // namespace

TGridExportDialog::TGridExportDialog(QWidget *owner, const QString &name, const QString &caption,
                                     const GridExportSetup &setup)
    : TDialogWindow(owner, name, caption, kDialogSize), m_setup(setup)
{
    const TDialogFrame frame = BuildDialogFrame(this, QRect(10, 10, 980, 620), setup.titleIcon, setup.title, 560);
    panContainer = frame.panContainer;
    shpSfondo = frame.shpSfondo;
    auto *imgMano = new TPicture(QStringLiteral("imgMano"), QStringLiteral(":/ui/images/mano.svg"), shpSfondo);
    imgMano->setGeometry(760, 12, 40, 40);

    QList<HintEntry> hints;
    int x = 812;
    for (const IconEntry &icon : kIcons) {
        auto *b = new TImageButton(QLatin1String(icon.name), QString(), QLatin1String(icon.icon), shpSfondo);
        b->setGeometry(x, 8, 48, 48);
        x += 50;
        connect(b, &TImageButton::clicked, this, icon.handler);
        hints.append({b, QLatin1String(icon.hint)});
    }

    model = new TGridModel(setup.gridColumns, setup.archiveFile, setup.recordSize, setup.rowCells, this);
    grdRecords = new QTableView(panContainer);
    grdRecords->setObjectName(QStringLiteral("grdRecords"));
    grdRecords->viewport()->setObjectName(QStringLiteral("grdRecordsArea"));
    grdRecords->setGeometry(8, 80, 964, 482);
    grdRecords->setModel(model);
    grdRecords->setFont(Theme::LabelFont());
    grdRecords->verticalHeader()->hide();
    // Every row has the same height: the view then never measures rows one by one.
    grdRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdRecords->verticalHeader()->setDefaultSectionSize(21);
    grdRecords->horizontalHeader()->setHighlightSections(false);
    grdRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRecords->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    grdRecords->setWordWrap(false);
    for (int c = 0; c < setup.gridColumns.size(); ++c)
        grdRecords->setColumnWidth(c, setup.gridColumns[c].width);

    panInfo = BuildInfoPanel(panContainer, QRect(8, 572, 964, 38), kInfoIniziale, &shpInfo);

    m_behaviour = new TFormBehaviour(this);
    m_behaviour->SetHintBar(panInfo);
    m_behaviour->SetHints(hints);
    m_behaviour->SetHintClearers({this, panContainer, grdRecords, grdRecords->viewport(), shpInfo, shpSfondo});
}

void TGridExportDialog::FormShow()
{
    model->Clear();
    m_cancelled = false;
    {
        TAvanzamento progress(this, kTestoAvanzamentoGriglia, QStringLiteral("schede"));
        m_progress = &progress;
        try {
            Fill();
        } catch (const std::exception &) {
        }
        m_progress = nullptr;
    }
    model->Publish();
    if (m_cancelled)
        panInfo->setText(QStringLiteral("Lettura annullata: la griglia contiene le %1 schede lette fin qui.").arg(model->RowCount()));
}

bool TGridExportDialog::Progress(int done, int total)
{
    if (!m_progress || m_cancelled)
        return !m_cancelled;
    // Told about a hundred times over the whole archive.
    const int step = qBound(1, total / 100, 4096);
    if (done % step == 0 && !m_progress->Passo(done, total))
        m_cancelled = true;
    return !m_cancelled;
}

void TGridExportDialog::cmdEsportaClick()
{
    // The grid as it stands on screen: each row's record as the archive holds it, the typed
    // cells over it. A cell still being typed into counts with what it holds now.
    const QModelIndex current = grdRecords->currentIndex();
    if (QWidget *editor = grdRecords->indexWidget(current))
        grdRecords->itemDelegate()->setModelData(editor, model, current);
    // Each row as bytes: the record's cells as they lie, read anew, the typed ones encoded once;
    // the rows on screen then show the records as exported.
    model->Reread();
    QList<QByteArray> typed;
    FoglioExcel::Esporta(this, m_setup.fileName, m_setup.sheetName, m_setup.exportColumns, model->RowCount(),
                         [this, &typed](int row, QList<QByteArrayView> &cells) { model->RowBytes(row, cells, typed); });
}

void TGridExportDialog::cmdGuidaClick()
{
    OpenHelpTopic(this, m_setup.topic);
}

void TGridExportDialog::cmdEsciClick()
{
    close();
}
