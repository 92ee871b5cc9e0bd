/*
 * Runs a PostgreSQL cluster of the tests' own. The constructor writes a password file, hands the
 * folder to nobody when run as root, creates the cluster with initdb and then starts the server,
 * retrying with a fresh port. Start launches postgres through setpriv with a parent-death signal
 * and polls it with PQping until it answers; Stop signals it and waits. Run and Value each open a
 * short libpq connection over the Unix socket in the temporary folder. Failures are kept in
 * m_error, which Start clears once the server answers.
 */
#include "support/PgServer.h"

#include "archive/ServerStore.h"

#include <libpq-fe.h>

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>

#include <csignal>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Both Exec and Start prefix the PostgreSQL program names with this folder.
const QString kBin = QStringLiteral("/usr/lib/postgresql/15/bin/");

int FreePort()
{
    // Binding port 0 on loopback makes the kernel choose a free port, which getsockname then reads
    // back. The socket is closed before postgres binds, so the port can be taken in between; the
    // constructor's retry loop covers that. If any step fails the result is 0.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0
        && ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

} // namespace

// The XXXXXX template makes a unique folder, which is removed when the object is destroyed.
TPgServer::TPgServer() : m_dir(QDir::tempPath() + QStringLiteral("/telvarno-pg-XXXXXX"))
{
    m_asNobody = ::geteuid() == 0;
    const QString data = m_dir.path() + QStringLiteral("/data");
    QFile pw(m_dir.path() + QStringLiteral("/pw"));
    // initdb reads the superuser's password from this file's first line.
    if (!pw.open(QIODevice::WriteOnly) || pw.write(kPassword.toUtf8() + '\n') < 0) {
        m_error = QStringLiteral("password file");
        return;
    }
    pw.close();
    // chown is the one program Exec runs as root, so that nobody owns the folder and can write
    // there; "nobody:" gives it nobody's login group.
    if (m_asNobody && !Exec(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("nobody:"), m_dir.path()})) {
        m_error = QStringLiteral("chown failed");
        return;
    }
    QString out;
    // Trust on the socket lets Run and Value connect without a password; scram over TCP is what
    // Settings points the program at, so a wrong password is refused there.
    if (!Exec(kBin + QStringLiteral("initdb"),
              {QStringLiteral("-D"), data, QStringLiteral("-U"), QStringLiteral("telvarno"), QStringLiteral("--pwfile"),
               pw.fileName(), QStringLiteral("--auth-local=trust"), QStringLiteral("--auth-host=scram-sha-256"),
               QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C"), QStringLiteral("--no-sync")},
              &out)) {
        m_error = QStringLiteral("initdb failed: ") + out;
        return;
    }
    // A port free a moment ago may be taken meanwhile by another test's server: another one.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // If all three attempts fail, m_error keeps the last Start's reason, and Error() reports
        // it.
        m_port = FreePort();
        if (Start())
            break;
    }
}

TPgServer::~TPgServer()
{
    // Only a fast shutdown is tried here. The members are destroyed after this body, so the server
    // has been signalled and waited for before the temporary folder is removed.
    Stop();
}

bool TPgServer::Exec(const QString &program, const QStringList &args, QString *output) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // As root, every program except chown runs as nobody through setpriv, started in the temporary
    // folder that nobody now owns.
    if (m_asNobody && program != QLatin1String("chown")) {
        p.setWorkingDirectory(m_dir.path());
        p.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                                       QStringLiteral("--clear-groups"), program} + args);
    } else {
        p.start(program, args);
    }
    // Waits up to two minutes. The output is read even on failure, so initdb's messages reach
    // m_error. A program still running at the timeout counts as a failure.
    const bool finished = p.waitForFinished(120000);
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    return finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool TPgServer::Start()
{
    // fsync is off (the disk is never asked to sync: the test's data need not outlive the
    // machine), but commits are written at once, so that a server killed by a test keeps them.
    // The server is a child of the test, run through setpriv so that it is stopped at once
    // (SIGQUIT: immediate shutdown) should the test die without stopping it.
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    // Append keeps the log of every start and restart; Start reads it back when the server does
    // not answer.
    m_process->setStandardOutputFile(m_dir.path() + QStringLiteral("/log"), QIODevice::Append);
    m_process->setWorkingDirectory(m_dir.path());
    QStringList args;
    if (m_asNobody)
        args << QStringLiteral("--reuid=nobody") << QStringLiteral("--regid=nogroup") << QStringLiteral("--clear-groups");
    // The parent-death signal is set by setpriv before it runs postgres, so the kernel sends
    // SIGQUIT to the server if the test process dies first.
    args << QStringLiteral("--pdeathsig") << QStringLiteral("SIGQUIT") << kBin + QStringLiteral("postgres")
         << QStringLiteral("-D") << m_dir.path() + QStringLiteral("/data") << QStringLiteral("-p") << QString::number(m_port)
         << QStringLiteral("-k") << m_dir.path() << QStringLiteral("-c") << QStringLiteral("listen_addresses=127.0.0.1")
         << QStringLiteral("-c") << QStringLiteral("fsync=off") << QStringLiteral("-c")
         << QStringLiteral("full_page_writes=off") << QStringLiteral("-c") << QStringLiteral("max_connections=60");
    // setpriv is used even when not running as root, for the parent-death signal alone.
    m_process->start(QStringLiteral("setpriv"), args);
    if (!m_process->waitForStarted(10000)) {
        m_error = QStringLiteral("postgres did not start");
        return false;
    }
    // The host is a folder path, so libpq connects through the Unix socket made by -k, where trust
    // applies.
    const QByteArray conninfo = QStringLiteral("host=%1 port=%2 dbname=postgres user=telvarno connect_timeout=2")
                                    .arg(m_dir.path())
                                    .arg(m_port)
                                    .toUtf8();
    QElapsedTimer waited;
    waited.start();
    // PQping tries again until the server accepts connections. The loop gives up when the process
    // has ended or after 60 seconds, and reports the log.
    while (PQping(conninfo.constData()) != PQPING_OK) {
        if (m_process->state() == QProcess::NotRunning || waited.elapsed() > 60000) {
            QFile log(m_dir.path() + QStringLiteral("/log"));
            log.open(QIODevice::ReadOnly);
            m_error = QStringLiteral("postgres not ready: ") + QString::fromLocal8Bit(log.readAll());
            return false;
        }
        // Serves as a 50 ms pause between pings, and returns early if postgres exits.
        m_process->waitForFinished(50);
    }
    m_error.clear();
    return true;
}

bool TPgServer::Stop(bool immediate)
{
    // Archivio::ChiudiConnessioni is called first, before the server is signalled, and even when
    // no server is running.
    Archivio::ChiudiConnessioni();
    // A server never started, or already ended, counts as stopped.
    if (!m_process || m_process->state() == QProcess::NotRunning)
        return true;
    // Fast shutdown: sessions are ended, their transactions rolled back.
    ::kill(pid_t(m_process->processId()), immediate ? SIGQUIT : SIGINT);
    const bool stopped = m_process->waitForFinished(60000);
    // Dropping the QProcess makes Running() false. m_port is kept, so the next Start uses the same
    // port.
    m_process.reset();
    return stopped;
}

QString TPgServer::Run(const QString &database, const QString &sql) const
{
    // No password is given: the socket connection uses trust.
    const QByteArray conninfo = QStringLiteral("host=%1 port=%2 dbname=%3 user=telvarno").arg(m_dir.path()).arg(m_port).arg(database).toUtf8();
    PGconn *c = PQconnectdb(conninfo.constData());
    QString error;
    // PQconnectdb returns a connection object even when it fails, which is why PQfinish runs on
    // both paths.
    if (PQstatus(c) != CONNECTION_OK) {
        error = QString::fromUtf8(PQerrorMessage(c));
    } else {
        PGresult *r = PQexec(c, sql.toUtf8().constData());
        // Both statuses count as success, so a SELECT passes as well as a command. With several
        // statements in sql, PQexec returns the result of the last one.
        if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
            error = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
    }
    PQfinish(c);
    return error;
}

QString TPgServer::Value(const QString &database, const QString &sql) const
{
    const QByteArray conninfo = QStringLiteral("host=%1 port=%2 dbname=%3 user=telvarno").arg(m_dir.path()).arg(m_port).arg(database).toUtf8();
    PGconn *c = PQconnectdb(conninfo.constData());
    QString out;
    if (PQstatus(c) == CONNECTION_OK) {
        PGresult *r = PQexec(c, sql.toUtf8().constData());
        // An empty result covers several cases that cannot be told apart: a failed connection, a
        // failed query, zero rows, an empty text and a NULL value, for which PQgetvalue gives an
        // empty string.
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0)
            out = QString::fromUtf8(PQgetvalue(r, 0, 0));
        PQclear(r);
    }
    PQfinish(c);
    return out;
}

QString TPgServer::CreateDatabase()
{
    // The counter is increased before use, so the names run prova1, prova2 and so on. A failed
    // CREATE still uses up its number.
    const QString name = QStringLiteral("prova%1").arg(++m_databases);
    const QString error = Run(QStringLiteral("postgres"),
                              QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'").arg(name));
    return error.isEmpty() ? name : QString();
}

QByteArray TPgServer::Settings(const QString &database, const QString &password) const
{
    // INI text with CRLF line ends. For example, port 54321 and database prova2 give "Porta=54321"
    // and "Database=prova2". The two-argument arg fills %2 and %3 in one pass, so a "%3" inside
    // the database name is not replaced by the password.
    return QStringLiteral("[Archivio]\r\nTipo=postgresql\r\nHost=127.0.0.1\r\nPorta=%1\r\nDatabase=%2\r\nUtente=telvarno\r\n"
                          "Password=%3\r\n")
        .arg(m_port)
        .arg(database, password)
        .toUtf8();
}

TPgServer &PgServer()
{
    // Built at the first call, which is when initdb runs and the server starts. It is destroyed at
    // program exit, and its destructor stops the server.
    static TPgServer server;
    return server;
}
