#pragma once
#include <QList>
#include <QString>
#include <functional>

class QIODevice;
class QWidget;

// The spreadsheet export: an HTML page with the Office and Excel namespaces that spreadsheet
// programs open as one worksheet, written in Windows-1252 to a .xls file of the program folder.
namespace FoglioExcel {

// One exported column: its title in the header row and the width written there.
struct Colonna {
    QString titolo;
    int larghezza;
};

// The 25 customer columns and the 15 call columns of the export files.
const QList<Colonna> &ColonneClienti();
const QList<Colonna> &ColonneChiamate();

// The text of cell (row, k) for export column k (1-based, as the grid's column k).
using Cella = std::function<QString(int row, int column)>;

// Markup characters of a cell text written as entities, so that a "<" or "&" typed by
// the user shows as itself instead of breaking the document.
QString Escape(const QString &text);

// Writes the whole document to out, piece by piece, each piece flushed as it is formed.
// Cell texts are trimmed and escaped. Throws std::runtime_error when a write fails.
void Scrivi(QIODevice &out, const QString &foglio, const QList<Colonna> &colonne, int righe, const Cella &cella);

// The export procedure of the four export windows: asks first, writes fileName in the
// program folder (replacing it only once the new file is complete), tells the user about a
// failure, and on request hands the written file to the desktop.
void Esporta(QWidget *parent, const QString &fileName, const QString &foglio, const QList<Colonna> &colonne,
             int righe, const Cella &cella);

inline const QString kDomandaEsporta = QStringLiteral(
    "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di schede presenti in "
    "archivio.\r\n\r\nSi vuole esportare i dati adesso?");
inline const QString kDomandaApri = QStringLiteral(
    "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
inline const QString kMsgErroreEsportazione = QStringLiteral(
    "Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il file di Excel non sia già aperto.");

} // namespace FoglioExcel
