// The archives on a PostgreSQL server beyond what the store suite (tst_store) runs on both
// stores: settings files that cannot be used, servers that cannot be reached or refuse, a
// table with a missing column, the server stopped in the middle of a save, the copies from
// the folder to the server and back, and eight workstations appending and rewriting at once.
#include "app/Application.h"
#include "app/Avvio.h"
#include "archive/Archivio.h"
#include "archive/Impostazioni.h"
#include "archive/Scan.h"
#include "archive/ServerStore.h"
#include "archive/SchedaChiamata.h"
#include "archive/SchedaCliente.h"
#include "archive/Trasferimento.h"
#include "customers/Clienti.h"
#include "support/Archives.h"
#include "support/Controls.h"
#include "support/PgServer.h"
#include "support/Stores.h"
#include "support/TestEnv.h"
#include "ui/ArchiveAction.h"
#include "ui/MessageBox.h"
#include "ui/Widgets.h"

#include <libpq-fe.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <thread>

namespace {

// Whatever a test leaves, the next one finds the server running.
struct RunningAfterwards {
    // Runs on every way out of a test, including the early return a failed QVERIFY or QCOMPARE
    // makes, so a test that stopped the server and then failed still leaves it running for the
    // tests after it.
    ~RunningAfterwards()
    {
        // The server is started only when it is down, so a test that already restarted it costs
        // nothing more here.
        if (!PgServer().Running())
            PgServer().Start();
    }
};

using C = TSchedaCliente;
using K = TSchedaChiamata;

// The reason Open gives, or empty when it opens.
QString OpenFailure()
{
    // Count is called after Open, so the result covers a first access to the table as well as the
    // opening itself.
    try {
        TArchivio a;
        a.Open(kFileClienti, C::Size);
        a.Count();
        return QString();
    } catch (const EArchivioServer &e) {
        // Server failures give their message alone, which the tests compare with the text the user
        // sees; any other exception is marked with "other: ", so it can never equal an expected
        // message.
        return e.Messaggio();
    } catch (const std::exception &e) {
        return QStringLiteral("other: ") + QString::fromUtf8(e.what());
    }
}

// Records of every kind the format keeps, as the program writes them.
void FillFolder()
{
    // Accented Latin letters plus the euro sign, curly quotes and ellipsis, which Windows-1252
    // holds beyond Latin-1, so a copy that handles the encoding badly changes the bytes the copy
    // tests compare.
    const QString accents = QStringLiteral("\u00C0\u00E8\u00E9\u00EC\u00F2\u00F9 \u20AC \u201Cx\u201D \u2026");
    // The Note, the tab, backslash and line break in Estremi, and the alternating Ricontatta and
    // Sesso make the records differ from one another, so the byte comparisons after a copy catch a
    // record that was altered or misplaced.
    for (int i = 1; i <= 250; ++i) {
        C r;
        r.Set(C::Cliente, QStringLiteral("Cliente %1 %2").arg(i).arg(accents));
        // The letter cycles with i: 1 gives 'b', 25 gives 'z', 26 gives 'a' again.
        r.Set(C::Note, QString(250, QLatin1Char('a' + i % 26)));
        r.Set(C::Estremi, QStringLiteral("tab\there\\ e a capo\r\nfine"));
        // Only multiples of 3 get kSi: 83 of the 250 customers.
        r.Set(C::Ricontatta, i % 3 ? kNo : kSi);
        r.Set(C::Sesso, i % 2 ? QStringLiteral("M") : QStringLiteral("F"));
        AppendRecord(kFileClienti, r);
    }
    // With the 250 customers these 700 calls make the 950 cards that the copy tests count in their
    // progress and results.
    for (int i = 1; i <= 700; ++i)
        AddCall({{K::Oggetto, QStringLiteral("Chiamata %1 perch\u00E9").arg(i)}, {K::DataRit, "09/03/2014"},
                 {K::Operatore, QString(120, QLatin1Char('z'))}});
}

} // namespace

class TestServer : public QObject
{
    Q_OBJECT
private slots:
    // QTest runs initTestCase before the other slots, and it runs the slots in the order they are
    // declared here.
    void initTestCase();
    void badSettings_data();
    void badSettings();
    void serverRefuses_data();
    void serverRefuses();
    void launcherKeepsTheCardsClosed();
    void serverStoppedDuringSave();
    void cardUsableOnceTheServerIsBack();
    void copyToTheServerAndBack();
    void copyRefusedOrCancelledLeavesNothing();
    void copyCommands();
    void appendManyAllOrNothing();
    void eightWorkstations_data();
    void eightWorkstations();
};

void TestServer::initTestCase()
{
    // If the test server could not be prepared, the suite stops here with the reason, and no test
    // runs.
    QVERIFY2(PgServer().Error().isEmpty(), qPrintable(PgServer().Error()));
}

void TestServer::badSettings_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("message");
    // Every invalid-settings message starts with this text; the rows add only the part that names
    // the problem.
    const QString head = QStringLiteral("Il file di impostazioni Telvarno.ini non \u00E8 valido: ");
    QTest::newRow("unknown kind") << QByteArray("[Archivio]\nTipo=mysql\n")
                                  << head + "Tipo=mysql non \u00E8 un tipo di archivio conosciuto (file oppure postgresql).";
    QTest::newRow("port not a number") << QByteArray("[Archivio]\nTipo=postgresql\nDatabase=x\nPorta=cinque\n")
                                       << head + "Porta=cinque non \u00E8 un numero di porta (da 1 a 65535).";
    // Section, key and value are all accepted in any case: the message is about the missing
    // Database, not about the section or the kind, and it shows Tipo in lower case.
    QTest::newRow("no database") << QByteArray("[archivio]\ntipo=PostgreSQL\nHost=localhost\n")
                                 << head + "con Tipo=postgresql occorre indicare Database (oppure Servizio).";
    // A key the section does not know is refused even with Tipo=file.
    QTest::newRow("unknown key") << QByteArray("[Archivio]\nTipo=file\nServer=x\n")
                                 << head + "la voce Server della sezione [Archivio] non \u00E8 conosciuta.";
    QTest::newRow("not a line") << QByteArray("[Archivio]\nTipo postgresql\n")
                                << head + "la riga 2 (\"Tipo postgresql\") non ha la forma Nome=valore.";
    // The byte-order mark before the header and the CRLF line ends are accepted: the message is
    // about the kind, not about the header or the line form.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[Archivio]\r\nTipo=oracle\r\n")
                                     << head + "Tipo=oracle non \u00E8 un tipo di archivio conosciuto (file oppure postgresql).";
    // An empty message means the settings are usable and the folder's files are the archive; a
    // file without [Archivio] and an empty file count as the file kind.
    QTest::newRow("file kind") << QByteArray("[Archivio]\r\nTipo=file\r\n") << QString();
    QTest::newRow("other sections only") << QByteArray("[Altro]\nTipo=postgresql\n") << QString();
    QTest::newRow("empty file") << QByteArray() << QString();
}

void TestServer::badSettings()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, message);
    TestEnv env;
    env.WriteBytes(QStringLiteral("Telvarno.ini"), ini);
    // The startup check and the opening of an archive must give the same text.
    QCOMPARE(App::ProblemaArchivi(), message);
    QCOMPARE(OpenFailure(), message);
    // The folder's files are used only when the settings say so, never in place of a server.
    QCOMPARE(QFile::exists(env.File(kFileClienti)), message.isEmpty());
}

void TestServer::serverRefuses_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    QTest::newRow("nobody listening") << "port" << "Il server PostgreSQL 127.0.0.1:%2 non risponde: controllare che sia avviato e "
                                                   "raggiungibile da questa postazione (Host e Porta in Telvarno.ini).";
    QTest::newRow("unknown host") << "host" << "Il nome del server PostgreSQL nessun-server.invalid non \u00E8 conosciuto da "
                                               "questa postazione: controllare Host in Telvarno.ini.";
    QTest::newRow("wrong password") << "password" << "Il server PostgreSQL 127.0.0.1:%1 ha rifiutato l'accesso dell'utente "
                                                     "telvarno: controllare Utente e Password in Telvarno.ini.";
    QTest::newRow("no database") << "database" << "Il database nessuno non esiste sul server PostgreSQL 127.0.0.1:%1.";
    QTest::newRow("missing column") << "column" << "Nella tabella contatti del database %3 manca la colonna note.";
    QTest::newRow("narrower column") << "width" << "La colonna zona della tabella registro_chiamate del database %3 ha larghezza 10 invece di 50.";
    QTest::newRow("missing table") << "table" << "Nel database %3 manca la tabella registro_chiamate (archivio Registro_Chiamate.pro).";
    QTest::newRow("newer schema") << "version" << "Gli archivi del database %3 sono stati preparati da una versione pi\u00F9 "
                                                  "recente del programma (schema 2): aggiornare il programma su questa postazione.";
}

void TestServer::serverRefuses()
{
    QFETCH(QString, how);
    QFETCH(QString, message);
    TestEnv env;
    TPgServer &server = PgServer();
    // Each test gets a database of its own, so the cards of one test are never seen by another; an
    // empty name means creation failed.
    const QString db = server.CreateDatabase();
    QVERIFY(!db.isEmpty());
    QByteArray ini = server.Settings(db);
    // freePort matters only to the "port" row; the other messages have no %2, so its value does
    // not reach them.
    int freePort = server.Port() + 1;
    // The search skips the server's own port and any port where PQping gets anything other than no
    // response, since a server that answers, even with a refusal, would give a different message;
    // connect_timeout=2 bounds each probe.
    if (how == "port") {
        // A port nobody listens on.
        while (freePort == server.Port() || PQping(QStringLiteral("host=127.0.0.1 port=%1 connect_timeout=2").arg(freePort).toUtf8()) != PQPING_NO_RESPONSE)
            ++freePort;
        // Only the Porta entry changes, so host, database and credentials stay as the working
        // settings had them.
        ini.replace("Porta=" + QByteArray::number(server.Port()), "Porta=" + QByteArray::number(freePort));
    } else if (how == "host") {
        // The .invalid domain is reserved and never resolves, so the lookup fails on any machine.
        ini.replace("Host=127.0.0.1", "Host=nessun-server.invalid");
    } else if (how == "password") {
        ini = server.Settings(db, QStringLiteral("sbagliata"));
    } else if (how == "database") {
        // A database name the test does not create, unlike the one made above.
        ini = server.Settings(QStringLiteral("nessuno"));
    }
    env.WriteBytes(QStringLiteral("Telvarno.ini"), ini);
    // The schema rows damage a database that already works, since its tables exist only after the
    // program has made them on first use.
    const QString sql = how == "column"    ? "ALTER TABLE contatti DROP COLUMN note"
                        : how == "width"   ? "ALTER TABLE registro_chiamate ALTER COLUMN zona TYPE varchar(10)"
                        : how == "table"   ? "DROP TABLE registro_chiamate"
                        : how == "version" ? "UPDATE telvarno_schema SET valore = 2 WHERE nome = 'versione'"
                                           : QString();
    if (!sql.isEmpty()) {
        QCOMPARE(App::ProblemaArchivi(), QString());   // the schema made on first use
        // One card is stored before the damage, so the read in the "column" row has a record to
        // fetch.
        AddCustomer({{C::Cliente, "Rossi"}});
        // Run returns empty text when the statement succeeds, otherwise the server's error, which
        // the comparison then shows.
        QCOMPARE(server.Run(db, sql), QString());
    }
    const QString expected = QString(message)
                                 .replace(QLatin1String("%1"), QString::number(server.Port()))
                                 .replace(QLatin1String("%2"), QString::number(freePort))
                                 .replace(QLatin1String("%3"), db);
    const QString problem = App::ProblemaArchivi();
    // Only the start is compared, leaving room for whatever detail follows it.
    QVERIFY2(problem.startsWith(expected), qPrintable(problem));
    if (how == "column") {
        // On a connection opened before the column went, the action says so all the same.
        const QString failure = OpenFailure();
        // Opening and counting need not touch the dropped column, so this may succeed; if it
        // fails, the message must name the table.
        QVERIFY2(failure.isEmpty() || failure.contains(QStringLiteral("contatti")), qPrintable(failure));
        try {
            TArchivio a;
            a.Open(kFileClienti, C::Size);
            a.Seek(0);
            C r;
            a.Read(r);
            // Reached only if the read succeeded without the column, which fails the test.
            QFAIL("read a table without its column");
        } catch (const EArchivioServer &e) {
            QVERIFY2(e.Messaggio().contains(QStringLiteral("contatti")), qPrintable(e.Messaggio()));
        }
    } else if (sql.isEmpty()) {
        // For the connection rows, opening an archive fails with the same text as the startup
        // check.
        QVERIFY(OpenFailure().startsWith(expected));
    }
    // In no row does the program fall back on a file in the folder in place of the server.
    QVERIFY(!QFile::exists(env.File(kFileClienti)));
}

void TestServer::launcherKeepsTheCardsClosed()
{
    TestEnv env(true);
    // Settings that name a database the test never creates, so the click on the tile must fail.
    env.WriteBytes(QStringLiteral("Telvarno.ini"), PgServer().Settings(QStringLiteral("nessuno")));
    TfrmAvvio *launcher = frmAvvio();
    ShowActive(launcher);
    auto *tile = launcher->findChild<TPicture *>(QStringLiteral("imgApp01"));
    QVERIFY(tile);
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    // Exactly one message, an error naming the database, while the card stays closed and the
    // launcher stays open.
    QCOMPARE(Msg::Test::Log().size(), 1);
    QCOMPARE(Msg::Test::Log().first().kind, Msg::Kind::Error);
    QVERIFY(Msg::Test::Log().first().text.startsWith(QStringLiteral("Il database nessuno non esiste")));
    QVERIFY(!frmClienti()->isVisible());
    QVERIFY(launcher->isVisible());
    QVERIFY(!QFile::exists(env.File(kFileClienti)));
    // Mended, the tile opens the card.
    const QString db = PgServer().CreateDatabase();
    QVERIFY(!db.isEmpty());
    env.WriteBytes(QStringLiteral("Telvarno.ini"), PgServer().Settings(db));
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    QVERIFY(frmClienti()->isVisible());
    // Still one message: opening the card added none.
    QCOMPARE(Msg::Test::Log().size(), 1);
}

void TestServer::serverStoppedDuringSave()
{
    // Declared before the server is stopped, so the restart happens even when an assertion fails
    // midway.
    RunningAfterwards guard;
    TestEnv env;
    TPgServer &server = PgServer();
    const QString db = server.CreateDatabase();
    QVERIFY(!db.isEmpty());
    env.WriteBytes(QStringLiteral("Telvarno.ini"), server.Settings(db));
    AddCustomer({{C::Cliente, "Rossi"}, {C::Note, "prima"}});
    AddCustomer({{C::Cliente, "Verdi"}});
    // Another session holds the card, so that the save waits on the server, half-way.
    const QByteArray conninfo = QStringLiteral("host=127.0.0.1 port=%1 dbname=%2 user=telvarno password=%3")
                                    .arg(server.Port())
                                    .arg(db, TPgServer::kPassword)
                                    .toUtf8();
    PGconn *holder = PQconnectdb(conninfo.constData());
    QCOMPARE(PQstatus(holder), CONNECTION_OK);
    PQclear(PQexec(holder, "BEGIN"));
    // Inside the open transaction, FOR UPDATE locks the first card's row until the transaction
    // ends; the save's write to that row has to wait on it.
    PQclear(PQexec(holder, "SELECT * FROM contatti WHERE posizione = 1 FOR UPDATE"));
    // Atomic because the main thread reads it while the save's thread sets it; failure is read
    // only after join, which orders it.
    std::atomic<bool> finished{false};
    QString failure;
    // The save blocks on the lock, so it runs on its own thread, leaving the main thread free to
    // watch it and stop the server.
    std::thread save([&] {
        try {
            TArchivio a;
            a.Open(kFileClienti, C::Size);
            a.Seek(0);
            C r;
            a.Read(r);
            C edited = r;
            edited.Set(C::Note, QStringLiteral("dopo"));
            a.Seek(0);
            // The record as read is passed as the expected previous version of the card.
            a.WriteIfUnchanged(edited, r);
            // A save that completes sets "saved", which the check on the message below does not
            // accept.
            failure = QStringLiteral("saved");
        } catch (const EArchivioServer &e) {
            failure = e.Messaggio();
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        finished = true;
    });
    // The save is waiting for the card's lock on the server.
    QTRY_VERIFY_WITH_TIMEOUT(server.Value(db, "SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'") == "1", 20000);
    QVERIFY(!finished);
    // Gone at once with the card still held: the save never gets past its wait.
    const bool stopped = server.Stop(true);
    // The thread ends only once its connection breaks, so it is joined after the stop; the holder
    // is closed after that.
    save.join();
    PQfinish(holder);
    QVERIFY(stopped);
    // The save must fail with the message about the lost connection.
    QVERIFY2(failure.startsWith(QStringLiteral("La connessione con il server PostgreSQL 127.0.0.1:")), qPrintable(failure));
    // Stopped: the archive-access message names the server.
    const QString down = OpenFailure();
    // While the server is down, opening an archive reports that it does not answer.
    QVERIFY2(down.contains(QStringLiteral("non risponde")), qPrintable(down));
    QVERIFY(server.Start());
    // Back: the record is whole, as one of the two versions, and the archive works again.
    const C after = ReadAt<C>(kFileClienti, 1);
    QCOMPARE(after.Get(C::Note), QStringLiteral("prima"));
    QCOMPARE(after.Get(C::Cliente), QStringLiteral("Rossi"));
    TArchivio a;
    a.Open(kFileClienti, C::Size);
    // Still two cards: the interrupted save added none.
    QCOMPARE(a.Count(), 2);
    a.Seek(0);
    C r = after;
    r.Set(C::Note, QStringLiteral("di nuovo"));
    a.Write(r);
    // Closed before ReadAt, which opens the archive for itself.
    a.Close();
    QCOMPARE(ReadAt<C>(kFileClienti, 1).Get(C::Note), QStringLiteral("di nuovo"));
}

void TestServer::cardUsableOnceTheServerIsBack()
{
    RunningAfterwards guard;
    TestEnv env(true);
    TPgServer &server = PgServer();
    const QString db = server.CreateDatabase();
    QVERIFY(!db.isEmpty());
    env.WriteBytes(QStringLiteral("Telvarno.ini"), server.Settings(db));
    AddCustomer({{C::Cliente, "Rossi Mario"}, {C::Recapito, "06 1"}, {C::CodFisc, "RSSMRA80A01H501U"}, {C::Ricontatta, kNo}});
    TfrmClienti *card = frmClienti();
    ShowActive(card);
    // Shows the first card, the one that is then edited.
    Click(card, QStringLiteral("cmdPrimo"));
    SetTextOf(card, QStringLiteral("txtNote"), QStringLiteral("dopo"));
    // Stopped before the save begins, unlike serverStoppedDuringSave, where it stops during the
    // save.
    QVERIFY(server.Stop());
    Click(card, QStringLiteral("cmdSalva"));
    QCOMPARE(Msg::Test::Log().size(), 1);
    QCOMPARE(Msg::Test::Log().first().kind, Msg::Kind::Error);
    // The generic heading about the archive, then the "\n\r\n\r" separator, then the server's
    // details.
    QVERIFY2(Msg::Test::Log().first().text.startsWith(
                 QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rIl server PostgreSQL 127.0.0.1:")),
             qPrintable(Msg::Test::Log().first().text));
    QVERIFY(server.Start());
    // Cleared so the count below sees only the second save's message.
    Msg::Test::ClearLog();
    if (!card->isActiveWindow())
        ShowActive(card);
    // The edit from before the failed save is still on the card; this save writes it without
    // typing it again.
    Click(card, QStringLiteral("cmdSalva"));
    QCOMPARE(Msg::Test::Log().size(), 1);
    QCOMPARE(Msg::Test::Log().first().text, QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    QCOMPARE(ReadAt<C>(kFileClienti, 1).Get(C::Note), QStringLiteral("dopo"));
}

void TestServer::copyToTheServerAndBack()
{
    TestEnv env;
    FillFolder();
    const QByteArray customers = env.Bytes(kFileClienti);
    const QByteArray calls = env.Bytes(kFileChiamate);
    // 250 records make exactly 250 record sizes: the file has nothing besides the records.
    QCOMPARE(customers.size(), 250 * C::Size);
    const QString db = PgServer().CreateDatabase();
    QVERIFY(!db.isEmpty());
    // The settings are parsed from text and passed to the copy; Telvarno.ini is not written yet,
    // so the program still uses the folder.
    const Archivio::TImpostazioni settings = Archivio::LeggiImpostazioni(PgServer().Settings(db));
    qint64 lastDone = 0, lastTotal = 0;
    // Returning true lets the copy go on; the last report must be 950 of 950, the 250 customers
    // plus the 700 calls.
    const Archivio::TEsito up = Archivio::CopiaSulServer(settings, [&](qint64 done, qint64 total) {
        lastDone = done;
        lastTotal = total;
        return true;
    });
    QVERIFY2(up.riuscito, qPrintable(up.messaggio));
    QCOMPARE(up.clienti, 250);
    QCOMPARE(up.chiamate, 700);
    QCOMPARE(lastDone, 950);
    QCOMPARE(lastTotal, 950);
    QCOMPARE(PgServer().Value(db, "SELECT count(*) FROM contatti"), QStringLiteral("250"));
    // The program on the server reads what the files held, and appends after it.
    env.WriteBytes(QStringLiteral("Telvarno.ini"), PgServer().Settings(db));
    // Positions start at 1, so card 250 on the server matches the file's record at byte offset 249
    // record sizes.
    QCOMPARE(ReadAt<C>(kFileClienti, 250).Get(C::Cliente), C(C::View(customers.constData() + 249 * C::Size)).Get(C::Cliente));
    QTemporaryDir back;
    // An empty callback: the copy runs with no progress reports, into an empty temporary folder.
    const Archivio::TEsito down = Archivio::CopiaDalServer(settings, back.path(), {});
    QVERIFY2(down.riuscito, qPrintable(down.messaggio));
    QFile c(back.filePath(kFileClienti)), k(back.filePath(kFileChiamate));
    QVERIFY(c.open(QIODevice::ReadOnly) && k.open(QIODevice::ReadOnly));
    // The files written back equal the originals byte for byte.
    QVERIFY(c.readAll() == customers);
    QVERIFY(k.readAll() == calls);
    // Written back into a folder that holds archives: refused, nothing replaced.
    const Archivio::TEsito again = Archivio::CopiaDalServer(settings, back.path(), {});
    QVERIFY(!again.riuscito);
    QVERIFY(again.messaggio.contains(QStringLiteral("c'\u00E8 gi\u00E0 un archivio Contatti.pro")));
}

void TestServer::copyRefusedOrCancelledLeavesNothing()
{
    TestEnv env;
    FillFolder();
    const QString db = PgServer().CreateDatabase();
    QVERIFY(!db.isEmpty());
    const Archivio::TImpostazioni settings = Archivio::LeggiImpostazioni(PgServer().Settings(db));
    // Stopped half-way: nothing on the server.
    const Archivio::TEsito stopped = Archivio::CopiaSulServer(settings, [](qint64 done, qint64) { return done < 300; });
    QVERIFY(!stopped.riuscito);
    QCOMPARE(stopped.messaggio, QStringLiteral("Copia annullata: nulla \u00E8 stato copiato sul server."));
    QCOMPARE(PgServer().Value(db, "SELECT count(*) FROM contatti"), QStringLiteral("0"));
    QCOMPARE(PgServer().Value(db, "SELECT count(*) FROM registro_chiamate"), QStringLiteral("0"));
    QCOMPARE(PgServer().Value(db, "SELECT sum(valore) FROM telvarno_schema WHERE nome <> 'versione'"), QStringLiteral("0"));
    // Into a database that holds cards: refused.
    QVERIFY(Archivio::CopiaSulServer(settings, {}).riuscito);
    const Archivio::TEsito twice = Archivio::CopiaSulServer(settings, {});
    QVERIFY(!twice.riuscito);
    QVERIFY(twice.messaggio.startsWith(QStringLiteral("Il database del server contiene gi\u00E0 delle schede")));
    // The refused copy left the 250 cards as they were.
    QCOMPARE(PgServer().Value(db, "SELECT count(*) FROM contatti"), QStringLiteral("250"));
}

void TestServer::copyCommands()
{
    // The program itself, copied into a folder of its own with the archives and Telvarno.ini.
    TestEnv env;
    FillFolder();
    const QByteArray customers = env.Bytes(kFileClienti);
    const QByteArray calls = env.Bytes(kFileChiamate);
    const QString db = PgServer().CreateDatabase();
    QVERIFY(!db.isEmpty());
    env.WriteBytes(QStringLiteral("Telvarno.ini"), PgServer().Settings(db));
    // The copy of the program runs from the test's folder, where the settings and the archives
    // lie.
    const QString program = env.File(QStringLiteral("telvarno"));
    QVERIFY(QFile::copy(QStringLiteral(TELVARNO_PATH), program));
    // Output and errors come back merged; the program gets two minutes, and a run that does not
    // finish returns -1, leaving output as it was.
    auto run = [&](const QStringList &args, QString *output) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        if (!p.waitForFinished(120000))
            return -1;
        *output = QString::fromLocal8Bit(p.readAll());
        return p.exitCode();
    };
    QString out;
    QCOMPARE(run({QStringLiteral("--prepara-server")}, &out), 0);
    QVERIFY2(out.contains(QStringLiteral("Gli archivi sul server 127.0.0.1:%1 sono pronti.").arg(PgServer().Port())), qPrintable(out));
    QCOMPARE(run({QStringLiteral("--copia-sul-server")}, &out), 0);
    // The progress line is printed with two leading blanks.
    QVERIFY2(out.contains(QStringLiteral("  950 di 950 schede (100%)")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("Copia riuscita: 250 clienti e 700 chiamate sono ora sul server")), qPrintable(out));
    // Again: the database holds cards now, and the command says so with a failure status.
    QCOMPARE(run({QStringLiteral("--copia-sul-server")}, &out), 1);
    QVERIFY(out.contains(QStringLiteral("Il database del server contiene gi\u00E0 delle schede")));
    QTemporaryDir back;
    // The command takes the target folder as its argument.
    QCOMPARE(run({QStringLiteral("--copia-dal-server"), back.path()}, &out), 0);
    QVERIFY2(out.contains(QStringLiteral("Copia riuscita: 250 clienti e 700 chiamate scritti")), qPrintable(out));
    QFile c(back.filePath(kFileClienti)), k(back.filePath(kFileChiamate));
    QVERIFY(c.open(QIODevice::ReadOnly) && k.open(QIODevice::ReadOnly));
    QVERIFY(c.readAll() == customers);
    QVERIFY(k.readAll() == calls);
    // A settings file that names no server.
    env.WriteBytes(QStringLiteral("Telvarno.ini"), "[Archivio]\nTipo=file\n");
    // With the file kind the command has no server to copy to and exits with status 1.
    QCOMPARE(run({QStringLiteral("--copia-sul-server")}, &out), 1);
    QVERIFY(out.contains(QStringLiteral("non indica un server")));
}

void TestServer::appendManyAllOrNothing()
{
    TestEnv env;
    USE_STORE(env, QStringLiteral("postgresql"));
    AddCustomer({{C::Cliente, "Primo"}});
    // The third record holds a character the server cannot hold: none of them goes in.
    QByteArray records;
    for (int i = 0; i < 3; ++i) {
        C r;
        r.Set(C::Cliente, QStringLiteral("Importato %1").arg(i));
        records += QByteArray(r.Data(), C::Size);
    }
    // Only the third record carries the byte; the first two are valid on their own.
    records[2 * C::Size + C::Def(C::Note).offset] = 1;   // a one-byte text: NUL
    TArchivio a;
    a.Open(kFileClienti, C::Size);
    // The three records go in one call; the failure leaves the count at 1, so the first two were
    // not kept either.
    QVERIFY_THROWS_EXCEPTION(EArchivioServer, a.Append(records.constData(), 3));
    QCOMPARE(a.Count(), 1);
    a.Close();
    AddCustomer({{C::Cliente, "Dopo"}});
    // The next append takes position 2: the refused batch left no gap.
    QCOMPARE(ReadAt<C>(kFileClienti, 2).Get(C::Cliente), QStringLiteral("Dopo"));
}

void TestServer::eightWorkstations_data()
{
    // One row for each store, so the same race runs on the folder and on the server.
    OneRowPerStore();
}

void TestServer::eightWorkstations()
{
    QFETCH(QString, store);
    TestEnv env;
    USE_STORE(env, store);
    // Eight base cards, each with Note "0", which the rewrites then raise.
    for (int i = 0; i < 8; ++i)
        AddCustomer({{C::Cliente, QStringLiteral("Base %1").arg(i)}, {C::Note, "0"}});
    constexpr int kWorkers = 8;
    constexpr int kRounds = 40;
    QList<QProcess *> workers;
    for (int w = 0; w < kWorkers; ++w) {
        auto *p = new QProcess(this);
        // Each worker gets the folder, its index and the number of rounds, and prints its appends,
        // rewrites and refusals separated by blanks.
        p->start(QStringLiteral(RACE_PATH), {env.Folder(), QString::number(w), QString::number(kRounds)});
        workers << p;
    }
    int appends = 0, rewrites = 0, refusals = 0;
    for (QProcess *p : workers) {
        // Each worker has up to four minutes to finish and must exit with status 0.
        QVERIFY(p->waitForFinished(240000));
        QCOMPARE(p->exitCode(), 0);
        const QList<QByteArray> figures = p->readAllStandardOutput().trimmed().split(' ');
        QCOMPARE(figures.size(), 3);
        appends += figures[0].toInt();
        rewrites += figures[1].toInt();
        refusals += figures[2].toInt();
        delete p;
    }
    QCOMPARE(appends, kWorkers * kRounds);
    // Each worker counts one append and one rewrite per round: 8 × 40 = 320 of each.
    QCOMPARE(rewrites, kWorkers * kRounds);
    // Every append is there once; no rewrite was lost: the numbers in Note add up to the
    // rewrites done, each of them over the version before it.
    QSet<QString> names;
    int total = 0, count = 0;
    ScanArchive<C>(kFileClienti, [&](const C::View &r, int) {
        ++count;
        names.insert(r.Get(C::Cliente));
        total += r.Get(C::Note).toInt();
    });
    // 8 base cards plus 320 appends gives 328 cards.
    QCOMPARE(count, 8 + kWorkers * kRounds);
    // Distinct names: no append was stored twice.
    QCOMPARE(names.size(), count);
    for (int w = 0; w < kWorkers; ++w)
        for (int k = 0; k < kRounds; ++k)
            QVERIFY(names.contains(QStringLiteral("W%1:%2").arg(w).arg(k)));
    // The base cards start at 0, so after 320 rewrites the Notes must add up to 320; a rewrite
    // written over a stale version would make the sum fall short.
    QCOMPARE(total, rewrites);
    // Refusals depend on timing, so they are reported, not checked.
    qInfo("%s: %d refusals of a rewrite over another workstation's save", qPrintable(store), refusals);
}

QTEST_MAIN(TestServer)
#include "tst_server.moc"
