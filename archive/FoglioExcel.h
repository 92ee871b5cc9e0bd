#pragma once
#include <QList>
#include <QString>
#include <functional>

class QIODevice;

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

} // namespace FoglioExcel
