/*
 * Lays out the customer archive for the Excel export dialog: a fixed column table gives the grid
 * its columns, and a row function turns each raw record into cells. The base dialog receives both
 * through its setup, along with the archive file, the record size and the export's names. Fill
 * then opens the archive and asks the model for one row per record. Columns that show two fields
 * are built in scratch buffers that the row function reuses from row to row.
 */
#include "customers/ExpClienti.h"

#include "archive/Archivio.h"
#include "archive/SchedaCliente.h"

#include <optional>

namespace {
using C = TSchedaCliente;

// One grid column after the number: its name, header, width, whether it takes typing,
// and the fields it shows (two fields are joined by one space, each trimmed).
struct ColonnaCliente {
    const char *name;
    const char *header;
    int width;
    bool editable;
    C::Field field;
    std::optional<C::Field> second = {};
};

// The order here is the order of the grid columns after the number column, and entry k fills cell
// k+1 of a row. The two comune columns each show two fields, for example ComuneNasc followed by
// ProvNasc.
const ColonnaCliente kColonne[] = {
    {"colCliente", "Cognome e nome", 250, false, C::Cliente},
    {"colDataNasc", "Data di nascita", 120, false, C::DataNasc},
    {"colComuneNasc", "Comune / Stato estero di nascita", 250, false, C::ComuneNasc, C::ProvNasc},
    {"colRecapito", "Tel. preferenziale", 200, false, C::Recapito},
    {"colIndirizzoRes", "Indirizzo di residenza", 250, false, C::IndirizzoRes},
    {"colComuneRes", "Comune di residenza", 250, true, C::ComuneRes, C::ProvRes},
    {"colEstremi", "Modalità di pagamento", 250, false, C::Estremi},
    {"colTelCasa", "Tel. casa", 200, false, C::TelCasa},
    {"colTelUff", "Tel. ufficio", 200, false, C::TelUff},
    {"colTelCel", "Tel. cellulare", 200, false, C::TelCel},
    {"colFax", "PEC", 200, false, C::Fax},
    {"colEmail", "E-mail", 250, false, C::Email},
    {"colCodFisc", "Codice fiscale", 150, false, C::CodFisc},
    {"colPartitaIva", "Partita IVA", 150, true, C::PartitaIva},
    {"colCarta", "Carta di credito n.", 250, false, C::Carta},
    {"colScadeCarta", "Scadenza", 160, true, C::ScadeCarta},
    {"colIban", "IBAN", 250, true, C::Iban},
    {"colDocumento", "Estremi documento", 280, true, C::Documento},
    {"colOccupazione", "Occupazione", 250, true, C::Occupazione},
    {"colCivile", "Stato civile", 250, false, C::Civile},
    {"colTitoli", "Titoli e qualifiche", 280, true, C::Titoli},
    {"colProdotti", "Prodotti e servizi di interesse", 300, false, C::Prodotti},
    {"colZona", "Zona", 250, false, C::Zona},
    {"colQuestioni", "Questioni in sospeso", 300, true, C::Questioni},
    {"colNote", "Note", 350, true, C::Note},
};

QList<TGridModel::Column> GridColumns()
{
    // Column 0 is the record number. RowCells never writes cells[0], which is left to its caller.
    QList<TGridModel::Column> columns{{QStringLiteral("colNum"), QStringLiteral("N."), 60, false}};
    for (const ColonnaCliente &c : kColonne)
        columns.append({QLatin1String(c.name), QString::fromUtf8(c.header), c.width, c.editable});
    return columns;
}

// A customer's row: the fields as they lie, the two joined columns put together in scratch.
void RowCells(const char *record, QList<QByteArrayView> &cells, QList<QByteArray> &scratch)
{
    // Both cells and scratch must hold at least one slot more than kColonne has entries, since
    // slot k+1 is written for each column k.
    const C::View view(record);
    for (std::size_t k = 0; k < std::size(kColonne); ++k) {
        const ColonnaCliente &c = kColonne[k];
        QByteArrayView &cell = cells[qsizetype(k) + 1];
        cell = view.Bytes(c.field);
        if (c.second) {
            // The joined text lives in scratch slot k+1, which is reused and truncated for every
            // row, so the cell's view holds only until the next call rewrites that slot. For
            // example, comune "Roma" and province "RM" give "Roma RM".
            QByteArray &joined = scratch[qsizetype(k) + 1];
            joined.truncate(0);
            joined.append(cell).append(' ').append(view.Bytes(*c.second));
            cell = joined;
        }
    }
}
} // namespace

TfrmExpClienti::TfrmExpClienti(QWidget *owner)
    : TGridExportDialog(owner, QStringLiteral("frmExpClienti"), QStringLiteral(" Esporta archivio clienti in Microsoft Excel"),
                        GridExportSetup{GridColumns(), kFileClienti, C::Size, RowCells, QStringLiteral("Contatti.xls"),
                                        QStringLiteral("Riepilogo Contatti"),
                                        FoglioExcel::ColonneClienti(), HelpTopic::EsportazioneClienti,
                                        QStringLiteral(":/ui/images/cli_esporta.svg"),
                                        QStringLiteral("Esportazione archivio clienti")})
{
}

void TfrmExpClienti::Fill()
{
    // One row per record, in file order: the grid reads the records it shows.
    TArchivio archive;
    // Each record is C::Size bytes, and the number of records in kFileClienti is the count handed
    // to ListAll.
    archive.Open(kFileClienti, C::Size);
    model->ListAll(archive.Count());
}
