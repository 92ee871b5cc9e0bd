#pragma once
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A PostgreSQL server of the tests' own: a cluster made by initdb in a temporary folder,
// run on a free local port (and a socket in the same folder) as a child of the test that
// ends with it, stopped and removed with the object. Run as root, the server runs as the user nobody, which owns the
// folder. The superuser is `telvarno` with password kPassword over TCP (scram), so that a
// wrong password is refused as on an office's server.
class TPgServer
{
public:
    TPgServer();
    ~TPgServer();
    TPgServer(const TPgServer &) = delete;
    TPgServer &operator=(const TPgServer &) = delete;

    // Empty when the server runs; otherwise what went wrong (for QSKIP/QFAIL).
    const QString &Error() const { return m_error; }
    int Port() const { return m_port; }

    // A new empty database (UTF8, C collation); its name.
    QString CreateDatabase();
    // Runs sql on a database as the superuser; the error text, or empty.
    QString Run(const QString &database, const QString &sql) const;
    // The first value of the first row of a query, or an empty text.
    QString Value(const QString &database, const QString &sql) const;

    // Stops the server, and starts it again on the same port. A fast shutdown ends the
    // sessions and rolls their transactions back (one that was about to commit may still
    // commit); an immediate one is the server going away at once, as in a crash.
    bool Stop(bool immediate = false);
    bool Start();
    bool Running() const { return m_process && m_process->state() == QProcess::Running; }

    // The text of a Telvarno.ini that points the program at `database` on this server.
    QByteArray Settings(const QString &database, const QString &password = kPassword) const;

    static inline const QString kPassword = QStringLiteral("segreta");

private:
    bool Exec(const QString &program, const QStringList &args, QString *output = nullptr) const;

    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_process;
    QString m_error;
    int m_port = 0;
    int m_databases = 0;
    bool m_asNobody = false;
};

// The one server of a test program, started at the first call.
TPgServer &PgServer();
