// The lists read the stored bytes of the records without making texts of them: the filters,
// the lines, the pick and the order of the lines must say exactly what the rules on the texts
// say (TextRules, ShortText). Each case is checked against the rule on texts as well.
#include "archive/SchedaChiamata.h"
#include "archive/SchedaCliente.h"
#include "base/ShortText.h"
#include "base/TextRules.h"
#include "calls/TrovaChiamate.h"
#include "customers/TrovaClienti.h"
#include "lists/LineList.h"

#include <QTest>
#include <algorithm>
#include <numeric>

namespace {
using C = TSchedaCliente;
using K = TSchedaChiamata;
using TextRules::FixedColumn;

// A record whose field holds exactly these bytes after its length byte (length given apart,
// so that it may exceed the width, as a file written elsewhere may have it).
template <typename Record>
Record WithRaw(typename Record::Field field, int length, const QByteArray &bytes, Record r = {})
{
    // The width+1 bytes are cleared first: the length byte plus the width. Then the length byte is
    // written as given, which may exceed the width (up to 255). Only the first width bytes of the
    // data are copied; for example, 60 bytes into a width of 50 copy 50. The record is taken and
    // returned by value, so calls chain by passing the previous result.
    const FieldDef &d = Record::Def(field);
    char *at = r.Data() + d.offset;
    std::fill(at, at + d.width + 1, '\0');
    at[0] = char(length);
    std::copy(bytes.begin(), bytes.begin() + qMin<qsizetype>(bytes.size(), d.width), at + 1);
    return r;
}

// The lines as the windows built them from the decoded texts.
QString RigaClienteDaiTesti(const C::View &r, C::Field last)
{
    // This is the reference line. Cliente, Recapito, Occupazione and Prodotti are padded or cut to
    // columns of 26, 15, 25 and 30, and the last field is only trimmed. RigaCliente, built from
    // bytes, must match it exactly.
    return FixedColumn(r.Get(C::Cliente), 26) + QStringLiteral("  Tel. ") + FixedColumn(r.Get(C::Recapito), 15)
           + QStringLiteral("  ") + FixedColumn(r.Get(C::Occupazione), 25) + QStringLiteral("  Prod. ")
           + FixedColumn(r.Get(C::Prodotti), 30) + QStringLiteral("  ") + TextRules::Trim(r.Get(last));
}

QString RigaChiamataDaiTesti(const K::View &r)
{
    // The reference call line uses columns of 10, 5, 30, 30 and 16, with Recapito trimmed at the
    // end.
    return QStringLiteral("Data: ") + FixedColumn(r.Get(K::DataRit), 10) + QStringLiteral("  Ora: ")
           + FixedColumn(r.Get(K::OraRit), 5) + QStringLiteral("  Oggetto: ") + FixedColumn(r.Get(K::Oggetto), 30)
           + QStringLiteral("  Cliente: ") + FixedColumn(r.Get(K::Cliente), 30) + QStringLiteral("  CF: ")
           + FixedColumn(r.Get(K::CodFisc), 16) + QStringLiteral("  Tel. ") + TextRules::Trim(r.Get(K::Recapito));
}

// The order of the lists on texts: codes compared with A-Z read as a-z, equal lines as they came.
QStringList SortedOnTexts(QStringList lines)
{
    // A stable sort keeps lines that are equal after lowering in their input order. LowerAscii
    // maps only A-Z, so "Zeta" compares as "zeta" and lands after "a".
    std::stable_sort(lines.begin(), lines.end(), [](const QString &a, const QString &b) {
        return TextRules::LowerAscii(a) < TextRules::LowerAscii(b);
    });
    return lines;
}
} // namespace

// Each test feeds the same record both to the byte-based code and to the rule on decoded text, and
// requires the expected result from both.
class TestBytes : public QObject
{
    Q_OBJECT
private slots:
    void filterOnStoredBytes_data();
    void filterOnStoredBytes();
    void linesFromStoredBytes_data();
    void linesFromStoredBytes();
    void pickComparesBytes_data();
    void pickComparesBytes();
    void sortOrder_data();
    void sortOrder();
};

void TestBytes::filterOnStoredBytes_data()
{
    // In the last rows the length byte is 200 and Cliente is 50 wide. With 47 'a' bytes, "ros"
    // ends exactly at byte 50 and is found, while "ross" runs past the width and is not. The first
    // 200 row, 45 'a' plus "rossi", fills all 50 bytes, so "XXXXX" is never stored.
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("stored");   // the bytes of Cliente (width 50)
    QTest::addColumn<QString>("filter");      // as typed
    QTest::addColumn<bool>("found");
    // Only ASCII letters fold case, so È and è do not find each other. A character with no byte
    // (Greek, emoji) matches nothing, not even the stored '?', while a typed '?' does. A blank
    // typed before the filter is kept; the stored field's trailing blanks are trimmed.
    QTest::newRow("capitals stored") << 11 << QByteArray("ROSSI Mario") << "rossi" << true;
    QTest::newRow("capitals typed") << 11 << QByteArray("rossi mario") << "RoSSi" << true;
    QTest::newRow("È does not find è") << 4 << QByteArray("\xC8lia") << "\u00E8" << false;
    QTest::newRow("è does not find È") << 4 << QByteArray("\xE8lia") << "\u00C8" << false;
    QTest::newRow("è finds è") << 4 << QByteArray("\xE8lia") << "\u00E8L" << true;
    QTest::newRow("blank before the filter kept") << 5 << QByteArray("Rossi") << " rossi" << false;
    QTest::newRow("blank inside the field") << 8 << QByteArray("De Rossi") << " rossi" << true;
    QTest::newRow("blank after, field trimmed") << 8 << QByteArray("Rossi   ") << "rossi " << false;
    QTest::newRow("leading blanks of the field") << 8 << QByteArray("   Rossi") << "rossi" << true;
    QTest::newRow("Greek letter: no byte") << 3 << QByteArray("a?b") << "\u03B1" << false;
    QTest::newRow("Greek letter among others") << 3 << QByteArray("a?b") << "a\u03B1" << false;
    QTest::newRow("question mark itself") << 3 << QByteArray("a?b") << "?" << true;
    QTest::newRow("emoji: no byte") << 3 << QByteArray("x?y") << "\U0001F600" << false;
    QTest::newRow("euro sign is byte 0x80") << 4 << QByteArray("\x80 10") << "\u20AC 1" << true;
    QTest::newRow("undefined byte reads as itself") << 1 << QByteArray("\x81") << "\u0081" << true;
    QTest::newRow("C1 control 0x80 is no byte") << 1 << QByteArray("\x80") << "\u0080" << false;
    const QByteArray full = QByteArray(45, 'a') + "rossi" + "XXXXX";
    QTest::newRow("length above the width: within") << 200 << full << "rossi" << true;
    QTest::newRow("length above the width: cut") << 200 << QByteArray(47, 'a') + "rossi" << "ros" << true;
    QTest::newRow("length above the width: past the width") << 200 << QByteArray(47, 'a') + "rossi" << "ross" << false;
    QTest::newRow("filter longer than the field") << 3 << QByteArray("abc") << "abcd" << false;
}

// The filter is built from the typed text and run on the raw stored bytes. The second comparison
// applies LowerAscii plus contains to the decoded text, so the two rules must agree row by row.
void TestBytes::filterOnStoredBytes()
{
    QFETCH(int, length);
    QFETCH(QByteArray, stored);
    QFETCH(QString, filter);
    QFETCH(bool, found);
    const C r = WithRaw<C>(C::Cliente, length, stored);
    const C::View view = r;
    QCOMPARE(ShortText::TFilter(filter).In(view.Bytes(C::Cliente)), found);
    // The rule on texts says the same.
    QCOMPARE(TextRules::LowerAscii(view.Get(C::Cliente)).contains(TextRules::LowerAscii(filter)), found);
}

void TestBytes::linesFromStoredBytes_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("note");
    QTest::newRow("plain") << 11 << QByteArray("Rossi Mario") << QByteArray("nota");
    // The length-0 row leaves the name empty, so the line must start with the padded blanks of its
    // column. The 255 rows show the line cut at the field width, not at the length byte.
    QTest::newRow("empty name: the line starts with blanks") << 0 << QByteArray() << QByteArray("nota");
    QTest::newRow("name longer than its column") << 40 << QByteArray("Abcdefghijklmnopqrstuvwxyz Esposito Gennaro") << QByteArray();
    QTest::newRow("blank where the column cuts") << 30 << QByteArray("Abcdefghijklmnopqrstuvwxy Esposito") << QByteArray("x");
    QTest::newRow("length byte above the width") << 255 << QByteArray(60, 'z') << QByteArray("\x80 \xE8 \x81");
    QTest::newRow("blanks around") << 9 << QByteArray("  Nicol\xF2 ") << QByteArray("  a\tb  ");
    QTest::newRow("control bytes inside") << 5 << QByteArray("a\x01\x02" "b") << QByteArray("\x1f" "c");
}

void TestBytes::linesFromStoredBytes()
{
    QFETCH(int, length);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, note);
    // Each WithRaw call adds one field to the same record. Recapito gets 50 digits under a length
    // byte of 255, so its 15-wide column must cut the clipped bytes.
    C customer = WithRaw<C>(C::Cliente, length, name);
    customer = WithRaw<C>(C::Note, int(note.size()), note, customer);
    customer = WithRaw<C>(C::Occupazione, 9, "Impiegato", customer);
    customer = WithRaw<C>(C::Recapito, 255, QByteArray(50, '3'), customer);
    // A list holds the line as the layout's bytes and reads it back the same.
    TLines held;
    // For both Note and Questioni as the last field, the line from bytes must equal the text line.
    // A TLines holding the layout's bytes must give the same line back at the index just appended.
    for (const C::Field last : {C::Note, C::Questioni}) {
        QCOMPARE(RigaCliente(customer, last), RigaClienteDaiTesti(customer, last));
        held.Append(LayoutRigaCliente(last), customer.Data());
        QCOMPARE(held.at(held.size() - 1), RigaClienteDaiTesti(customer, last));
    }
    // The call record reuses the name bytes for Cliente and the note bytes for Recapito. DataRit's
    // length byte is 255 and its text is longer than its 10-wide column.
    K call = WithRaw<K>(K::Cliente, length, name);
    call = WithRaw<K>(K::Recapito, int(note.size()), note, call);
    call = WithRaw<K>(K::DataRit, 255, "01/02/2026xyz", call);
    QCOMPARE(RigaChiamata(call), RigaChiamataDaiTesti(call));
    held.Append(LayoutRigaChiamata(), call.Data());
    // The two customer lines sit at 0 and 1, so the call line is at index 2.
    QCOMPARE(held.at(2), RigaChiamataDaiTesti(call));
}

void TestBytes::pickComparesBytes_data()
{
    QTest::addColumn<QByteArray>("name");   // of the record
    QTest::addColumn<QString>("picked");    // how the picked line differs from its own: "" none
    QTest::newRow("same") << QByteArray("Rossi Mario") << "";
    QTest::newRow("empty name, line trimmed") << QByteArray() << "";
    QTest::newRow("one letter more") << QByteArray("Rossi Mario") << "append";
    QTest::newRow("one letter less") << QByteArray("Rossi Mario") << "chop";
    QTest::newRow("case differs") << QByteArray("Rossi Mario") << "upper";
    QTest::newRow("blank added at the end: trimmed away") << QByteArray("Rossi Mario") << "blank";
    QTest::newRow("accented letter") << QByteArray("Nicol\xF2") << "";
    QTest::newRow("accented letter differs") << QByteArray("Nicol\xF2") << "accent";
}

// The line is built from a record with an empty note and then altered as the row says. The
// expected result is "same" only for an unchanged line or an added trailing blank, because both
// sides are trimmed. Case and accent changes must count as different, unlike in the filter.
void TestBytes::pickComparesBytes()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, picked);
    C r = WithRaw<C>(C::Cliente, int(name.size()), name);
    r = WithRaw<C>(C::Note, 0, {}, r);
    QString line = RigaCliente(r, C::Note);
    if (picked == "append")
        line += 'x';
    else if (picked == "chop")
        line = TextRules::Trim(line).chopped(1);
    else if (picked == "upper")
        line = line.toUpper();
    else if (picked == "blank")
        line += ' ';
    else if (picked == "accent")
        line.replace(QChar(0xF2), QChar(0xF3));
    // The "chop" row trims before dropping a character, so it removes the last letter of the line
    // rather than a padding blank.
    line = TextRules::Trim(line);
    // LayoutRigaCliente's Is works on the record's raw bytes and must give the same answer as this
    // trimmed text comparison.
    const bool same = TextRules::Trim(RigaCliente(r, C::Note)) == line;
    QCOMPARE(same, picked.isEmpty() || picked == "blank");
    QCOMPARE(LayoutRigaCliente(C::Note).Is(r.Data(), line), same);
}

void TestBytes::sortOrder_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("only case differs: file order kept")
        << QStringList{"rossi", "ROSSI", "Rossi", "b", "rossI"} << QStringList{"b", "rossi", "ROSSI", "Rossi", "rossI"};
    QTest::newRow("between Z and a")
        << QStringList{"a", "`x", "Zeta", "_x", "^x", "]x", "\\x", "[x", "z{", "Z"}
        << QStringList{"[x", "\\x", "]x", "^x", "_x", "`x", "a", "Z", "Zeta", "z{"};
    // The blank (0x20) is below b, so "a b" comes first. "ab" is a prefix and comes before its
    // longer forms. Those order by their extra character, 0x01 then tab (0x09) then blank (0x20).
    QTest::newRow("prefix first, blanks and controls")
        << QStringList{"ab ", "ab", "ab\x01", "ab\t", "a b"} << QStringList{"a b", "ab", "ab\x01", "ab\t", "ab "};
    QTest::newRow("long common part")
        << QStringList{QString(200, 'x') + "b", QString(200, 'X') + "a", QString(7, 'x'), QString(9, 'x')}
        << QStringList{QString(7, 'x'), QString(9, 'x'), QString(200, 'X') + "a", QString(200, 'x') + "b"};
    // The expected order follows the characters' UTF-16 values: 0x81, 0xC8, 0xE8, 0xFF, 0x160,
    // 0x178, 0x20AC. So € sorts last, even though the filter rows store it as byte 0x80.
    QTest::newRow("Windows-1252 letters above ASCII")
        << QStringList{"\u20AC", "\u00E8", "\u00C8", "\u0160", "z", "\u0081", "\u00FF", "\u0178"}
        << QStringList{"z", "\u0081", "\u00C8", "\u00E8", "\u00FF", "\u0160", "\u0178", "\u20AC"};
    QTest::newRow("a character outside Windows-1252")
        << QStringList{"\u03B1", "b", "A", "\u20AC"} << QStringList{"A", "b", "\u03B1", "\u20AC"};
}

// The same expected list must come both from the reference sort on texts and from
// TLineList::SortLines, which sorts the copy in place.
void TestBytes::sortOrder()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, sorted);
    QCOMPARE(SortedOnTexts(lines), sorted);
    QStringList out = lines;
    TLineList::SortLines(out);
    QCOMPARE(out, sorted);
}

QTEST_MAIN(TestBytes)
#include "tst_bytes.moc"
