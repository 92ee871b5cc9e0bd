/*
 * Builds the grid shared by the call lists: a number column followed by one column per kColonne
 * entry, each row's cells read straight from the record's fields. Fill walks Registro_Chiamate.pro
 * once and hands the model the index in the file of each record the subclass's selection keeps.
 */
#include "calls/ListaChiamate.h"

#include "archive/Scan.h"

namespace {
using K = TSchedaChiamata;

struct ColonnaChiamata {
    const char *name;
    const char *header;
    int width;
    bool editable;
    K::Field field;
};

// This order is both the grid's column order and, through RowCells, the order of every row's
// cells, so an entry added here adds a column in both at once.
const ColonnaChiamata kColonne[] = {
    {"colDataRit", "Data chiamata", 150, false, K::DataRit},
    {"colOraRit", "Ora chiamata", 150, true, K::OraRit},
    {"colTipo", "Tipo chiamata", 150, false, K::Tipo},
    {"colOggetto", "Oggetto", 300, false, K::Oggetto},
    {"colEsito", "Esito", 250, false, K::Esito},
    {"colGrado", "Grado soddisfazione", 200, false, K::Grado},
    {"colDurata", "Durata", 180, false, K::Durata},
    {"colCliente", "Cognome e nome cliente", 250, false, K::Cliente},
    {"colCodFisc", "Codice fiscale", 180, false, K::CodFisc},
    {"colZona", "Zona di appartenenza", 250, false, K::Zona},
    {"colRecapito", "Tel. preferenziale", 200, false, K::Recapito},
    {"colTelCel", "Tel. cellulare", 220, true, K::TelCel},
    {"colEmail", "Indirizzo e-mail", 250, false, K::Email},
    {"colNote", "Note", 300, true, K::Note},
    {"colOperatore", "Operatore / Agente", 250, true, K::Operatore},
};

QList<TGridModel::Column> GridColumns()
{
    // Column 0 is the row number, so the data columns start at 1, as RowCells expects.
    QList<TGridModel::Column> columns{{QStringLiteral("colNum"), QStringLiteral("N."), 60, false}};
    for (const ColonnaChiamata &c : kColonne)
        columns.append({QLatin1String(c.name), QString::fromUtf8(c.header), c.width, c.editable});
    return columns;
}

void RowCells(const char *record, QList<QByteArrayView> &cells, QList<QByteArray> &)
{
    const K::View view(record);
    // Starts at 1 to skip the number column; cells must already hold one slot per grid column, 16
    // in all.
    int k = 1;
    for (const ColonnaChiamata &c : kColonne)
        cells[k++] = view.Bytes(c.field);
}
} // namespace

TListaChiamate::TListaChiamate(QWidget *owner, const QString &name, const QString &caption, const QString &fileName,
                               const QString &sheetName, HelpTopic topic, const QString &titleIcon, const QString &title)
    : TGridExportDialog(owner, name, caption,
                        GridExportSetup{GridColumns(), kFileChiamate, K::Size, RowCells, fileName, sheetName,
                                        FoglioExcel::ColonneChiamate(), topic, titleIcon, title})
{
}

void TListaChiamate::Fill()
{
    // The grid holds which calls it lists and reads the ones it shows.
    const Selection selected = MakeSelection();
    TScan<K> scan(kFileChiamate, ServerFilters());
    // Progress is asked before each record with the count done and the total; when it returns
    // false the fill stops, keeping the rows added so far.
    for (int done = 0; Progress(done, scan.Count()); ++done) {
        const auto record = scan.Next();
        // A missing record ends the fill early.
        if (!record)
            break;
        // The - 1 turns the scan's position after Next into the index of the record just read.
        if (selected(*record))
            model->AddRecord(scan.Position() - 1);
    }
}
