#pragma once
#include <QByteArrayView>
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

// The cells of row as Windows-1252 bytes, for export columns 1..n in cells[1..n] (cells[0] is
// not written); they stay valid until the next call.
using RigaBytes = std::function<void(int row, QList<QByteArrayView> &cells)>;
// Reports fatti of totale rows written; false asks the writer to stop.
using Avanzamento = std::function<bool(qint64 fatti, qint64 totale)>;

// Markup characters of a cell text written as entities, so that a "<" or "&" typed by
// the user shows as itself instead of breaking the document.
QString Escape(const QString &text);

// Writes the whole document to out in blocks of bytes. Cell texts are trimmed and escaped.
// Throws std::runtime_error when a write fails.
void Scrivi(QIODevice &out, const QString &foglio, const QList<Colonna> &colonne, int righe, const Cella &cella);
// The same document from cells that are bytes already, written in blocks; false (the document
// left unfinished) when avanzamento asked to stop.
bool Scrivi(QIODevice &out, const QString &foglio, const QList<Colonna> &colonne, int righe, const RigaBytes &riga,
            const Avanzamento &avanzamento);

} // namespace FoglioExcel
