// The archive scan: a field's stored bytes as the lists read them, and the scan's blocks,
// count and tail.
#include "archive/Scan.h"
#include "archive/SchedaChiamata.h"
#include "archive/SchedaCliente.h"
#include "base/TextRules.h"
#include "support/Archives.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QTest>

namespace {
using C = TSchedaCliente;
using K = TSchedaChiamata;

// A short text field as it may lie in a file: the length byte, then the bytes.
QByteArray Field(int length, const QByteArray &bytes)
{
    return char(length) + bytes;
}

// A call register of n calls, the k-th holding "n<k>" in Oggetto, followed by tail bytes.
QByteArray Register(int n, int tail)
{
    QByteArray file;
    for (int i = 1; i <= n; ++i) {
        K r;
        r.Set(K::Oggetto, QStringLiteral("n%1").arg(i));
        r.Set(K::Operatore, QStringLiteral("operatore %1").arg(i));
        file.append(r.Data(), K::Size);
    }
    return file + QByteArray(tail, '\x7f');
}
} // namespace

class TestScan : public QObject
{
    Q_OBJECT
private slots:
    void fieldBytes_data();
    void fieldBytes();
    void wholeRecordsInFileOrder_data();
    void wholeRecordsInFileOrder();
    void countTakenOnce();
    void fileCutDuringTheScanFails();
};

void TestScan::fieldBytes_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QByteArray>("stored");     // laid at the field's offset
    QTest::addColumn<QByteArray>("expected");   // what Bytes hands
    const int cliente = C::Cliente;   // width 50
    const int provNasc = C::ProvNasc; // width 2, followed by Sesso
    QTest::newRow("plain") << cliente << Field(11, "Rossi Mario") << QByteArray("Rossi Mario");
    QTest::newRow("empty") << cliente << Field(0, "xyz") << QByteArray();
    QTest::newRow("blanks around") << cliente << Field(15, "  Rossi Mario  ") << QByteArray("Rossi Mario");
    QTest::newRow("blanks inside kept") << cliente << Field(6, "a  b c") << QByteArray("a  b c");
    QTest::newRow("control chars around") << cliente << Field(13, QByteArray("\t\r\n\x01" "Rossi\x1f\x00\x1b ", 13))
                                          << QByteArray("Rossi");
    QTest::newRow("blanks and controls only") << cliente << Field(6, QByteArray(" \t\x00\x1f\r ", 6)) << QByteArray();
    QTest::newRow("bytes above 32 kept at the edges") << cliente << Field(6, "\x7f" "a\xa0\x80\x81" "!")
                                                      << QByteArray("\x7f" "a\xa0\x80\x81" "!");
    QTest::newRow("bytes after the length ignored") << cliente << Field(4, "Nerii") << QByteArray("Neri");
    QTest::newRow("blank at the length's end not kept") << cliente << Field(3, "ab c") << QByteArray("ab");
    QTest::newRow("length byte above the width") << provNasc << Field(200, "RM" + Field(1, "M")) << QByteArray("RM");
    QTest::newRow("length byte 255, blank at the width") << provNasc << Field(255, "R " + Field(1, "M"))
                                                         << QByteArray("R");
    QTest::newRow("length byte above the width, whole field") << cliente << Field(255, QByteArray(50, 'a') + "\x05")
                                                              << QByteArray(50, 'a');
}

void TestScan::fieldBytes()
{
    QFETCH(int, field);
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, expected);
    const C::Field f = C::Field(field);
    C r;
    std::copy(stored.begin(), stored.end(), r.Data() + C::Def(f).offset);
    const C::View view(r.Data());

    QCOMPARE(view.Bytes(f).toByteArray(), expected);
    QCOMPARE(r.Bytes(f).toByteArray(), expected);
    // In place: the bytes lie inside the record, nothing was copied.
    if (!expected.isEmpty()) {
        QVERIFY(view.Bytes(f).data() > r.Data() + C::Def(f).offset);
        QVERIFY(view.Bytes(f).data() + expected.size() <= r.Data() + C::Def(f).offset + 1 + C::Def(f).width);
    }
    // The same text as the rule on decoded text: decode the field's length, then trim.
    const int length = qMin(int(quint8(stored[0])), C::Def(f).width);
    const QString rule = TextRules::Trim(ShortText::FromWin1252(stored.constData() + 1, length));
    QCOMPARE(view.Get(f), rule);
    // Encoded again: the same bytes, but for the five that Windows-1252 leaves undefined,
    // which a write stores as "?".
    QByteArray encoded = expected;
    for (char &c : encoded)
        if (QByteArrayView("\x81\x8D\x8F\x90\x9D").contains(c))
            c = '?';
    QCOMPARE(ShortText::ToWin1252(rule), encoded);
}

void TestScan::wholeRecordsInFileOrder_data()
{
    // 203 calls fill one block of the scan.
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("tail");   // bytes of a partial record at the end
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("partial tail only") << 0 << 100;
    QTest::newRow("one") << 1 << 0;
    QTest::newRow("one and a partial tail") << 1 << K::Size - 1;
    QTest::newRow("one block") << 203 << 0;
    QTest::newRow("one block and one, partial tail") << 204 << 7;
    QTest::newRow("three blocks, partial tail") << 450 << K::Size - 1;
}

void TestScan::wholeRecordsInFileOrder()
{
    QFETCH(int, records);
    QFETCH(int, tail);
    TestEnv env;
    const QByteArray file = Register(records, tail);
    env.WriteBytes(kFileChiamate, file);

    TScan<K> scan(kFileChiamate);
    QCOMPARE(scan.Count(), records);
    QCOMPARE(scan.Position(), 0);
    int handed = 0;
    while (const auto r = scan.Next()) {
        ++handed;
        QCOMPARE(scan.Position(), handed);
        QCOMPARE(r->Bytes(K::Oggetto).toByteArray(), "n" + QByteArray::number(handed));
        QCOMPARE(r->Get(K::Operatore), QStringLiteral("operatore %1").arg(handed));
        QCOMPARE(QByteArray(r->Data(), K::Size), file.mid(qsizetype(handed - 1) * K::Size, K::Size));
    }
    QCOMPARE(handed, records);
    QVERIFY(!scan.Next());   // stays at the end
    QCOMPARE(env.Bytes(kFileChiamate), file);   // a scan writes nothing, the tail stays
}

void TestScan::countTakenOnce()
{
    // A call appended (by another window or instance) while a scan runs is not part of it.
    TestEnv env;
    env.WriteBytes(kFileChiamate, Register(3, 0));
    QList<int> positions;
    ScanArchive<K>(kFileChiamate, [&](const K::View &, int position) {
        positions << position;
        if (position == 1)
            AddCall({{K::Oggetto, "aggiunta"}});
    });
    QCOMPARE(positions, (QList<int>{1, 2, 3}));
    QCOMPARE(env.Bytes(kFileChiamate).size(), 4 * K::Size);
}

void TestScan::fileCutDuringTheScanFails()
{
    // The file grows shorter than counted: the records already read are handed, then the
    // scan fails instead of ending as if the archive were complete.
    TestEnv env;
    env.WriteBytes(kFileChiamate, Register(450, 0));
    int handed = 0;
    QVERIFY_THROWS_EXCEPTION(EArchivio, ScanArchive<K>(kFileChiamate, [&](const K::View &, int) {
        if (++handed == 1)
            QVERIFY(QFile::resize(env.File(kFileChiamate), 100 * K::Size));
    }));
    QCOMPARE(handed, 203);
}

QTEST_MAIN(TestScan)
#include "tst_scan.moc"
