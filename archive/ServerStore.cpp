/*
 * Keeps the archives' records in PostgreSQL tables, one row per record, keyed by its 1-based
 * position and carrying a row version that each rewrite raises. A counter row per table in
 * telvarno_schema gives the record count and hands out positions to appends. Connections come from
 * a pool keyed by conninfo: Take reuses an idle one or connects and checks the schema, and Give
 * takes it back. A TServerStore holds one connection from construction to destruction, and most of
 * its statements go through Exec, which turns failures into EArchivioServer. Read, ReadMatching
 * and Rewrite turn rows back into record bytes with DecodeRow.
 */
#include "archive/ServerStore.h"
#include "archive/ServerSql.h"

#include "archive/Archivio.h"
#include "archive/SchedaChiamata.h"
#include "archive/SchedaCliente.h"
#include "base/ShortText.h"

#include <libpq-fe.h>

#include <QHash>

#include <algorithm>
#include <QStringList>
#include <cstring>
#include <map>
#include <mutex>
#include <span>


namespace ServerSql {

using C = TSchedaCliente;
using K = TSchedaChiamata;

// PostgreSQL folds unquoted identifiers to lower case, so the lower-cased field name is both what
// the statements write and what information_schema reports, e.g. OraRit becomes orarit.
QByteArray ColumnName(const FieldDef &d)
{
    return QByteArray(d.name).toLower();
}

// The column list keeps field order, and DecodeRow depends on that order when it reads field f
// from column firstColumn + f.
QByteArray ColumnsOf(std::span<const FieldDef> fields)
{
    QList<QByteArray> names;
    for (const FieldDef &d : fields)
        names << ColumnName(d);
    return names.join(", ");
}

// Built once, on first use. TableOf hands out pointers into this list, which stay valid for the
// rest of the program. The searched lists choose which fields get a trigram index in IndexSql.
const QList<TServerStore::Table> &Tables()
{
    static const QList<TServerStore::Table> tables = [] {
        QList<TServerStore::Table> out;
        out << TServerStore::Table{kFileClienti, "contatti", std::span<const FieldDef>(TSchedaClienteLayout::Fields),
                                   C::Size,
                                   {C::Cliente, C::ComuneRes, C::PartitaIva, C::CodFisc, C::Documento, C::Occupazione,
                                    C::Prodotti, C::Zona, C::Questioni, C::Note},
                                   {}};
        out << TServerStore::Table{kFileChiamate, "registro_chiamate",
                                   std::span<const FieldDef>(TSchedaChiamataLayout::Fields), K::Size,
                                   {K::DataRit, K::MeseRit, K::Tipo, K::Oggetto, K::Esito, K::Operatore, K::Cliente,
                                    K::CodFisc, K::Zona, K::Note},
                                   {}};
        for (auto &t : out)
            t.columns = ColumnsOf(t.fields);
        return out;
    }();
    return tables;
}

// The searches' folding, on the server: the ASCII capitals to lower case, nothing else.
QByteArray Folded(const QByteArray &column)
{
    // An expression index serves only a query that repeats the same expression, so IndexSql and
    // ReadMatching both build it here.
    return "translate(" + column + ", 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz')";
}

QString Detail(PGconn *conn)
{
    return QString::fromUtf8(PQerrorMessage(conn)).trimmed();
}

// Windows-1252 as the record file holds it, the five undefined bytes included (they are read
// as the control characters of the same value, and written back as those bytes).
QByteArray Encode(const QString &text)
{
    // The repair runs only when the output holds a '?'. It pairs the i-th code point with the i-th
    // byte and puts each of the five code points back as the byte of the same value.
    QByteArray out = ShortText::ToWin1252(text);
    if (out.contains('?')) {
        const QList<uint> points = text.toUcs4();
        for (qsizetype i = 0; i < points.size() && i < out.size(); ++i)
            if (points[i] == 0x81 || points[i] == 0x8D || points[i] == 0x8F || points[i] == 0x90 || points[i] == 0x9D)
                out[i] = char(points[i]);
    }
    return out;
}

// The record of a row of the table, its texts from column firstColumn on.
void DecodeRow(const TServerStore::Table &t, PGresult *result, int row, int firstColumn, char *out)
{
    // Zeroing first leaves every byte after a field's text at zero, so a decoded record has the
    // same bytes whatever the buffer held before.
    std::memset(out, 0, size_t(t.size));
    for (qsizetype f = 0; f < qsizetype(t.fields.size()); ++f) {
        const FieldDef &d = t.fields[f];
        const int column = firstColumn + int(f);
        const char *value = PQgetvalue(result, row, column);
        const int size = PQgetlength(result, row, column);
        // Plain ASCII (most texts) is the same bytes in both encodings.
        if (std::all_of(value, value + size, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            // A value longer than the field is cut to its width. The length byte goes at the
            // field's offset and the text right after it.
            const int length = std::min(size, d.width);
            out[d.offset] = char(length);
            std::memcpy(out + d.offset + 1, value, size_t(length));
            continue;
        }
        // Other texts go through Encode, and the width is applied to the resulting Windows-1252
        // bytes, not to the UTF-8 ones.
        const QByteArray bytes = Encode(QString::fromUtf8(value, size));
        const int length = std::min(int(bytes.size()), d.width);
        out[d.offset] = char(length);
        std::memcpy(out + d.offset + 1, bytes.constData(), size_t(length));
    }
}

// COPY's text format: backslash, tab, newline and carriage return escaped.
void AppendCopyText(QByteArray &line, const QByteArray &utf8)
{
    // Each byte is copied as it is unless it is one of the four. For example, a tab inside a note
    // becomes backslash t, so it cannot be taken for the column separator.
    for (char c : utf8) {
        switch (c) {
        case '\\': line += "\\\\"; break;
        case '\t': line += "\\t"; break;
        case '\n': line += "\\n"; break;
        case '\r': line += "\\r"; break;
        default: line += c;
        }
    }
}

// The idle connections of one conninfo. g_pools is keyed by that string and guarded by
// g_poolsMutex.
struct Pool {
    QList<PGconn *> idle;
};
std::map<QString, Pool> g_pools;
// The windows use the store from one thread; the tests also from others.
std::mutex g_poolsMutex;

// The message for a connection lost in the middle of an operation, shared by Exec and AppendMany.
QString LostMessage(const QString &server)
{
    return QStringLiteral("La connessione con il server PostgreSQL %1 si \u00E8 interrotta: l'operazione non \u00E8 stata "
                          "completata e nessuna scheda \u00E8 stata scritta a met\u00E0. Riprovare quando il server "
                          "\u00E8 di nuovo raggiungibile.").arg(server);
}

// A new connection, or the Italian message that tells what failed.
PGconn *Connect(const Archivio::TImpostazioni &settings, QString *error)
{
    // The connection is tried first. Only on failure is the server pinged, to tell an unknown host
    // or an unreachable or rejecting server from a wrong database or login, and libpq's own text
    // follows each message.
    const QByteArray conninfo = settings.Conninfo().toUtf8();
    const QString server = settings.Server();
    PGconn *conn = PQconnectdb(conninfo.constData());
    if (PQstatus(conn) == CONNECTION_OK)
        return conn;
    const QString detail = Detail(conn);
    PQfinish(conn);
    // A server that did not answer in time is not asked again (that would be as long again).
    const bool timedOut = detail.contains(QLatin1String("timeout expired"));
    const PGPing ping = timedOut ? PQPING_NO_RESPONSE : PQping(conninfo.constData());
    if (detail.contains(QLatin1String("could not translate host name"))) {
        *error = QStringLiteral("Il nome del server PostgreSQL %1 non \u00E8 conosciuto da questa postazione: "
                                "controllare Host in %2.").arg(settings.host, Archivio::kFileImpostazioni);
    } else if (ping == PQPING_NO_RESPONSE) {
        *error = QStringLiteral("Il server PostgreSQL %1 non risponde: controllare che sia avviato e raggiungibile "
                                "da questa postazione (Host e Porta in %2).").arg(server, Archivio::kFileImpostazioni);
    } else if (ping == PQPING_REJECT) {
        *error = QStringLiteral("Il server PostgreSQL %1 non accetta collegamenti in questo momento (in avvio o in "
                                "arresto).").arg(server);
    } else if (ping == PQPING_NO_ATTEMPT) {
        *error = QStringLiteral("Le impostazioni del server in %1 non sono valide.").arg(Archivio::kFileImpostazioni);
    } else if (detail.contains(QLatin1String("does not exist")) && detail.contains(QLatin1String("database"))) {
        *error = QStringLiteral("Il database %1 non esiste sul server PostgreSQL %2.").arg(settings.database, server);
    } else if (detail.contains(QLatin1String("authentication")) || detail.contains(QLatin1String("password"))
               || detail.contains(QLatin1String("role")) || detail.contains(QLatin1String("pg_hba.conf"))) {
        *error = QStringLiteral("Il server PostgreSQL %1 ha rifiutato l'accesso dell'utente %2: controllare Utente e "
                                "Password in %3.").arg(server, settings.utente.isEmpty() ? QStringLiteral("predefinito") : settings.utente,
                                                       Archivio::kFileImpostazioni);
    } else {
        *error = QStringLiteral("Impossibile collegarsi al server PostgreSQL %1.").arg(server);
    }
    *error += QStringLiteral("\r\n\r\nDettaglio: ") + detail;
    return nullptr;
}

// Runs sql without parameters; the error text, or empty.
QString Run(PGconn *conn, const char *sql, PGresult **result)
{
    // PQexec runs every statement in sql, so CreateSql's many statements go in one call. On
    // success the result goes to the caller only when asked for and is freed here otherwise.
    PGresult *r = PQexec(conn, sql);
    const ExecStatusType status = PQresultStatus(r);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        if (result)
            *result = r;
        else
            PQclear(r);
        return QString();
    }
    QString error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    if (error.isEmpty())
        error = Detail(conn);
    PQclear(r);
    return error.isEmpty() ? QStringLiteral("errore sconosciuto") : error;
}

// The steps between schema versions: kMigrazioni[v - 1] takes a database from version v to
// v + 1 (there is one version so far). A step is SQL run inside the upgrade's transaction.
const QList<QByteArray> kMigrazioni = {};

QByteArray IndexName(const TServerStore::Table &t, int field)
{
    return t.name + "_" + ColumnName(t.fields[field]) + "_cerca";
}

// The trigram indexes of the searched fields of a table.
QByteArray IndexSql(const TServerStore::Table &t)
{
    QByteArray sql;
    for (int f : t.searched)
        sql += "CREATE INDEX " + IndexName(t, f) + " ON " + t.name + " USING gin (" + Folded(ColumnName(t.fields[f]))
               + " gin_trgm_ops);\n";
    return sql;
}

// Builds the whole schema as one text: the pg_trgm extension, telvarno_schema, each table with its
// trigram indexes, then one INSERT with the version row and a counter of zero per table.
QByteArray CreateSql()
{
    QByteArray sql = "CREATE EXTENSION IF NOT EXISTS pg_trgm;\n"
                     "CREATE TABLE telvarno_schema (nome text PRIMARY KEY, valore integer NOT NULL);\n";
    QByteArray counters = "INSERT INTO telvarno_schema (nome, valore) VALUES ('versione', "
                          + QByteArray::number(Archivio::kVersioneSchema) + ")";
    for (const TServerStore::Table &t : Tables()) {
        // posizione is the record's 1-based position, and versione_riga starts at 1 and grows with
        // each Rewrite. Each field becomes a varchar of its width, e.g. oggetto varchar(250) NOT
        // NULL DEFAULT ''.
        sql += "CREATE TABLE " + t.name + " (posizione integer PRIMARY KEY CHECK (posizione > 0), "
               "versione_riga integer NOT NULL DEFAULT 1";
        for (const FieldDef &d : t.fields)
            sql += ", " + ColumnName(d) + " varchar(" + QByteArray::number(d.width) + ") NOT NULL DEFAULT ''";
        sql += ");\n" + IndexSql(t);
        counters += ", ('" + t.name + "', 0)";
    }
    return sql + counters + ";\n";
}

// Creates the schema on an empty database, checks it on any other: the Italian message, or empty.
QString CheckSchema(PGconn *conn, const Archivio::TImpostazioni &settings)
{
    // The name is used only in messages; with no name in the settings, the connection's own
    // database name is taken.
    const QString db = settings.database.isEmpty() ? QString::fromUtf8(PQdb(conn)) : settings.database;
    QString error = Run(conn, "BEGIN");
    PGresult *r = nullptr;
    if (error.isEmpty())
        error = Run(conn, "SELECT pg_advisory_xact_lock(7316482), to_regclass('telvarno_schema') IS NULL", &r);
    if (!error.isEmpty()) {
        Run(conn, "ROLLBACK");
        return QStringLiteral("Impossibile leggere lo schema degli archivi nel database %1.\r\n\r\nDettaglio: %2").arg(db, error);
    }
    // libpq returns booleans in text form, as "t" or "f".
    const bool empty = QByteArray(PQgetvalue(r, 0, 1)) == "t";
    PQclear(r);
    if (empty) {
        error = Run(conn, CreateSql().constData());
        if (error.isEmpty())
            error = Run(conn, "COMMIT");
        if (!error.isEmpty()) {
            Run(conn, "ROLLBACK");
            return QStringLiteral("Impossibile creare le tabelle degli archivi nel database %1: l'utente deve poter "
                                  "creare tabelle e l'estensione pg_trgm.\r\n\r\nDettaglio: %2").arg(db, error);
        }
        return QString();
    }
    // Ends the transaction, and with it the advisory lock, before the longer checks.
    Run(conn, "COMMIT");
    error = Run(conn, "SELECT nome, valore FROM telvarno_schema", &r);
    if (!error.isEmpty())
        return QStringLiteral("La tabella telvarno_schema del database %1 non \u00E8 leggibile.\r\n\r\nDettaglio: %2").arg(db, error);
    QHash<QByteArray, int> values;
    for (int i = 0; i < PQntuples(r); ++i)
        values.insert(PQgetvalue(r, i, 0), QByteArray(PQgetvalue(r, i, 1)).toInt());
    PQclear(r);
    // A missing version row reads as 0 and is refused below, and so is a version newer than this
    // program's.
    const int version = values.value("versione", 0);
    if (version > Archivio::kVersioneSchema)
        return QStringLiteral("Gli archivi del database %1 sono stati preparati da una versione pi\u00F9 recente del "
                              "programma (schema %2): aggiornare il programma su questa postazione.").arg(db).arg(version);
    if (version < 1)
        return QStringLiteral("Nella tabella telvarno_schema del database %1 manca la versione dello schema.").arg(db);
    if (version < Archivio::kVersioneSchema) {
        // An older schema is brought up to this program's, one step at a time, in one transaction.
        QByteArray sql = "BEGIN;\nSELECT pg_advisory_xact_lock(7316482);\n";
        // For example, a database at version 1 with kVersioneSchema at 3 runs kMigrazioni[0] and
        // then kMigrazioni[1].
        for (int v = version; v < Archivio::kVersioneSchema; ++v)
            sql += kMigrazioni[v - 1] + "\n";
        // The version row moves only if it still holds the version read here.
        sql += "UPDATE telvarno_schema SET valore = " + QByteArray::number(Archivio::kVersioneSchema)
               + " WHERE nome = 'versione' AND valore = " + QByteArray::number(version) + ";\nCOMMIT;";
        error = Run(conn, sql.constData());
        if (!error.isEmpty()) {
            Run(conn, "ROLLBACK");
            return QStringLiteral("Impossibile aggiornare gli archivi del database %1 alla versione %2 dello schema.\r\n\r\nDettaglio: %3")
                .arg(db)
                .arg(Archivio::kVersioneSchema)
                .arg(error);
        }
    }
    // Columns without a length, such as posizione and versione_riga, come back as -1, and the
    // others carry their varchar width.
    error = Run(conn,
                "SELECT table_name, column_name, coalesce(character_maximum_length, -1) FROM information_schema.columns "
                "WHERE table_schema = current_schema()",
                &r);
    if (!error.isEmpty())
        return QStringLiteral("Impossibile leggere le colonne delle tabelle del database %1.\r\n\r\nDettaglio: %2").arg(db, error);
    QHash<QByteArray, int> widths;   // "table.column" -> width
    for (int i = 0; i < PQntuples(r); ++i)
        widths.insert(QByteArray(PQgetvalue(r, i, 0)) + '.' + PQgetvalue(r, i, 1), QByteArray(PQgetvalue(r, i, 2)).toInt());
    PQclear(r);
    for (const TServerStore::Table &t : Tables()) {
        const QString table = QString::fromUtf8(t.name);
        // posizione stands for the table: if that column is absent, the whole table is reported as
        // missing.
        if (!widths.contains(t.name + ".posizione"))
            return QStringLiteral("Nel database %1 manca la tabella %2 (archivio %3).").arg(db, table, t.file);
        if (!values.contains(t.name))
            return QStringLiteral("Nella tabella telvarno_schema del database %1 manca il contatore della tabella %2.").arg(db, table);
        QList<QByteArray> needed{"versione_riga"};
        for (const FieldDef &d : t.fields)
            needed << ColumnName(d);
        for (const QByteArray &c : needed)
            if (!widths.contains(t.name + '.' + c))
                return QStringLiteral("Nella tabella %1 del database %2 manca la colonna %3.").arg(table, db, QString::fromUtf8(c));
        // Each width must equal the layout's, e.g. oggetto must be varchar(250) in
        // registro_chiamate.
        for (const FieldDef &d : t.fields) {
            const int width = widths.value(t.name + '.' + ColumnName(d));
            if (width != d.width)
                return QStringLiteral("La colonna %1 della tabella %2 del database %3 ha larghezza %4 invece di %5.")
                    .arg(QString::fromUtf8(ColumnName(d)), table, db)
                    .arg(width)
                    .arg(d.width);
        }
    }
    return QString();
}

// A connection to the server of the settings, checked; throws EArchivioServer.
PGconn *Take(const Archivio::TImpostazioni &settings)
{
    // The conninfo is the pool key, so settings that produce the same string share connections.
    const QString key = settings.Conninfo();
    {
        std::lock_guard<std::mutex> lock(g_poolsMutex);
        Pool &pool = g_pools[key];
        // The connection given back last is taken first, and dead ones found on the way are
        // closed.
        while (!pool.idle.isEmpty()) {
            PGconn *conn = pool.idle.takeLast();
            if (PQstatus(conn) == CONNECTION_OK)
                return conn;
            PQfinish(conn);
        }
    }
    // Connecting and checking happen outside the lock, so a slow server does not hold up other
    // threads that take or give back pooled connections.
    QString error;
    PGconn *conn = Connect(settings, &error);
    if (!conn)
        throw EArchivioServer(error);
    // Checked on every new connection: a column dropped while the program runs is told as such.
    error = CheckSchema(conn, settings);
    if (!error.isEmpty()) {
        PQfinish(conn);
        throw EArchivioServer(error);
    }
    return conn;
}

void Give(const QString &key, PGconn *conn)
{
    if (!conn)
        return;
    // Only a live connection outside any transaction returns to the pool, at most four per key.
    // Every other connection, and any beyond the four, is closed, and a null one is ignored.
    if (PQstatus(conn) == CONNECTION_OK && PQtransactionStatus(conn) == PQTRANS_IDLE) {
        std::lock_guard<std::mutex> lock(g_poolsMutex);
        Pool &pool = g_pools[key];
        if (pool.idle.size() < 4) {
            pool.idle << conn;
            return;
        }
    }
    PQfinish(conn);
}

} // namespace ServerSql

using namespace ServerSql;

// File names are compared without case. The result points into the static list of Tables, or is
// null for a file with no table.
const TServerStore::Table *TServerStore::TableOf(const QString &fileName)
{
    for (const Table &t : Tables())
        if (t.file.compare(fileName, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

TServerStore::TServerStore(const QString &fileName, int recordSize, const Archivio::TImpostazioni &settings)
    : m_table(TableOf(fileName)), m_conninfo(settings.Conninfo()), m_server(settings.Server())
{
    // A record size that differs from the table's is refused as well, because every conversion
    // walks the table's fields by offset.
    if (!m_table || m_table->size != recordSize)
        throw EArchivio(QStringLiteral("no server table for ") + fileName);
    m_conn = Take(settings);
}

TServerStore::~TServerStore()
{
    // A transaction left open, for example by an exception between BEGIN and COMMIT, is rolled
    // back so that Give can pool the connection instead of closing it.
    if (m_conn && PQtransactionStatus(m_conn) != PQTRANS_IDLE)
        PQclear(PQexec(m_conn, "ROLLBACK"));
    Give(m_conninfo, m_conn);
}

// Parameters are sent as text and results come back as text. On failure it throws and never
// returns a failed result, so callers only free what it returns. first marks a statement that may
// be sent again after the connection was lost.
PGresult *TServerStore::Exec(const QByteArray &sql, const QList<QByteArray> &params, bool first)
{
    QList<const char *> values;
    for (const QByteArray &p : params)
        values << p.constData();
    for (int attempt = 0;; ++attempt) {
        PGresult *r = PQexecParams(m_conn, sql.constData(), int(values.size()), nullptr, values.constData(), nullptr,
                                   nullptr, 0);
        const ExecStatusType status = PQresultStatus(r);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
            return r;
        const QString error = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(m_conn)).trimmed();
        const QByteArray state = r ? QByteArray(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : QByteArray();
        PQclear(r);
        // PQreset reconnects with the same settings. When that works, the statement goes once
        // more; otherwise the loss is reported.
        if (PQstatus(m_conn) != CONNECTION_OK) {
            // A connection kept from before a restart of the server: the first statement of an
            // action may go again on a new one when it only reads (or only begins); a write may
            // have been done before the connection went, and is never sent twice.
            if (first && attempt == 0) {
                PQreset(m_conn);
                if (PQstatus(m_conn) == CONNECTION_OK)
                    continue;
            }
            throw EArchivioServer(LostMessage(m_server), error);
        }
        // These are PostgreSQL's codes for an undefined column and an undefined table.
        if (state == "42703" || state == "42P01")
            throw EArchivioServer(QStringLiteral("La tabella %1 del server PostgreSQL %2 non ha pi\u00F9 la forma che il "
                                                 "programma si aspetta (una tabella o una colonna mancante).")
                                      .arg(QString::fromUtf8(m_table->name), m_server),
                                  error);
        throw EArchivioServer(QStringLiteral("Il server PostgreSQL %1 ha rifiutato l'operazione sull'archivio.").arg(m_server),
                              error);
    }
}

// Appends one UTF-8 parameter per field, in field order, after any parameters the caller has
// already put in out.
void TServerStore::Params(const char *record, QList<QByteArray> &out) const
{
    for (const FieldDef &d : m_table->fields) {
        // The length byte is read unsigned and held to the width, e.g. a byte of 200 on a 50-wide
        // field yields 50 bytes of text.
        const int length = std::min(int(static_cast<unsigned char>(record[d.offset])), d.width);
        const QString text = ShortText::FromWin1252(record + d.offset + 1, length);
        // PostgreSQL text cannot hold a NUL character, so such a field stops the operation before
        // anything is sent.
        if (text.contains(QChar(0)))
            throw EArchivioServer(QStringLiteral("Il campo %1 contiene un carattere nullo, che il server non pu\u00F2 conservare.")
                                      .arg(QString::fromLatin1(d.name)));
        out << text.toUtf8();
    }
}

void TServerStore::ToRecord(PGresult *result, int row, int firstColumn, char *out) const
{
    DecodeRow(*m_table, result, row, firstColumn, out);
}

int TServerStore::Count()
{
    // This reads the counter, not a count of rows: the last position handed out, or 0 when the
    // table has no counter row.
    PGresult *r = Exec("SELECT valore FROM telvarno_schema WHERE nome = $1", {m_table->name}, true);
    const int count = PQntuples(r) == 1 ? QByteArray(PQgetvalue(r, 0, 0)).toInt() : 0;
    PQclear(r);
    return count;
}

int TServerStore::Read(int index, char *buffer, int count, int *versions)
{
    if (count <= 0)
        return 0;
    // index is 0-based: index 5 with count 3 asks for positions 6 to 8, and row n must hold
    // position index + n + 1. qint64 keeps index + count from overflowing int.
    PGresult *r = Exec("SELECT posizione, versione_riga, " + m_table->columns + " FROM " + m_table->name
                           + " WHERE posizione > $1 AND posizione <= $2 ORDER BY posizione",
                       {QByteArray::number(index), QByteArray::number(qint64(index) + count)}, true);
    int n = 0;
    for (; n < PQntuples(r); ++n) {
        // Positions have no gaps; should one be missing, the records stop before it.
        if (QByteArray(PQgetvalue(r, n, 0)).toInt() != index + n + 1)
            break;
        if (versions)
            versions[n] = QByteArray(PQgetvalue(r, n, 1)).toInt();
        // Columns 0 and 1 are posizione and versione_riga, so the texts start at column 2.
        ToRecord(r, n, 2, buffer + qsizetype(n) * m_table->size);
    }
    PQclear(r);
    return n;
}

// Appends count records in one transaction with one COPY. It sets *first to the 0-based index of
// the first new record and returns count, or throws on failure.
int TServerStore::AppendMany(const char *records, int count, QString *, int *first)
{
    if (count <= 0)
        return 0;
    // The texts first: a record the server cannot hold stops everything before it starts.
    QByteArray data;
    QList<QByteArray> texts;
    for (int i = 0; i < count; ++i) {
        texts.clear();
        Params(records + qsizetype(i) * m_table->size, texts);
        // The % token is a placeholder: everything before the row's first tab is replaced by its
        // position once the counter is known.
        data += "%" + QByteArray::number(i) + "\t1";   // position filled in below
        for (const QByteArray &t : texts) {
            data += '\t';
            AppendCopyText(data, t);
        }
        data += '\n';
    }
    // This is the action's first statement, so it is the only one that may be sent again on a new
    // connection.
    PQclear(Exec("BEGIN", {}, true));
    // Positions handed out in one step: the counter's row lock keeps them for this transaction.
    PGresult *r = Exec("UPDATE telvarno_schema SET valore = valore + $2 WHERE nome = $1 RETURNING valore",
                       {m_table->name, QByteArray::number(count)});
    // last is the counter after the increase. With count 3 and a counter at 10, last is 13, *first
    // is 10 and the rows get positions 11, 12 and 13.
    const int last = PQntuples(r) == 1 ? QByteArray(PQgetvalue(r, 0, 0)).toInt() : -1;
    PQclear(r);
    if (last < count) {
        PQclear(Exec("ROLLBACK"));
        throw EArchivio(QStringLiteral("no counter for the table"));
    }
    *first = last - count;
    QByteArray rows;
    rows.reserve(data.size() + count * 8);
    int i = 0;
    // Each pass takes one row: the position, then everything from the row's first tab through its
    // newline, so the row starting %0 starts with 11 instead.
    for (qsizetype at = 0; at < data.size();) {
        const qsizetype tab = data.indexOf('\t', at);
        rows += QByteArray::number(*first + 1 + i++);
        const qsizetype end = data.indexOf('\n', tab);
        rows += data.mid(tab, end + 1 - tab);
        at = end + 1;
    }
    // COPY runs inside the transaction begun above, and PQputCopyEnd with no error text ends the
    // data normally.
    PGresult *start = PQexec(m_conn, ("COPY " + m_table->name + " (posizione, versione_riga, " + m_table->columns + ") FROM STDIN").constData());
    const bool copying = PQresultStatus(start) == PGRES_COPY_IN;
    PQclear(start);
    bool ok = copying && PQputCopyData(m_conn, rows.constData(), int(rows.size())) == 1 && PQputCopyEnd(m_conn, nullptr) == 1;
    QString why = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
    // Every result must be read before the connection takes a new statement. Any result other than
    // command-ok marks the copy as failed and supplies the message.
    while (PGresult *end = PQgetResult(m_conn)) {
        if (PQresultStatus(end) != PGRES_COMMAND_OK) {
            ok = false;
            why = QString::fromUtf8(PQresultErrorMessage(end)).trimmed();
        }
        PQclear(end);
    }
    if (!ok) {
        // With the connection gone, no ROLLBACK can be sent; the server drops the open transaction
        // along with the connection.
        if (PQstatus(m_conn) != CONNECTION_OK)
            throw EArchivioServer(LostMessage(m_server), why);
        PQclear(Exec("ROLLBACK"));
        throw EArchivioServer(QStringLiteral("Il server PostgreSQL %1 ha rifiutato l'operazione sull'archivio.").arg(m_server), why);
    }
    PQclear(Exec("COMMIT"));
    return count;
}

// The counter increase and the insert form one statement, so the new row takes the increased
// counter as its position. The function returns the row's 0-based index.
int TServerStore::Append(const char *record, int *version)
{
    QList<QByteArray> params{m_table->name};
    Params(record, params);
    QByteArray placeholders;
    for (qsizetype i = 0; i < qsizetype(m_table->fields.size()); ++i)
        placeholders += ", $" + QByteArray::number(i + 2);
    // One statement, one transaction: the counter's row lock puts concurrent appends in line,
    // and a failed one takes back its position with it.
    PGresult *r = Exec("WITH n AS (UPDATE telvarno_schema SET valore = valore + 1 WHERE nome = $1 RETURNING valore) "
                       "INSERT INTO " + m_table->name + " (posizione, versione_riga, " + m_table->columns
                           + ") SELECT n.valore, 1" + placeholders + " FROM n RETURNING posizione",
                       params);
    if (PQntuples(r) != 1) {
        PQclear(r);
        throw EArchivio(QStringLiteral("append without a position"));
    }
    const int position = QByteArray(PQgetvalue(r, 0, 0)).toInt();
    PQclear(r);
    if (version)
        *version = 1;
    return position - 1;
}

// Writes the record at the 0-based index, raises versione_riga and returns the new version in
// *version. With check, the single UPDATE applies only if the row still has the version in
// *version. Otherwise the row is locked and shown to check, and a refusal returns false.
bool TServerStore::Rewrite(int index, const char *record, int *version, const std::function<bool(const char *)> &check)
{
    QList<QByteArray> params{QByteArray::number(index + 1)};
    Params(record, params);
    QByteArray assignments;
    for (qsizetype i = 0; i < qsizetype(m_table->fields.size()); ++i)
        assignments += ", " + ColumnName(m_table->fields[i]) + " = $" + QByteArray::number(i + 2);
    const QByteArray update = "UPDATE " + m_table->name + " SET versione_riga = versione_riga + 1" + assignments
                              + " WHERE posizione = $1";
    // A known version of 0 or less means there is nothing to compare, so a call with check goes
    // straight to the locked read.
    const int known = *version;
    if (known > 0 || !check) {
        // The row as this workstation read it, or no question to ask: one statement.
        QList<QByteArray> withVersion = params;
        withVersion << QByteArray::number(known);
        const QByteArray sql = update + (check ? " AND versione_riga = $" + QByteArray::number(withVersion.size()) : QByteArray())
                               + " RETURNING versione_riga";
        // The version is added as the last parameter only with check; without it, the UPDATE
        // matches on position alone.
        PGresult *r = Exec(sql, check ? withVersion : params);
        const bool done = PQntuples(r) == 1;
        if (done)
            *version = QByteArray(PQgetvalue(r, 0, 0)).toInt();
        PQclear(r);
        if (done)
            return true;
        if (!check)
            throw EArchivio(QStringLiteral("record to rewrite not found"));
    }
    // Changed since it was read (or read elsewhere): the row as it is now, held until the end.
    PQclear(Exec("BEGIN", {}, known <= 0));
    // FOR UPDATE holds the row until COMMIT or ROLLBACK, so no other rewrite changes it between
    // the check and the update.
    PGresult *r = Exec("SELECT versione_riga, " + m_table->columns + " FROM " + m_table->name
                           + " WHERE posizione = $1 FOR UPDATE",
                       {QByteArray::number(index + 1)});
    if (PQntuples(r) != 1) {
        PQclear(r);
        PQclear(Exec("ROLLBACK"));
        throw EArchivio(QStringLiteral("record to rewrite not found"));
    }
    const int current = QByteArray(PQgetvalue(r, 0, 0)).toInt();
    QByteArray stored(m_table->size, '\0');
    ToRecord(r, 0, 1, stored.data());
    PQclear(r);
    // On refusal, *version takes the current version, so a later call that passes it can write
    // with the single statement.
    if (!check(stored.constData())) {
        PQclear(Exec("ROLLBACK"));
        *version = current;
        return false;
    }
    // The locked row is still there, so this update returns it, with versione_riga one above
    // current.
    r = Exec(update + " RETURNING versione_riga", params);
    *version = QByteArray(PQgetvalue(r, 0, 0)).toInt();
    PQclear(r);
    PQclear(Exec("COMMIT"));
    return true;
}

// Fetches, in position order, up to max records above position from and up to upTo whose folded
// fields contain every filter's text. Their positions go to positions, and it returns how many it
// found.
int TServerStore::ReadMatching(int from, int upTo, const QList<TFieldFilter> &filters, char *buffer, int *positions,
                               int max)
{
    if (from >= upTo || max <= 0)
        return 0;
    QList<QByteArray> params{QByteArray::number(from), QByteArray::number(upTo), QByteArray::number(max)};
    QByteArray where;
    for (const TFieldFilter &f : filters) {
        // A filter on a field the table lacks is dropped, so the result may include records that
        // filter would reject.
        if (f.field < 0 || f.field >= int(m_table->fields.size()))
            continue;
        QString pattern = f.folded;
        // The backslash is escaped first so that those added for % and _ are not doubled: 50%_a
        // becomes 50\%\_a, then %50\%\_a% as the parameter.
        pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('%'), QLatin1String("\\%"))
            .replace(QLatin1Char('_'), QLatin1String("\\_"));
        params << (QLatin1Char('%') + pattern + QLatin1Char('%')).toUtf8();
        where += " AND " + Folded(ColumnName(m_table->fields[f.field])) + " LIKE $" + QByteArray::number(params.size());
    }
    // $1 to $3 are from, upTo and max, and the filters' patterns follow from $4 on, in filter
    // order.
    PGresult *r = Exec("SELECT posizione, " + m_table->columns + " FROM " + m_table->name
                           + " WHERE posizione > $1 AND posizione <= $2" + where + " ORDER BY posizione LIMIT $3",
                       params, true);
    const int n = PQntuples(r);
    for (int i = 0; i < n; ++i) {
        positions[i] = QByteArray(PQgetvalue(r, i, 0)).toInt();
        ToRecord(r, i, 1, buffer + qsizetype(i) * m_table->size);
    }
    PQclear(r);
    return n;
}

namespace Archivio {

// Returns an empty text when the server and its schema are usable, otherwise the message. An error
// already in the settings is returned without connecting.
QString VerificaServer(const TImpostazioni &settings)
{
    if (!settings.errore.isEmpty())
        return settings.errore;
    try {
        // The schema is checked again even on a connection kept from before.
        PGconn *conn = Take(settings);
        const QString error = CheckSchema(conn, settings);
        Give(settings.Conninfo(), conn);
        return error;
    } catch (const EArchivioServer &e) {
        return e.Messaggio();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

// Closes only the idle pooled connections. A connection held by a live TServerStore is not in the
// pool, and that store gives it back or closes it later.
void ChiudiConnessioni()
{
    std::lock_guard<std::mutex> lock(g_poolsMutex);
    for (auto &[key, pool] : g_pools)
        for (PGconn *c : pool.idle)
            PQfinish(c);
    g_pools.clear();
}

} // namespace Archivio
