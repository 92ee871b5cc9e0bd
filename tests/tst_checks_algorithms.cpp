// The identifier checks as pure functions, on cases worked out by hand from the published
// rules (tax code odd/even tables, VAT Luhn variant, card Luhn, ISO 13616 modulo 97).
#include "checks/Algorithms.h"

#include <QSet>
#include <QtTest>

using namespace Checks;

// Data-driven checks of the pure functions: each _data slot lists inputs with their expected
// result and the matching slot compares one call per row.
class TestChecksAlgorithms : public QObject
{
    Q_OBJECT
private slots:
    void controllaCodFisc_data();
    void controllaCodFisc();
    void soloCifre_data();
    void soloCifre();
    void controllaPartitaIva_data();
    void controllaPartitaIva();
    void ufficiIva_data();
    void ufficiIva();
    void ufficiIvaTable();
    void controllaCarta_data();
    void controllaCarta();
    void moduloIban_data();
    void moduloIban();
    void convertiLettereIban_data();
    void convertiLettereIban();
};

void TestChecksAlgorithms::controllaCodFisc_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    // RSSMRA85T10A562: odd R8 S12 R8 '8'19 T14 '0'1 '5'13 '2'5 = 80, even S18 M12 A0 '5'5 '1'1 A0 '6'6 = 42;
    // 122 mod 26 = 18 -> "S".
    QTest::newRow("published example") << "RSSMRA85T10A562S" << true;
    QTest::newRow("woman, Roma") << "BNCLRA80A41H501D" << true;
    QTest::newRow("another man") << "VRDGPP13R10B293P" << true;
    QTest::newRow("Milano") << "MRTMTT91D08F205J" << true;
    // Omocodia: digits replaced by letters; only the check character is judged.
    QTest::newRow("last digit as letter") << "RSSMRA85T10A56NH" << true;
    QTest::newRow("three digits as letters") << "RSSMRA8RT1LA562H" << true;
    QTest::newRow("letter outside the omocodia set") << "RSSMRA85T10A5Z2L" << true;
    // Letters where digits belong pass, because only the 16th character is checked against the
    // other fifteen.
    QTest::newRow("no structure, right check") << "XXXXXX00X00X000O" << true;
    QTest::newRow("wrong check character") << "RSSMRA85T10A562T" << false;
    // N replaces the 2 of the published example but the check stays S, while the row above shows
    // the right check for that text is H.
    QTest::newRow("check omocodia not updated") << "RSSMRA85T10A56NS" << false;
    QTest::newRow("digit as 16th character") << "RSSMRA85T10A5620" << false;
    // The window upper-cases before calling; the function itself reads capitals only.
    QTest::newRow("small letters") << "rssmra85t10a562s" << false;
    // ":" would weigh 0 like "A" in an even place, so the tables alone would accept it.
    QTest::newRow("colon where A weighs 0") << "RSSMR:85T10A562S" << false;
    // Any character outside capitals and digits is refused, and the length must be exactly 16.
    QTest::newRow("blank inside") << "RSSMRA 5T10A562S" << false;
    QTest::newRow("blank as 16th") << "RSSMRA85T10A562 " << false;
    QTest::newRow("hyphen") << "RSSMRA85-10A562S" << false;
    QTest::newRow("accented letter") << QStringLiteral("RSSMR\u00C085T10A562S") << false;
    QTest::newRow("15 characters") << "RSSMRA85T10A562" << false;
    QTest::newRow("17 characters") << "RSSMRA85T10A562SX" << false;
    QTest::newRow("empty") << "" << false;
}

void TestChecksAlgorithms::controllaCodFisc()
{
    QFETCH(QString, code);
    QFETCH(bool, valid);
    QCOMPARE(ControllaCodFisc(code), valid);
}

void TestChecksAlgorithms::soloCifre_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("digits");
    // The empty string counts as all digits. Only ASCII 0 to 9 qualify: full-width and
    // Arabic-Indic digits, which Unicode also calls digits, are refused.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("all ten digits") << "0123456789" << true;
    QTest::newRow("company tax code") << "00743110157" << true;
    QTest::newRow("letter") << "0074311015A" << false;
    QTest::newRow("leading blank") << " 00743110157" << false;
    QTest::newRow("full-width digit") << QStringLiteral("\uFF11\uFF12") << false;
    QTest::newRow("arabic-indic digit") << QStringLiteral("\u0663") << false;
}

void TestChecksAlgorithms::soloCifre()
{
    QFETCH(QString, text);
    QFETCH(bool, digits);
    QCOMPARE(SoloCifre(text), digits);
}

void TestChecksAlgorithms::controllaPartitaIva_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("valid");
    // 1234567096: odd 1+3+5+7+9 = 25, even 2->4, 4->8, 6->12->3, 0->0, 6->12->3 = 18;
    // 43 -> (10 - 3) mod 10 = 7.
    QTest::newRow("office 096") << "12345670967" << true;
    // Odd places 0+0+0+0+2 = 2, even places give 1 doubled to 2; the total 4 gives (10 - 4) mod 10
    // = 6.
    QTest::newRow("office 120") << "00000001206" << true;
    // The office digits (8th to 10th) are not checked against the office table: only the check
    // digit decides.
    QTest::newRow("office 103, outside the table") << "12345671031" << true;
    QTest::newRow("office 015") << "00743110157" << true;
    // A sum of 0 gives check digit (10 - 0) mod 10 = 0, so eleven zeros pass.
    QTest::newRow("all zeros") << "00000000000" << true;
    QTest::newRow("office 121") << "98765431212" << true;
    QTest::newRow("wrong check digit") << "12345670968" << false;
    // Swapping the first two digits turns odd 1 + even 2→4 into odd 2 + even 1→2, so the sum drops
    // by 1 and the check digit 7 no longer matches.
    QTest::newRow("two digits swapped") << "21345670967" << false;
    QTest::newRow("10 digits") << "1234567096" << false;
    QTest::newRow("12 digits") << "123456709670" << false;
    QTest::newRow("letter") << "1234567096A" << false;
    QTest::newRow("blank inside") << "12345 70967" << false;
    QTest::newRow("empty") << "" << false;
}

void TestChecksAlgorithms::controllaPartitaIva()
{
    QFETCH(QString, number);
    QFETCH(bool, valid);
    QCOMPARE(ControllaPartitaIva(number), valid);
}

// UfficiIva maps a three-digit office code to its name. Codes 120 and 121 return the same names as
// 101 and 102, and unknown or malformed codes return an empty string.
void TestChecksAlgorithms::ufficiIva_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("office");
    QTest::newRow("first") << "001" << "Torino";
    QTest::newRow("accented") << "040" << QStringLiteral("Forl\u00EC");
    QTest::newRow("096") << "096" << "Monza (Milano 2)";
    QTest::newRow("097") << "097" << "Prato (Firenze 2)";
    QTest::newRow("099") << "099" << "Chiavari (Genova 2)";
    QTest::newRow("101") << "101" << "Bologna 2";
    QTest::newRow("102") << "102" << "Napoli 2";
    QTest::newRow("120 repeats 101") << "120" << "Bologna 2";
    QTest::newRow("121 repeats 102") << "121" << "Napoli 2";
    QTest::newRow("000") << "000" << "";
    QTest::newRow("103") << "103" << "";
    QTest::newRow("119") << "119" << "";
    QTest::newRow("122") << "122" << "";
    QTest::newRow("999") << "999" << "";
    QTest::newRow("two digits") << "96" << "";
    QTest::newRow("empty") << "" << "";
}

void TestChecksAlgorithms::ufficiIva()
{
    QFETCH(QString, code);
    QFETCH(QString, office);
    QCOMPARE(UfficiIva(code), office);
}

void TestChecksAlgorithms::ufficiIvaTable()
{
    // 001 to 102 without gaps, then 120 and 121; every office has a name.
    QStringList codes;
    // The table's codes are read as Latin-1 and its office names as UTF-8. Forlì in the rows above
    // needs the UTF-8 reading.
    for (const UfficioIva &u : kUfficiIva) {
        codes.append(QString::fromLatin1(u.codice));
        QVERIFY(!QString::fromUtf8(u.ufficio).isEmpty());
    }
    QStringList expected;
    for (int i = 1; i <= 102; ++i)
        expected.append(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
    expected << QStringLiteral("120") << QStringLiteral("121");
    QCOMPARE(codes, expected);
}

// ControllaCarta returns 0 when the Luhn test fails. Otherwise the first digit picks the code:
// 3→1, 4→2, 5→3, 6→4, 7→5, 8→6, 9→7, 1→-1, 0→-2, and 2 also gives 0. Non-digits are skipped and
// only the first 20 characters are read.
void TestChecksAlgorithms::controllaCarta_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("family");
    QTest::newRow("Visa 16") << "4111111111111111" << 2;
    QTest::newRow("Visa 13") << "4222222222222" << 2;
    QTest::newRow("Visa 19") << "4000000000000000006" << 2;
    QTest::newRow("MasterCard") << "5555555555554444" << 3;
    QTest::newRow("MasterCard 2") << "5105105105105100" << 3;
    QTest::newRow("American Express") << "378282246310005" << 1;
    QTest::newRow("Diners 30") << "30569309025904" << 1;
    QTest::newRow("Diners 38") << "38520000023237" << 1;
    QTest::newRow("JCB 35") << "3530111333300000" << 1;
    QTest::newRow("Discover") << "6011111111111117" << 4;
    QTest::newRow("prefix 32, Luhn-valid") << "3200000000000002" << 1;
    // A Luhn-valid number starting with 2 gets code 0, the same as a failed test.
    QTest::newRow("starts with 2") << "2223003122003222" << 0;
    QTest::newRow("starts with 7") << "79927398713" << 5;
    QTest::newRow("starts with 8") << "8000000000000003" << 6;
    QTest::newRow("starts with 9") << "9000000000000001" << 7;
    QTest::newRow("starts with 1") << "1000000000000008" << -1;
    QTest::newRow("starts with 0") << "0000000000000000" << -2;
    QTest::newRow("Luhn fails") << "4111111111111112" << 0;
    QTest::newRow("with blanks") << "4111 1111 1111 1111" << 2;
    QTest::newRow("with hyphens") << "4111-1111-1111-1111" << 2;
    QTest::newRow("Amex in groups") << "3782 822463 10005" << 1;
    QTest::newRow("leading blanks") << "   4111111111111111" << 2;
    // "41111111111111117" fails the test, so the 21st character "7" must be ignored.
    QTest::newRow("21st character ignored") << "4111 1111 1111 1111 7" << 2;
    QTest::newRow("21st digit ignored") << "400000000000000000027" << 2;
    // The first 20 characters hold the sixteen digits of the Visa test number plus blanks, so
    // everything after them is ignored.
    QTest::newRow("digits past 20 in a 30-character field") << "4111 1111 1111 1111 7777777777" << 2;
    QTest::newRow("17 digits") << "41111111111111117" << 0;
    QTest::newRow("letters skipped") << "4111a1111b1111c1111" << 2;
    QTest::newRow("no digits") << "abc - /" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("arabic-indic digits are not digits") << QStringLiteral("\u0664\u0661\u0661\u0661") << 0;
}

void TestChecksAlgorithms::controllaCarta()
{
    QFETCH(QString, number);
    QFETCH(int, family);
    QCOMPARE(ControllaCarta(number), family);
}

// ModuloIban returns the mod 97 remainder and ControllaIban accepts when it is 1. Text the
// remainder cannot be computed from (blanks, symbols, accented letters, empty) gives 0. Small
// letters and a leading "IBAN" still give 1.
void TestChecksAlgorithms::moduloIban_data()
{
    QTest::addColumn<QString>("iban");
    QTest::addColumn<int>("remainder");
    QTest::addColumn<bool>("valid");
    QTest::newRow("Italian example") << "IT60X0542811101000000123456" << 1 << true;
    QTest::newRow("one digit changed") << "IT60X0542811101000000123457" << 28 << false;
    QTest::newRow("two digits swapped") << "IT60X0542811101000000123465" << 50 << false;
    QTest::newRow("small letters") << "it60x0542811101000000123456" << 1 << true;
    QTest::newRow("British") << "GB82WEST12345698765432" << 1 << true;
    QTest::newRow("German") << "DE89370400440532013000" << 1 << true;
    // The country code is not examined: "ZZ" with the right check digits passes.
    QTest::newRow("unknown country") << "ZZ83X0542811101000000123456" << 1 << true;
    QTest::newRow("IBAN prefix") << "IBANIT60X0542811101000000123456" << 1 << true;
    // ModuloIban takes the text as it is; ControllaIban removes the blanks first.
    QTest::newRow("blanks inside") << "IT60 X054 2811 1010 0000 0123 456" << 0 << true;
    QTest::newRow("paper format") << "IBAN IT60 X054 2811 1010 0000 0123 456" << 0 << true;
    QTest::newRow("hyphen inside") << "IT60-X054-2811-1010-0000-0123-456" << 0 << false;
    QTest::newRow("slash") << "IT60X0542811101000000123456/" << 0 << false;
    QTest::newRow("plus sign at the start of a piece") << "IT60+0542811101000000123456" << 0 << false;
    QTest::newRow("accented letter") << QStringLiteral("IT60\u00C80542811101000000123456") << 0 << false;
    QTest::newRow("empty") << "" << 0 << false;
}

void TestChecksAlgorithms::moduloIban()
{
    QFETCH(QString, iban);
    QFETCH(int, remainder);
    QFETCH(bool, valid);
    QCOMPARE(ModuloIban(iban), remainder);
    QCOMPARE(ControllaIban(iban), valid);
}

// ConvertiLettereIban replaces capitals with their numbers, A = 10 to Z = 35, and leaves every
// other character alone. For example, "IT60X" gives I = 18, T = 29, then 6 and 0, then X = 33,
// which makes "18296033".
void TestChecksAlgorithms::convertiLettereIban_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digits");
    QTest::newRow("country and CIN") << "IT60X" << "18296033";
    QTest::newRow("first and last letters") << "AZ" << "1035";
    QTest::newRow("digits unchanged") << "0542811101" << "0542811101";
    QTest::newRow("small letters left") << "ab" << "ab";
    QTest::newRow("others left") << "A-B C" << "10-11 12";
    QTest::newRow("empty") << "" << "";
}

void TestChecksAlgorithms::convertiLettereIban()
{
    QFETCH(QString, text);
    QFETCH(QString, digits);
    QCOMPARE(ConvertiLettereIban(text), digits);
}

QTEST_GUILESS_MAIN(TestChecksAlgorithms)
#include "tst_checks_algorithms.moc"
