// Moving an office: the copies between the folder's files and the server.
#include "archive/Trasferimento.h"

#include "archive/Archivio.h"
#include "archive/FileStore.h"
#include "archive/SchedaChiamata.h"
#include "archive/SchedaCliente.h"
#include "archive/ServerSql.h"
#include "base/SafeWrite.h"
#include "base/ShortText.h"

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <vector>

using namespace ServerSql;

namespace Archivio {

namespace {

// Holds one server connection for a copy: taken with Take under the settings' conninfo, and handed
// back to Give under the same key when the object goes.
class Connection
{
public:
    explicit Connection(const TImpostazioni &settings) : m_key(settings.Conninfo()), m_conn(Take(settings)) {}
    ~Connection()
    {
        // A transaction still open or failed is rolled back first. This is how every early return
        // of the copies below leaves the server as it was, before the connection is handed back.
        if (m_conn && PQtransactionStatus(m_conn) != PQTRANS_IDLE)
            PQclear(PQexec(m_conn, "ROLLBACK"));
        Give(m_key, m_conn);
    }
    PGconn *get() const { return m_conn; }

private:
    QString m_key;
    PGconn *m_conn;
};

// Ends a COPY without keeping anything of it.
void AbortCopy(PGconn *c, const char *why)
{
    // A non-null reason makes the server fail the COPY, so none of its rows is kept. The results
    // are then drained so the connection takes the next command.
    PQputCopyEnd(c, why);
    while (PGresult *r = PQgetResult(c))
        PQclear(r);
}

QString Failed(const QString &what, const QString &detail)
{
    // An empty detail gives what alone; otherwise the detail follows what after a blank line,
    // introduced by "Dettaglio: ".
    return detail.isEmpty() ? what : what + QStringLiteral("\r\n\r\nDettaglio: ") + detail;
}

} // namespace

// Everything runs in the one transaction begun here. The Connection's rollback undoes it on every
// return before COMMIT, so a failure or a cancel at any table keeps nothing on the server.
TEsito CopiaSulServer(const TImpostazioni &settings, const Progresso &progresso)
{
    TEsito esito;
    try {
        Connection conn(settings);
        PGconn *c = conn.get();
        QString error = Run(c, "BEGIN");
        QList<int> counts;
        qint64 total = 0;
        std::vector<std::unique_ptr<TFileStore>> files;
        // Both file stores are opened and counted before any server work. That gives the total for
        // the progress, and counts[k] fixes how many records of table k are copied.
        for (const TServerStore::Table &t : Tables()) {
            files.push_back(std::make_unique<TFileStore>(t.file, t.size));
            counts << files.back()->Count();
            total += counts.last();
        }
        PGresult *r = nullptr;
        // Each step runs only when the ones before it succeeded; the exclusive lock keeps other
        // writers out while the tables are checked and filled.
        if (error.isEmpty())
            error = Run(c, "LOCK TABLE contatti, registro_chiamate, telvarno_schema IN EXCLUSIVE MODE");
        if (error.isEmpty())
            error = Run(c, "SELECT (SELECT count(*) FROM contatti) + (SELECT count(*) FROM registro_chiamate), "
                           "(SELECT sum(valore) FROM telvarno_schema WHERE nome <> 'versione')", &r);
        if (!error.isEmpty()) {
            esito.messaggio = Failed(QStringLiteral("La copia sul server non \u00E8 riuscita."), error);
            return esito;
        }
        // Empty only when both tables hold no row and the counters other than 'versione' add up to
        // exactly "0"; any other text refuses the copy.
        const bool empty = QByteArray(PQgetvalue(r, 0, 0)) == "0" && QByteArray(PQgetvalue(r, 0, 1)) == "0";
        PQclear(r);
        if (!empty) {
            esito.messaggio = QStringLiteral("Il database del server contiene gi\u00E0 delle schede: la copia degli "
                                             "archivi si fa soltanto in un database vuoto. Nulla \u00E8 stato copiato.");
            return esito;
        }
        qint64 done = 0;
        for (qsizetype k = 0; k < Tables().size(); ++k) {
            const TServerStore::Table &t = Tables()[k];
            // Many rows: the indexes are made again once they are all in, far faster than
            // kept up row by row (all in the same transaction).
            QByteArray drop = "SET LOCAL maintenance_work_mem = '256MB';\n";
            for (int f : t.searched)
                drop += "DROP INDEX IF EXISTS " + IndexName(t, f) + ";\n";
            error = Run(c, drop.constData());
            if (!error.isEmpty()) {
                esito.messaggio = Failed(QStringLiteral("La copia sul server non \u00E8 riuscita."), error);
                return esito;
            }
            // COPY FROM STDIN takes the rows as tab-separated text lines; only a PGRES_COPY_IN
            // status means the server is waiting for them.
            PGresult *start = PQexec(c, ("COPY " + t.name + " (posizione, versione_riga, " + t.columns + ") FROM STDIN").constData());
            const bool copying = PQresultStatus(start) == PGRES_COPY_IN;
            error = copying ? QString() : QString::fromUtf8(PQresultErrorMessage(start)).trimmed();
            PQclear(start);
            if (!copying) {
                esito.messaggio = Failed(QStringLiteral("La copia sul server non \u00E8 riuscita."), error);
                return esito;
            }
            // Records per block, about a megabyte of them and at least one: a record size of 1000
            // gives 1048576 / 1000 = 1048 records.
            const int perBlock = qMax(1, (1 << 20) / t.size);
            QByteArray block(qsizetype(perBlock) * t.size, '\0');
            int position = 0;
            while (position < counts[k]) {
                // A read that returns nothing before counts[k] records are read would leave the
                // table short, so it throws instead.
                const int n = files[k]->Read(position, block.data(), qMin(perBlock, counts[k] - position), nullptr);
                if (n <= 0)
                    throw EArchivio(QStringLiteral("read beyond the end of the archive"));
                QByteArray data;
                for (int i = 0; i < n; ++i) {
                    const char *record = block.constData() + qsizetype(i) * t.size;
                    // Each line starts with the 1-based position and the row version 1, followed
                    // by the field columns in the order of t.columns.
                    data += QByteArray::number(position + i + 1) + "\t1";
                    for (const FieldDef &d : t.fields) {
                        // The first byte of a field is its length, clamped to the field's width: a
                        // length byte of 40 in a 30-wide field reads 30 characters.
                        const int length = std::min(int(static_cast<unsigned char>(record[d.offset])), d.width);
                        const QString text = ShortText::FromWin1252(record + d.offset + 1, length);
                        // A NUL character cannot be kept in the server's text, so it aborts the
                        // whole COPY; the message names the record's position, the file and the
                        // field.
                        if (text.contains(QChar(0))) {
                            AbortCopy(c, "carattere nullo");
                            esito.messaggio = QStringLiteral("La scheda %1 di %2 contiene nel campo %3 un carattere nullo, "
                                                             "che il server non pu\u00F2 conservare. Nulla \u00E8 stato copiato.")
                                                  .arg(position + i + 1)
                                                  .arg(t.file, QString::fromLatin1(d.name));
                            return esito;
                        }
                        data += '\t';
                        AppendCopyText(data, text.toUtf8());
                    }
                    data += '\n';
                }
                // A failed send ends the loop early; the end of the COPY and the count check below
                // then decide the outcome.
                if (PQputCopyData(c, data.constData(), int(data.size())) != 1)
                    break;
                position += n;
                done += n;
                // progresso is given the records done over both archives against the total of
                // both. False aborts the COPY, and the return lets the Connection roll back.
                if (progresso && !progresso(done, total)) {
                    AbortCopy(c, "annullata");
                    esito.messaggio = QStringLiteral("Copia annullata: nulla \u00E8 stato copiato sul server.");
                    return esito;
                }
            }
            // Ending with a null reason keeps the COPY's rows in the transaction. The first result
            // tells whether the server took them, and any results after it are drained.
            PQputCopyEnd(c, nullptr);
            PGresult *end = PQgetResult(c);
            const bool ok = PQresultStatus(end) == PGRES_COMMAND_OK;
            error = ok ? QString() : QString::fromUtf8(PQresultErrorMessage(end)).trimmed();
            PQclear(end);
            while (PGresult *rest = PQgetResult(c))
                PQclear(rest);
            if (!ok) {
                esito.messaggio = Failed(QStringLiteral("La copia di %1 sul server non \u00E8 riuscita: nulla \u00E8 stato copiato.").arg(t.file), error);
                return esito;
            }
            // Recreates the indexes dropped above, then sets this table's counter to the number of
            // records copied, which is the last position used.
            error = Run(c, IndexSql(t).constData());
            if (error.isEmpty())
                error = Run(c, ("UPDATE telvarno_schema SET valore = " + QByteArray::number(counts[k]) + " WHERE nome = '" + t.name + "'").constData());
            if (error.isEmpty())
                error = Run(c, ("SELECT count(*), coalesce(max(posizione), 0) FROM " + t.name).constData(), &r);
            if (!error.isEmpty()) {
                esito.messaggio = Failed(QStringLiteral("La copia sul server non \u00E8 riuscita."), error);
                return esito;
            }
            const int rows = QByteArray(PQgetvalue(r, 0, 0)).toInt();
            const int last = QByteArray(PQgetvalue(r, 0, 1)).toInt();
            PQclear(r);
            // With the position as the key, a row count and a highest position both equal to
            // counts[k] mean positions 1 to counts[k] are all there; for example, 3 rows with a
            // maximum of 3 must be 1, 2 and 3.
            if (rows != counts[k] || last != counts[k]) {
                esito.messaggio = QStringLiteral("La copia di %1 non torna: %2 schede nel file, %3 sul server. Nulla "
                                                 "\u00E8 stato copiato.").arg(t.file).arg(counts[k]).arg(rows);
                return esito;
            }
        }
        // Only this COMMIT makes both tables visible on the server, and it makes them visible
        // together.
        error = Run(c, "COMMIT");
        if (!error.isEmpty()) {
            esito.messaggio = Failed(QStringLiteral("La copia sul server non \u00E8 riuscita: nulla \u00E8 stato copiato."), error);
            return esito;
        }
        // The statistics are refreshed after the commit; their results are not checked, because
        // the data is already in.
        Run(c, "ANALYZE contatti");
        Run(c, "ANALYZE registro_chiamate");
        esito.riuscito = true;
        // Tables() lists the clients' archive first and the calls' archive second.
        esito.clienti = counts[0];
        esito.chiamate = counts[1];
        esito.messaggio = QStringLiteral("Copia riuscita: %1 clienti e %2 chiamate sono ora sul server %3.")
                              .arg(esito.clienti)
                              .arg(esito.chiamate)
                              .arg(settings.Server());
    } catch (const EArchivioServer &e) {
        // Server errors carry their own message; any other standard exception is reported with its
        // text as the detail.
        esito.messaggio = e.Messaggio();
    } catch (const std::exception &e) {
        esito.messaggio = Failed(QStringLiteral("La copia sul server non \u00E8 riuscita: nulla \u00E8 stato copiato."),
                                 QString::fromUtf8(e.what()));
    }
    return esito;
}

// Checks the folder before connecting and reads both archives from one read-only snapshot. The
// files are put in place only after both have been read and counted.
TEsito CopiaDalServer(const TImpostazioni &settings, const QString &folder, const Progresso &progresso)
{
    TEsito esito;
    try {
        const QDir dir(folder);
        if (!dir.exists()) {
            esito.messaggio = QStringLiteral("La cartella %1 non esiste.").arg(folder);
            return esito;
        }
        for (const TServerStore::Table &t : Tables()) {
            const QFileInfo existing(dir.filePath(t.file));
            // An existing file of zero bytes counts as empty and may be replaced; one that holds
            // records refuses the whole copy before anything is written.
            if (existing.exists() && existing.size() > 0) {
                esito.messaggio = QStringLiteral("Nella cartella %1 c'\u00E8 gi\u00E0 un archivio %2 con delle schede: "
                                                 "scegliere una cartella senza archivi. Nulla \u00E8 stato scritto.")
                                      .arg(QDir::toNativeSeparators(folder), t.file);
                return esito;
            }
        }
        // The connection is made only after the folder passes the checks above.
        Connection conn(settings);
        PGconn *c = conn.get();
        // One snapshot for both archives: what is written is the server at one moment.
        QString error = Run(c, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
        QList<int> counts;
        qint64 total = 0;
        PGresult *r = nullptr;
        for (const TServerStore::Table &t : Tables()) {
            if (error.isEmpty())
                error = Run(c, ("SELECT valore FROM telvarno_schema WHERE nome = '" + t.name + "'").constData(), &r);
            if (!error.isEmpty())
                break;
            counts << (PQntuples(r) == 1 ? QByteArray(PQgetvalue(r, 0, 0)).toInt() : 0);
            total += counts.last();
            PQclear(r);
        }
        if (!error.isEmpty()) {
            esito.messaggio = Failed(QStringLiteral("La copia dal server non \u00E8 riuscita."), error);
            return esito;
        }
        // One TSafeWrite per table, each kept open until both tables are read; any earlier return
        // leaves them all uncommitted.
        std::vector<std::unique_ptr<TSafeWrite>> outputs;
        qint64 done = 0;
        for (qsizetype k = 0; k < Tables().size(); ++k) {
            const TServerStore::Table &t = Tables()[k];
            outputs.push_back(std::make_unique<TSafeWrite>(dir.filePath(t.file)));
            if (!outputs.back()->Open()) {
                esito.messaggio = QStringLiteral("Impossibile scrivere %1 nella cartella %2.").arg(t.file, QDir::toNativeSeparators(folder));
                return esito;
            }
            // The cursor is bounded by the counted positions and ordered by position, so the loop
            // can check that the positions run 1, 2, 3 without a gap.
            error = Run(c, ("DECLARE copia NO SCROLL CURSOR FOR SELECT posizione, " + t.columns + " FROM " + t.name
                            + " WHERE posizione <= " + QByteArray::number(counts[k]) + " ORDER BY posizione").constData());
            int expected = 1;
            while (error.isEmpty()) {
                // Rows come 2000 at a time, so only one batch of records is held in memory.
                error = Run(c, "FETCH 2000 FROM copia", &r);
                if (!error.isEmpty())
                    break;
                const int n = PQntuples(r);
                if (n == 0) {
                    PQclear(r);
                    break;
                }
                QByteArray bytes(qsizetype(n) * t.size, '\0');
                for (int i = 0; i < n; ++i, ++expected) {
                    // A position other than the next one expected means a missing record: rows 1,
                    // 2 and 4 stop at expected 3.
                    if (QByteArray(PQgetvalue(r, i, 0)).toInt() != expected) {
                        PQclear(r);
                        esito.messaggio = QStringLiteral("Nella tabella %1 manca la scheda %2: nulla \u00E8 stato scritto.")
                                              .arg(QString::fromUtf8(t.name)).arg(expected);
                        return esito;
                    }
                    // Column 0 is the position, so the fields are decoded from column 1 into this
                    // record's t.size bytes.
                    DecodeRow(t, r, i, 1, bytes.data() + qsizetype(i) * t.size);
                }
                PQclear(r);
                // A failed write ends the loop; TSafeWrite remembers the failure, so its Commit
                // below reports it.
                if (!outputs.back()->Write(bytes))
                    break;
                done += n;
                if (progresso && !progresso(done, total)) {
                    esito.messaggio = QStringLiteral("Copia annullata: nulla \u00E8 stato scritto.");
                    return esito;
                }
            }
            if (error.isEmpty())
                error = Run(c, "CLOSE copia");
            if (!error.isEmpty()) {
                esito.messaggio = Failed(QStringLiteral("La copia dal server non \u00E8 riuscita: nulla \u00E8 stato scritto."), error);
                return esito;
            }
            // expected ends one past the last position read, so expected - 1 is the number of
            // records read.
            if (expected - 1 != counts[k]) {
                esito.messaggio = QStringLiteral("La copia di %1 non torna: %2 schede attese, %3 lette. Nulla \u00E8 stato scritto.")
                                      .arg(t.file).arg(counts[k]).arg(expected - 1);
                return esito;
            }
        }
        // Ends the read-only snapshot; the files are committed only after this.
        Run(c, "COMMIT");
        for (qsizetype k = 0; k < qsizetype(outputs.size()); ++k)
            if (!outputs[k]->Commit()) {
                esito.messaggio = QStringLiteral("Impossibile scrivere %1 nella cartella %2.").arg(Tables()[k].file, QDir::toNativeSeparators(folder));
                return esito;
            }
        // The files as written hold what was counted.
        for (qsizetype k = 0; k < Tables().size(); ++k)
            if (QFileInfo(dir.filePath(Tables()[k].file)).size() != qint64(counts[k]) * Tables()[k].size) {
                // The expected length is the count times the record size: 500 records of 1000
                // bytes make 500000 bytes.
                esito.messaggio = QStringLiteral("Il file %1 scritto non ha la lunghezza attesa.").arg(Tables()[k].file);
                return esito;
            }
        esito.riuscito = true;
        esito.clienti = counts[0];
        esito.chiamate = counts[1];
        esito.messaggio = QStringLiteral("Copia riuscita: %1 clienti e %2 chiamate scritti in %3 e %4 nella cartella %5.")
                              .arg(esito.clienti)
                              .arg(esito.chiamate)
                              .arg(kFileClienti, kFileChiamate, QDir::toNativeSeparators(folder));
    } catch (const EArchivioServer &e) {
        esito.messaggio = e.Messaggio();
    } catch (const std::exception &e) {
        esito.messaggio = Failed(QStringLiteral("La copia dal server non \u00E8 riuscita: nulla \u00E8 stato scritto."),
                                 QString::fromUtf8(e.what()));
    }
    return esito;
}

} // namespace Archivio
