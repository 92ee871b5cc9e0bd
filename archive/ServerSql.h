#pragma once
// The server store's own helpers, shared with the copies between folder and server
// (archive/Trasferimento.cpp). Not for use outside the archive layer's server code.
#include "archive/Impostazioni.h"
#include "archive/ServerStore.h"

#include <libpq-fe.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <span>

struct TServerStore::Table {
    QString file;
    QByteArray name;
    std::span<const FieldDef> fields;
    int size;
    QList<int> searched;   // the fields with a trigram index
    QByteArray columns;    // "cliente, datanasc, ..."
};

namespace ServerSql {

// The archives' tables, in the order customers, calls.
const QList<TServerStore::Table> &Tables();
// The record of a row of the table, its texts from column firstColumn on.
void DecodeRow(const TServerStore::Table &t, PGresult *result, int row, int firstColumn, char *out);
// Appends a text to a line of COPY's text format, escaped.
void AppendCopyText(QByteArray &line, const QByteArray &utf8);
// Runs sql without parameters; the error text, or empty. *result, when asked, receives the rows.
QString Run(PGconn *conn, const char *sql, PGresult **result = nullptr);
// The trigram indexes of the searched fields of a table: their names and the SQL that makes them.
QByteArray IndexName(const TServerStore::Table &t, int field);
QByteArray IndexSql(const TServerStore::Table &t);
// A connection to the server of the settings, its schema checked (created on an empty
// database); throws EArchivioServer. Give hands it back for reuse (key: the conninfo).
PGconn *Take(const Archivio::TImpostazioni &settings);
void Give(const QString &key, PGconn *conn);

} // namespace ServerSql
