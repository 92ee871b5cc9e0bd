#pragma once
#include "archive/Impostazioni.h"
#include "archive/Record.h"
#include "archive/RecordStore.h"

#include <QByteArray>
#include <QList>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

// The archive as a table on a PostgreSQL server (Telvarno.ini, Tipo=postgresql).
// One table per archive (contatti, registro_chiamate), one column per field in the width the
// record gives, the 1-based position as the key and a row version raised by every rewrite.
// Positions are handed out on the server, in the transaction of the append, from a counter
// of the table telvarno_schema, which also holds the schema's version. The texts go to the
// server decoded from Windows-1252 and come back encoded the same way, so the records read
// are the records written. The searched fields have trigram indexes on their text with the
// ASCII letters folded, the searches' own rule, so a search reads only the matching rows.
// The schema is created on the first connection to an empty database.
class TServerStore : public TRecordStore
{
public:
    TServerStore(const QString &fileName, int recordSize, const Archivio::TImpostazioni &settings);
    ~TServerStore() override;
    TServerStore(const TServerStore &) = delete;
    TServerStore &operator=(const TServerStore &) = delete;

    int Count() override;
    int Read(int index, char *buffer, int count, int *versions) override;
    int Append(const char *record, int *version) override;
    // One transaction: all the records, or none (0, with error saying why).
    int AppendMany(const char *records, int count, QString *error, int *first) override;
    bool Rewrite(int index, const char *record, int *version, const std::function<bool(const char *)> &check) override;
    int ReadMatching(int from, int upTo, const QList<TFieldFilter> &filters, char *buffer, int *positions,
                     int max) override;
    int ScanBlockBytes() const override { return 4 * 1024 * 1024; }

    struct Table;
    static const Table *TableOf(const QString &fileName);

private:
    PGresult *Exec(const QByteArray &sql, const QList<QByteArray> &params = {}, bool first = false);
    void Params(const char *record, QList<QByteArray> &out) const;
    void ToRecord(PGresult *result, int row, int firstColumn, char *out) const;

    const Table *m_table;
    QString m_conninfo;
    QString m_server;
    PGconn *m_conn = nullptr;
};

namespace Archivio {

// The schema version this program writes and reads.
constexpr int kVersioneSchema = 1;

// Connects to the server of the settings and checks (creating it on an empty database) the
// schema; empty when all is well, otherwise the Italian message that says what failed.
QString VerificaServer(const TImpostazioni &settings);

// Drops the connections kept open for reuse (tests, before stopping a server).
void ChiudiConnessioni();

} // namespace Archivio
