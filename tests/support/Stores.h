#pragma once
#include "support/PgServer.h"
#include "support/TestEnv.h"

#include <QString>
#include <QTest>

// The store tests run once per store: a `store` column of "file" or "postgresql".
// UseStore points the test's program folder at that store: nothing for the folder's files;
// for the server, a new empty database of the tests' own server and the Telvarno.ini that
// names it. False, with the reason in *why, when the server cannot be had.
inline bool UseStore(const TestEnv &env, const QString &store, QString *why)
{
    if (store == QLatin1String("file"))
        return true;
    TPgServer &server = PgServer();
    if (!server.Error().isEmpty()) {
        *why = server.Error();
        return false;
    }
    const QString db = server.CreateDatabase();
    if (db.isEmpty()) {
        *why = QStringLiteral("CREATE DATABASE failed");
        return false;
    }
    env.WriteBytes(QStringLiteral("Telvarno.ini"), server.Settings(db));
    return true;
}

#define USE_STORE(env, store)                                                                                          \
    do {                                                                                                               \
        QString why_;                                                                                                  \
        QVERIFY2(UseStore(env, store, &why_), qPrintable(why_));                                                       \
    } while (false)

inline const QStringList kStores{QStringLiteral("file"), QStringLiteral("postgresql")};

// The store column; a test with more columns adds its rows per store, named "store/case".
inline void StoreColumn()
{
    QTest::addColumn<QString>("store");
}

// The store column and one row per store, for a test that has no other data.
inline void OneRowPerStore()
{
    StoreColumn();
    for (const QString &s : kStores)
        QTest::newRow(qPrintable(s)) << s;
}
