// The record files: field encoding, the two layouts byte by byte, the store's rules,
// and appends from several processes at once.
#include "archive/Archivio.h"
#include "archive/Scan.h"
#include "archive/SchedaChiamata.h"
#include "archive/SchedaCliente.h"
#include "base/ShortText.h"
#include "support/TestEnv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <limits>

class TestArchivio : public QObject
{
    Q_OBJECT
private slots:
    void layoutOffsets_data();
    void layoutOffsets();
    void storeField_data();
    void storeField();
    void loadIgnoresBytesAfterTheText();
    void zerosAfterTheText();
    void undefinedBytesReadAsThemselves();
    void lengthByteAboveWidthReadsTheWidth();
    void ricontattaBytes_data();
    void ricontattaBytes();
    void missingFileIsCreatedEmpty();
    void recordsLieBackToBack();
    void partialTailNotCountedAndOverwritten();
    void rewriteInPlaceKeepsLength();
    void readBeyondTheEndFails();
    void cardStepReadsOneRecord();
    void unopenableArchiveFails();
    void countBeyondAnyRecordNumberFails();
    void rewriteOnlyOverTheRecordAsLoaded();
    void interruptedRewriteIsCompleted_data();
    void interruptedRewriteIsCompleted();
    void concurrentAppendsAllArrive();
};

void TestArchivio::layoutOffsets_data()
{
    QTest::addColumn<bool>("customer");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("width");
    using C = TSchedaCliente;
    using K = TSchedaChiamata;
    QTest::newRow("Cliente") << true << int(C::Field::Cliente) << 0 << 50;
    QTest::newRow("ProvNasc") << true << int(C::Field::ProvNasc) << 133 << 2;
    QTest::newRow("Sesso") << true << int(C::Field::Sesso) << 136 << 1;
    QTest::newRow("Estremi") << true << int(C::Field::Estremi) << 300 << 250;
    QTest::newRow("CodFisc") << true << int(C::Field::CodFisc) << 726 << 16;
    QTest::newRow("Iban") << true << int(C::Field::Iban) << 817 << 27;
    QTest::newRow("Zona") << true << int(C::Field::Zona) << 1310 << 50;
    QTest::newRow("Ricontatta") << true << int(C::Field::Ricontatta) << 1863 << 2;
    QTest::newRow("File01") << true << int(C::Field::File01) << 1866 << 250;
    QTest::newRow("Desc03") << true << int(C::Field::Desc03) << 3121 << 250;
    QTest::newRow("GiornoRit") << false << int(K::Field::GiornoRit) << 0 << 2;
    QTest::newRow("DataRit") << false << int(K::Field::DataRit) << 19 << 10;
    QTest::newRow("OraRit") << false << int(K::Field::OraRit) << 36 << 5;
    QTest::newRow("Tipo") << false << int(K::Field::Tipo) << 42 << 20;
    QTest::newRow("Cliente call") << false << int(K::Field::Cliente) << 667 << 50;
    QTest::newRow("CodFisc call") << false << int(K::Field::CodFisc) << 718 << 16;
    QTest::newRow("Operatore") << false << int(K::Field::Operatore) << 1170 << 120;
}

void TestArchivio::layoutOffsets()
{
    QFETCH(bool, customer);
    QFETCH(int, field);
    QFETCH(int, offset);
    QFETCH(int, width);
    const FieldDef &d = customer ? TSchedaCliente::Def(TSchedaCliente::Field(field))
                                 : TSchedaChiamata::Def(TSchedaChiamata::Field(field));
    QCOMPARE(d.offset, offset);
    QCOMPARE(d.width, width);
    // A text of exactly the width lands at the offset, after its length byte.
    TSchedaCliente c;
    TSchedaChiamata k;
    char *bytes = customer ? c.Data() : k.Data();
    const QString text(width, u'x');
    if (customer)
        c.Set(TSchedaCliente::Field(field), text);
    else
        k.Set(TSchedaChiamata::Field(field), text);
    QCOMPARE(int(static_cast<unsigned char>(bytes[offset])), width);
    QCOMPARE(QByteArray(bytes + offset + 1, width), QByteArray(width, 'x'));
}

void TestArchivio::storeField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");   // length byte and text bytes of the Cliente field (width 50)
    QTest::addColumn<QString>("loaded");
    const QString sixty = QString(60, u'a');
    QTest::newRow("plain") << QStringLiteral("Rossi Mario") << QByteArray("\x0bRossi Mario") << QStringLiteral("Rossi Mario");
    QTest::newRow("cut to width") << sixty << (QByteArray(1, char(50)) + QByteArray(50, 'a')) << QString(50, u'a');
    QTest::newRow("blanks only") << QStringLiteral("   \t ") << QByteArray(1, '\0') << QString();
    QTest::newRow("trimmed") << QStringLiteral("  \tBianchi\r\n ") << QByteArray("\x07" "Bianchi") << QStringLiteral("Bianchi");
    QTest::newRow("greek letter") << QStringLiteral("a\u03B1b") << QByteArray("\x03" "a?b") << QStringLiteral("a?b");
    QTest::newRow("accents single bytes") << QStringLiteral("\u00E0\u00E8\u00E9\u00EC\u00F2\u00F9")
                                          << QByteArray("\x06\xE0\xE8\xE9\xEC\xF2\xF9") << QStringLiteral("\u00E0\u00E8\u00E9\u00EC\u00F2\u00F9");
    QTest::newRow("euro sign") << QStringLiteral("10 \u20AC") << QByteArray("\x04" "10 \x80") << QStringLiteral("10 \u20AC");
    QTest::newRow("no case change") << QStringLiteral("abc") << QByteArray("\x03" "abc") << QStringLiteral("abc");
    // The five bytes Windows-1252 leaves undefined are no characters of it: stored as any other.
    QTest::newRow("undefined bytes' code points")
        << QStringLiteral("a\u0081\u008D\u008F\u0090\u009Db") << QByteArray("\x07" "a?????b") << QStringLiteral("a?????b");
}

void TestArchivio::storeField()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    QFETCH(QString, loaded);
    TSchedaCliente r;
    r.Set(TSchedaCliente::Cliente, text);
    QCOMPARE(QByteArray(r.Data(), stored.size()), stored);
    QCOMPARE(r.Get(TSchedaCliente::Cliente), loaded);
}

void TestArchivio::loadIgnoresBytesAfterTheText()
{
    // Files written by older copies of the program carry old bytes after the text: the
    // reader ignores them.
    QByteArray bytes(TSchedaCliente::Size, '\0');
    bytes.replace(0, 21, QByteArray("\x04NeriGiuseppe Maria"));
    const TSchedaCliente r = TSchedaCliente(TSchedaCliente::View(bytes.constData()));
    QCOMPARE(r.Get(TSchedaCliente::Cliente), QStringLiteral("Neri"));
}

void TestArchivio::zerosAfterTheText()
{
    // A shortened field keeps nothing of its longer text, in the buffer and in the file.
    TSchedaCliente r;
    r.Set(TSchedaCliente::Cliente, QStringLiteral("Verdi Giuseppe Maria"));
    r.Set(TSchedaCliente::Cliente, QStringLiteral("Neri"));
    QCOMPARE(QByteArray(r.Data(), 51), QByteArray("\x04Neri") + QByteArray(46, '\0'));

    // A record read with old bytes after its texts (and a length byte past its field) is
    // written with zeros there: every field, whatever it held.
    TestEnv env;
    QByteArray old(TSchedaCliente::Size, '\x55');
    const auto put = [&old](TSchedaCliente::Field f, const QByteArray &text) {
        const FieldDef &d = TSchedaCliente::Def(f);
        old[d.offset] = char(text.size());
        old.replace(d.offset + 1, text.size(), text);
    };
    for (int f = 0; f < TSchedaCliente::FieldCount; ++f)
        put(TSchedaCliente::Field(f), QByteArray());
    put(TSchedaCliente::Cliente, "Neri");
    put(TSchedaCliente::Iban, "IT60X0542811101000000123456");
    old[TSchedaCliente::Def(TSchedaCliente::Sesso).offset] = char(200);
    TSchedaCliente loaded = TSchedaCliente(TSchedaCliente::View(old.constData()));
    loaded.Set(TSchedaCliente::Iban, QString());   // the IBAN cleared on the card
    TArchivio a;
    a.Open(kFileClienti, TSchedaCliente::Size);
    a.Seek(0);
    a.Write(loaded);
    a.Close();
    const QByteArray file = env.Bytes(kFileClienti);
    QCOMPARE(file.size(), TSchedaCliente::Size);
    QByteArray expected(TSchedaCliente::Size, '\0');
    expected.replace(0, 5, "\x04Neri");
    const int sesso = TSchedaCliente::Def(TSchedaCliente::Sesso).offset;
    expected[sesso] = '\x01';   // read as the field's width, written as it
    expected[sesso + 1] = '\x55';
    QCOMPARE(file, expected);
    QVERIFY(!file.contains("IT60"));
}

void TestArchivio::countBeyondAnyRecordNumberFails()
{
    // A file with more records than a record number can hold (a sparse file: nothing is
    // written to disk) is an archive failure, not a count that wraps.
    TestEnv env;
    const qint64 records = qint64(std::numeric_limits<int>::max()) + 1;
    {
        QFile f(env.File(kFileChiamate));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(records * TSchedaChiamata::Size));
    }
    TArchivio a;
    a.Open(kFileChiamate, TSchedaChiamata::Size);
    QVERIFY_THROWS_EXCEPTION(EArchivio, a.Count());
    QVERIFY_THROWS_EXCEPTION(EArchivio, a.Seek(0));
    a.Close();

    // One record fewer is the largest archive there is.
    {
        QFile f(env.File(kFileChiamate));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.resize((records - 1) * TSchedaChiamata::Size + 7));
    }
    a.Open(kFileChiamate, TSchedaChiamata::Size);
    QCOMPARE(a.Count(), std::numeric_limits<int>::max());
    a.Close();
    QFile::remove(env.File(kFileChiamate));
}

void TestArchivio::rewriteOnlyOverTheRecordAsLoaded()
{
    // Two workstations (two handles) load the same record; the first saves, the second's
    // save finds the record changed and writes nothing, until it agrees to the new version.
    TestEnv env;
    TSchedaCliente original;
    original.Set(TSchedaCliente::Cliente, QStringLiteral("Rossi Mario"));
    original.Set(TSchedaCliente::TelCasa, QStringLiteral("06 111"));
    TArchivio setup;
    setup.Open(kFileClienti, TSchedaCliente::Size);
    setup.Seek(0);
    setup.Write(original);
    setup.Seek(1);
    setup.Write(original);
    setup.Close();

    TArchivio first, second;
    TSchedaCliente loadedByFirst, loadedBySecond;
    first.Open(kFileClienti, TSchedaCliente::Size);
    second.Open(kFileClienti, TSchedaCliente::Size);
    first.Seek(0);
    first.Read(loadedByFirst);
    second.Seek(0);
    second.Read(loadedBySecond);

    TSchedaCliente byFirst = loadedByFirst;
    byFirst.Set(TSchedaCliente::TelCasa, QStringLiteral("06 222"));
    first.Seek(0);
    QVERIFY(first.WriteIfUnchanged(byFirst, loadedByFirst, nullptr));

    TSchedaCliente bySecond = loadedBySecond;
    bySecond.Set(TSchedaCliente::Note, QStringLiteral("seconda postazione"));
    TSchedaCliente current;
    second.Seek(0);
    QVERIFY(!second.WriteIfUnchanged(bySecond, loadedBySecond, &current));
    QCOMPARE(current.Get(TSchedaCliente::TelCasa), QStringLiteral("06 222"));
    QCOMPARE(current.Differences(bySecond),
             (QList<TSchedaCliente::Field>{TSchedaCliente::TelCasa, TSchedaCliente::Note}));
    QCOMPARE(env.Bytes(kFileClienti).left(TSchedaCliente::Size),
             QByteArray(TSchedaCliente::Clean(byFirst).Data(), TSchedaCliente::Size));

    // Told, the second overwrites the version it has now seen.
    second.Seek(0);
    QVERIFY(second.WriteIfUnchanged(bySecond, current, nullptr));
    QCOMPARE(second.Position(), 1);
    first.Close();
    second.Close();
    TSchedaCliente now;
    TArchivio check;
    check.Open(kFileClienti, TSchedaCliente::Size);
    check.Seek(0);
    check.Read(now);
    QCOMPARE(now.Get(TSchedaCliente::Note), QStringLiteral("seconda postazione"));
    QCOMPARE(now.Get(TSchedaCliente::TelCasa), QStringLiteral("06 111"));

    // The same texts with other bytes after them are the same record: no conflict.
    QByteArray noisy(original.Data(), TSchedaCliente::Size);
    noisy[12] = 'x';   // after "Rossi Mario"
    const TSchedaCliente loadedNoisy = TSchedaCliente(TSchedaCliente::View(noisy.constData()));
    check.Seek(1);
    QVERIFY(check.WriteIfUnchanged(original, loadedNoisy, nullptr));
    check.Close();
}

void TestArchivio::undefinedBytesReadAsThemselves()
{
    // Files that hold them still read them, as Windows does.
    const QByteArray bytes("\x81\x8D\x8F\x90\x9D\x80", 6);
    QCOMPARE(ShortText::FromWin1252(bytes.constData(), 6), QStringLiteral("\u0081\u008D\u008F\u0090\u009D\u20AC"));
}

void TestArchivio::lengthByteAboveWidthReadsTheWidth()
{
    TSchedaCliente r;
    r.Set(TSchedaCliente::Sesso, QStringLiteral("M"));
    r.Set(TSchedaCliente::Recapito, QStringLiteral("0612345"));
    r.Data()[TSchedaCliente::Def(TSchedaCliente::Sesso).offset] = char(200);
    QCOMPARE(r.Get(TSchedaCliente::Sesso), QStringLiteral("M"));
}

void TestArchivio::ricontattaBytes_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("S\u00EC") << kSi << QByteArray("\x02\x53\xEC");
    QTest::newRow("No") << kNo << QByteArray("\x02\x4E\x6F");
}

void TestArchivio::ricontattaBytes()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, bytes);
    TestEnv env;
    TSchedaCliente r;
    r.Set(TSchedaCliente::Cliente, QStringLiteral("Rossi"));
    r.Set(TSchedaCliente::Ricontatta, value);
    TArchivio a;
    a.Open(kFileClienti, TSchedaCliente::Size);
    a.Seek(a.Count());
    a.Write(r);
    a.Close();
    const QByteArray file = env.Bytes(kFileClienti);
    QCOMPARE(file.size(), 3372);
    QCOMPARE(file.mid(1863, 3), bytes);
}

void TestArchivio::missingFileIsCreatedEmpty()
{
    TestEnv env;
    TArchivio a;
    a.Open(kFileChiamate, TSchedaChiamata::Size);
    QCOMPARE(a.Count(), 0);
    a.Close();
    TScan<TSchedaChiamata> scan(kFileChiamate);
    QVERIFY(!scan.Next());
    QVERIFY(QFile::exists(env.File(kFileChiamate)));
    QCOMPARE(env.Bytes(kFileChiamate).size(), 0);
}

void TestArchivio::recordsLieBackToBack()
{
    TestEnv env;
    TArchivio a;
    a.Open(kFileClienti, TSchedaCliente::Size);
    for (int i = 1; i <= 3; ++i) {
        TSchedaCliente r;
        r.Set(TSchedaCliente::Cliente, QStringLiteral("Cliente %1").arg(i));
        a.Seek(a.Count());
        a.Write(r);
        QCOMPARE(a.Position(), i);
    }
    QCOMPARE(a.Count(), 3);
    a.Close();
    const QByteArray file = env.Bytes(kFileClienti);
    QCOMPARE(file.size(), 3 * 3372);
    QCOMPARE(file.mid(3372, 10), QByteArray("\x09" "Cliente 2"));

    // A scan reads them in file order; the position it hands is the record's number.
    QStringList names;
    QList<int> positions;
    ScanArchive<TSchedaCliente>(kFileClienti, [&](const TSchedaCliente::View &r, int position) {
        names << r.Get(TSchedaCliente::Cliente);
        positions << position;
    });
    QCOMPARE(names, (QStringList{"Cliente 1", "Cliente 2", "Cliente 3"}));
    QCOMPARE(positions, (QList<int>{1, 2, 3}));
}

void TestArchivio::partialTailNotCountedAndOverwritten()
{
    TestEnv env;
    TSchedaChiamata first;
    first.Set(TSchedaChiamata::Oggetto, QStringLiteral("primo"));
    env.WriteBytes(kFileChiamate, QByteArray(first.Data(), TSchedaChiamata::Size) + QByteArray(500, '\x7f'));

    TArchivio a;
    a.Open(kFileChiamate, TSchedaChiamata::Size);
    QCOMPARE(a.Count(), 1);
    TSchedaChiamata second;
    second.Set(TSchedaChiamata::Oggetto, QStringLiteral("secondo"));
    a.Seek(a.Count());
    a.Write(second);
    QCOMPARE(a.Position(), 2);
    QCOMPARE(a.Count(), 2);
    a.Close();
    const QByteArray file = env.Bytes(kFileChiamate);
    QCOMPARE(file.size(), 2 * TSchedaChiamata::Size);
    QCOMPARE(file.mid(TSchedaChiamata::Size), QByteArray(second.Data(), TSchedaChiamata::Size));
}

void TestArchivio::rewriteInPlaceKeepsLength()
{
    TestEnv env;
    TArchivio a;
    a.Open(kFileClienti, TSchedaCliente::Size);
    for (int i = 0; i < 4; ++i) {
        TSchedaCliente r;
        r.Set(TSchedaCliente::Cliente, QStringLiteral("n%1").arg(i));
        a.Seek(a.Count());
        a.Write(r);
    }
    a.Close();
    const QByteArray before = env.Bytes(kFileClienti);

    a.Open(kFileClienti, TSchedaCliente::Size);
    TSchedaCliente r;
    a.Seek(2);
    a.Read(r);
    r.Set(TSchedaCliente::Note, QStringLiteral("cambiata"));
    a.Seek(2);
    a.Write(r);
    QCOMPARE(a.Position(), 3);
    a.Close();
    const QByteArray after = env.Bytes(kFileClienti);
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.left(2 * 3372), before.left(2 * 3372));
    QCOMPARE(after.mid(3 * 3372), before.mid(3 * 3372));
    QVERIFY(after.mid(2 * 3372, 3372) != before.mid(2 * 3372, 3372));

    // Within one opening, a read after a write sees what was written.
    a.Open(kFileClienti, TSchedaCliente::Size);
    a.Seek(0);
    a.Read(r);
    r.Set(TSchedaCliente::Cliente, QStringLiteral("riscritto"));
    a.Seek(1);
    a.Write(r);
    a.Seek(1);
    a.Read(r);
    QCOMPARE(r.Get(TSchedaCliente::Cliente), QStringLiteral("riscritto"));
}

void TestArchivio::readBeyondTheEndFails()
{
    TestEnv env;
    TArchivio a;
    a.Open(kFileClienti, TSchedaCliente::Size);
    TSchedaCliente r;
    QVERIFY_THROWS_EXCEPTION(EArchivio, a.Read(r));
}

void TestArchivio::cardStepReadsOneRecord()
{
    // A card step reads the record it shows and nothing more; a record cut short at the end
    // is never read, and the buffer keeps what it held.
    TestEnv env;
    QByteArray file;
    for (int i = 0; i < 100; ++i) {
        TSchedaCliente r;
        r.Set(TSchedaCliente::Cliente, QStringLiteral("Cliente %1").arg(i));
        file.append(r.Data(), TSchedaCliente::Size);
    }
    env.WriteBytes(kFileClienti, file + QByteArray(100, 'x'));
    TArchivio a;
    a.Open(kFileClienti, TSchedaCliente::Size);
    QCOMPARE(a.Count(), 100);
    TSchedaCliente r;
    for (const int position : {50, 51, 99}) {
        a.Seek(position);
        const qint64 before = BytesReadSoFar();
        a.Read(r);
        const qint64 after = BytesReadSoFar();
        QCOMPARE(r.Get(TSchedaCliente::Cliente), QStringLiteral("Cliente %1").arg(position));
        // The count also holds the few bytes of reading the count itself.
        if (before >= 0)
            QVERIFY2(after - before >= TSchedaCliente::Size && after - before < TSchedaCliente::Size + 1024,
                     qPrintable(QString::number(after - before)));
    }
    a.Seek(100);
    QVERIFY_THROWS_EXCEPTION(EArchivio, a.Read(r));
    QCOMPARE(r.Get(TSchedaCliente::Cliente), QStringLiteral("Cliente 99"));
}

void TestArchivio::unopenableArchiveFails()
{
    TestEnv env;
    // Root ignores permission bits: a folder standing where the file should be cannot be
    // opened for writing, and it must not be replaced by an empty archive.
    QVERIFY(QDir(env.Folder()).mkdir(kFileClienti));
    TArchivio a;
    QVERIFY_THROWS_EXCEPTION(EArchivio, a.Open(kFileClienti, TSchedaCliente::Size));
    QVERIFY(QFileInfo(env.File(kFileClienti)).isDir());
}

void TestArchivio::concurrentAppendsAllArrive()
{
    TestEnv env;
    constexpr int kWorkers = 6;
    constexpr int kEach = 400;
    QList<QProcess *> workers;
    for (int w = 0; w < kWorkers; ++w) {
        auto *p = new QProcess(this);
        p->start(QStringLiteral(APPENDER_PATH), {env.Folder(), QString::number(w), QString::number(kEach)});
        workers << p;
    }
    for (QProcess *p : workers) {
        QVERIFY(p->waitForFinished(120000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }
    qDeleteAll(workers);

    const QByteArray file = env.Bytes(kFileChiamate);
    QCOMPARE(file.size(), kWorkers * kEach * TSchedaChiamata::Size);
    // Every record whole: all its fields carry the same "worker:k" text; none is lost.
    QSet<QString> seen;
    TScan<TSchedaChiamata> scan(kFileChiamate);
    while (const auto r = scan.Next()) {
        const QString tag = r->Get(TSchedaChiamata::Operatore);
        for (int f = 0; f < TSchedaChiamata::FieldCount; ++f) {
            const int width = TSchedaChiamata::Def(TSchedaChiamata::Field(f)).width;
            QCOMPARE(r->Get(TSchedaChiamata::Field(f)), tag.left(width));
        }
        seen.insert(tag);
    }
    QCOMPARE(seen.size(), kWorkers * kEach);
}

void TestArchivio::interruptedRewriteIsCompleted_data()
{
    QTest::addColumn<int>("journalBytes");   // how much of the journal was written; -1 all
    QTest::addColumn<bool>("completed");
    QTest::newRow("whole journal: the record is completed") << -1 << true;
    QTest::newRow("journal cut short: the rewrite had not begun") << 100 << false;
}

void TestArchivio::interruptedRewriteIsCompleted()
{
    // A program killed in the middle of rewriting a card leaves the first part of the new
    // record over the old one, and its journal beside the archive: the next instance that
    // opens the archive puts the whole new record in place.
    QFETCH(int, journalBytes);
    QFETCH(bool, completed);
    TestEnv env;
    QByteArray file;
    QList<TSchedaCliente> records;
    for (int i = 0; i < 3; ++i) {
        TSchedaCliente r;
        for (int f = 0; f < TSchedaCliente::FieldCount; ++f)
            r.Set(TSchedaCliente::Field(f), QStringLiteral("vecchio %1").arg(i));
        records << r;
        file += QByteArray(r.Data(), TSchedaCliente::Size);
    }
    TSchedaCliente changed = records.at(1);
    for (int f = 0; f < TSchedaCliente::FieldCount; ++f)
        changed.Set(TSchedaCliente::Field(f), QStringLiteral("nuovo"));
    const QByteArray whole(changed.Data(), TSchedaCliente::Size);
    // The first page's worth of the new record reached the file, the rest did not.
    file.replace(TSchedaCliente::Size, 2000, whole.left(2000));
    env.WriteBytes(kFileClienti, file);
    QByteArray journal = QByteArray("TVR1") + QByteArray("\x01\0\0\0\0\0\0\0", 8) + QByteArray("\x2C\x0D\0\0", 4) + whole;
    journal += QCryptographicHash::hash(journal, QCryptographicHash::Md5);
    QCOMPARE(journal.size(), 16 + TSchedaCliente::Size + 16);
    env.WriteBytes(kFileClienti + QStringLiteral(".riscrittura"), journalBytes < 0 ? journal : journal.left(journalBytes));

    TArchivio a;
    a.Open(kFileClienti, TSchedaCliente::Size);
    a.Close();

    QVERIFY(!QFileInfo::exists(env.File(kFileClienti + QStringLiteral(".riscrittura"))));
    const QByteArray after = env.Bytes(kFileClienti);
    QCOMPARE(after.left(TSchedaCliente::Size), file.left(TSchedaCliente::Size));
    QCOMPARE(after.mid(TSchedaCliente::Size, TSchedaCliente::Size), completed ? whole : file.mid(TSchedaCliente::Size, TSchedaCliente::Size));
    QCOMPARE(after.mid(2 * TSchedaCliente::Size), file.mid(2 * TSchedaCliente::Size));

    // A rewrite that ends normally leaves no journal.
    a.Open(kFileClienti, TSchedaCliente::Size);
    a.Seek(2);
    a.Write(changed);
    a.Close();
    QCOMPARE(QDir(env.Folder()).entryList(QDir::Files), QStringList{kFileClienti});
}

QTEST_MAIN(TestArchivio)
#include "tst_archivio.moc"
