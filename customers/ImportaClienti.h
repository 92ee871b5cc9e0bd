#pragma once
#include "archive/SchedaCliente.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

// Customers brought in from a file: CSV as spreadsheet and address-book programs write it,
// or vCard 2.1, 3.0 and 4.0. The file is read into a table, its columns are matched to the
// card's fields, each row becomes a record as it will be stored, and the rows that are kept
// are appended to Contatti.pro in one go. Nothing here shows a window.
namespace ImportaClienti {

// Files above this size are refused before being read.
constexpr qint64 kDimensioneMassima = 100 * 1024 * 1024;

enum class Formato { Csv, VCard };

// The file as a table: one title per column and the rows under them, each with the number
// that names it in the report (the spreadsheet row for CSV, the header being row 1; the
// card's order for vCard).
struct Tabella {
    Formato formato = Formato::Csv;
    QString codifica;       // "UTF-8" or "Windows-1252"
    QChar separatore;       // CSV only
    QStringList titoli;
    QList<QStringList> righe;
    QList<int> numeri;
};

// Reads path into a table; false with an Italian message for the user when the file cannot
// be used (missing, unreadable, empty, binary, too large, neither CSV nor vCard, one column).
// progress, when given, is told how far the reading got and stops it by answering false
// (then false is returned with an empty message).
bool Leggi(const QString &path, Tabella *tabella, QString *errore,
           const std::function<bool(qint64, qint64)> &progress = {});
// The same from bytes already in memory.
bool LeggiDati(const QByteArray &bytes, Tabella *tabella, QString *errore,
               const std::function<bool(qint64, qint64)> &progress = {});

// Where a column goes: nowhere, into the surname or first name (joined into "Cognome e nome"
// as "surname first-name"), or into a field of the card.
enum Destinazione : int { Nessuna = -1, Cognome = -2, Nome = -3 };
// The destinations offered, in the order of the card, with their captions.
struct Scelta {
    int destinazione;
    QString didascalia;
};
const QList<Scelta> &Scelte();
QString Didascalia(int destinazione);
// The destination of a column from its title, Italian or English; Nessuna when unknown.
int DestinazioneDi(const QString &titolo);
// One destination per column, from the titles; a destination other than the notes is given
// to its first column only.
QList<int> Corrispondenze(const QStringList &titoli);

// One row of the file made into a record, with what the user must be told about it.
struct Riga {
    int numero = 0;
    TSchedaCliente scheda;
    enum Doppione { Unica, CodFiscInArchivio, CodFiscNelFile, NomeTelInArchivio, NomeTelNelFile };
    Doppione doppione = Unica;
    int rigaOriginale = 0;     // for the duplicates within the file: the earlier row
    QStringList tagliati;      // captions of the fields cut to their width
    QStringList caratteri;     // "caption: characters" that the archive stores as "?"
    QStringList errori;        // invalid tax code or VAT number
    bool vuota = false;        // nothing at all to store
};

// What the archive already holds, for the duplicate checks.
struct Esistenti {
    QSet<QByteArray> codici;   // tax codes, trimmed, in capitals
    QSet<QString> nomiTelefoni;
};
// Reads Contatti.pro of the program folder into esistenti (throws EArchivio); progress as for
// Leggi; false, esistenti unchanged, when stopped.
bool LeggiArchivio(Esistenti *esistenti, const std::function<bool(qint64, qint64)> &progress = {});

// The rows of the table as records, checked against the archive and against each other.
// progress as for Leggi; false when stopped.
bool Esamina(const Tabella &tabella, const QList<int> &corrispondenze, const Esistenti &archivio, QList<Riga> *righe,
             const std::function<bool(qint64, qint64)> &progress = {});
// The key under which a record counts as the same customer without a tax code.
QString ChiaveNomeTelefono(const TSchedaCliente::View &scheda);

// The rows that go in: all but the empty ones and, unless doppioni is true, the duplicates.
QList<int> DaImportare(const QList<Riga> &righe, bool doppioni);

// Appends the records of the rows at the given indexes to Contatti.pro in one go.
// Returns how many went in; on a failure part-way the archive holds whole records only
// and errore says why (EArchivio when nothing could be started).
int Scrivi(const QList<Riga> &righe, const QList<int> &indici, QString *errore);

// The report: imported, skipped as duplicates, cut, with errors, each with its row number.
// importate: the indexes that went in (fatta) or that are to go in (before the import).
QString Resoconto(const QString &file, const Tabella &tabella, const QList<Riga> &righe, const QList<int> &importate,
                  bool fatta);

} // namespace ImportaClienti
