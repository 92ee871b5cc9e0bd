// The tax code both ways and the municipality table, as pure functions.
// The birth date and sex read from each code are compared at run time with python-stdnum
// (stdnum.it.codicefiscale, Debian package python3-stdnum), an implementation of its own;
// the municipality with the table. The surname and name letters of the computed codes are
// worked out by hand from the rules; their dates and sexes are read back with stdnum.
#include "checks/Algorithms.h"
#include "checks/CodiceFiscale.h"
#include "checks/Comuni.h"
#include "base/TextRules.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

using namespace Checks;

namespace {

// Today in these tests: the centuries are chosen against it.
const QDate kOggi(2025, 6, 15);
// The interpreter the Debian package installs into.
const QString kPython = QStringLiteral("/usr/bin/python3");

// One reading by stdnum, stored in the hash that ReadWithStdnum returns and keyed by code. Looking
// up an absent code gives a default value, which has an invalid date and an empty sex.
struct Stdnum {
    QDate date;
    QString sex;   // "M", "F", or "?" where stdnum cannot tell
};

// Birth date (in minyear .. minyear + 99) and sex of each code according to stdnum.
QHash<QString, Stdnum> ReadWithStdnum(const QStringList &codes, int minyear)
{
    // The script reads every code from standard input, so the whole batch travels as one block and
    // not as arguments. A failing get_gender becomes "?", but a failing get_birth_date is not
    // caught: it ends the script with a nonzero status, which leads to the qFatal below. Each
    // output line is "code date sex", with the date in ISO form so Qt::ISODate can parse it.
    const QString script = QStringLiteral(
        "import sys\n"
        "from stdnum.it import codicefiscale as cf\n"
        "for c in sys.stdin.read().split():\n"
        "    try:\n"
        "        g = cf.get_gender(c)\n"
        "    except Exception:\n"
        "        g = '?'\n"
        "    print(c, cf.get_birth_date(c, minyear=%1).isoformat(), g)\n").arg(minyear);
    QProcess p;
    // The script is passed through -c, so no script file has to sit beside the test binary.
    p.start(kPython, {QStringLiteral("-c"), script});
    // A missing interpreter stops the whole run at once instead of failing rows one by one.
    if (!p.waitForStarted())
        qFatal("python3 is missing: run tools/install-deps.sh");
    p.write(codes.join(u'\n').toLatin1());
    // Closing stdin gives the script its end of file. Without it, sys.stdin.read() would keep
    // waiting and the process would only end at the timeout.
    p.closeWriteChannel();
    // Waits up to 60 seconds for the whole batch of codes.
    p.waitForFinished(60000);
    if (p.exitCode() != 0)
        qFatal("python3-stdnum failed (run tools/install-deps.sh): %s", p.readAllStandardError().constData());
    QHash<QString, Stdnum> out;
    // The final newline leaves an empty last piece. It splits into one field and is skipped by the
    // size test, as is any line that does not have three fields.
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        // Repeated codes, such as the plain row and the blanks-and-small-letters row once
        // normalized, fall on one key. insert keeps the last one, which carries the same reading.
        if (f.size() == 3)
            out.insert(QString::fromLatin1(f.at(0)),
                       {QDate::fromString(QString::fromLatin1(f.at(1)), Qt::ISODate), QString::fromLatin1(f.at(2))});
    }
    return out;
}

// The codes read without error, with what the program must read from them.
struct Lettura {
    // Data row name, also used as the message of QVERIFY2 failures.
    const char *tag;
    // The code as typed, possibly with blanks and small letters. leggi expects the reading to
    // return it trimmed and upper-cased.
    const char *code;
    // Expected birth date once the century has been chosen against kOggi.
    QDate nascita;
    // 'M' or 'F'. Women's rows carry the day plus 40 in the code, so day 41 reads as the 1st and
    // day 71 as the 31st.
    char sesso;
    // Four-character place code, expected both in r.codiceCatastale and in r.luogo.codice.
    const char *catastale;
    // Name as the municipality table gives it.
    const char *luogo;
    // Province as the table gives it; foreign states carry "EE".
    const char *provincia;
    // True when some digit positions hold letters. Such codes must still read the same date and
    // place as their plain form.
    bool omocodico;
};
// The two rows dated 1925 fall before stdnum's window in leggiComeStdnum and are the two skips
// that test allows.
const Lettura kLetture[] = {
    {"man, 1900s", "RSSMRA85T10H501O", QDate(1985, 12, 10), 'M', "H501", "ROMA", "RM", false},
    {"woman, 1900s, day 41", "BNCLRA72A41F205G", QDate(1972, 1, 1), 'F', "F205", "MILANO", "MI", false},
    {"man, 2000s", "VRDGPP03M15L219C", QDate(2003, 8, 15), 'M', "L219", "TORINO", "TO", false},
    {"woman, 2000s", "FRRGLI10E52A944F", QDate(2010, 5, 12), 'F', "A944", "BOLOGNA", "BO", false},
    {"woman, day 71", "MLLJSO58E71Z112G", QDate(1958, 5, 31), 'F', "Z112", "GERMANIA", "EE", false},
    {"omocodia in the place", "RSSMRA85T10H50MG", QDate(1985, 12, 10), 'M', "H501", "ROMA", "RM", true},
    {"omocodia, woman", "BNCLRA72A41F2L5R", QDate(1972, 1, 1), 'F', "F205", "MILANO", "MI", true},
    // Every digit a letter: stdnum reads the date; its sex reading stops at the letters.
    {"omocodia everywhere", "RSSMRAURTMLHRLMJ", QDate(1985, 12, 10), 'M', "H501", "ROMA", "RM", true},
    {"foreign state", "SMTJHN80A01Z114C", QDate(1980, 1, 1), 'M', "Z114", "REGNO UNITO", "EE", false},
    {"foreign state, woman", "MLLNNA95P65Z112P", QDate(1995, 9, 25), 'F', "Z112", "GERMANIA", "EE", false},
    {"ceased state", "PTRVNN31C58Z135G", QDate(1931, 3, 18), 'F', "Z135", "UNIONE REPUBBLICHE SOCIALISTE SOVIETICHE",
     "EE", false},
    {"ceased municipality", "CRTPLA48H12G427Z", QDate(1948, 6, 12), 'M', "G427", "PELLIO INTELVI", "CO", false},
    {"ceased and renamed", "SPSFNC31H01G427V", QDate(1931, 6, 1), 'M', "G427", "PELLIO INTELVI", "CO", false},
    {"born this year", "NRIFNC25A03M297O", QDate(2025, 1, 3), 'M', "M297", "FIUMICINO", "RM", false},
    {"born today", "RSSMRA25H15H501P", QDate(2025, 6, 15), 'M', "H501", "ROMA", "RM", false},
    // 16/06/2025 is tomorrow: the code is of somebody who is turning 100 (checked with minyear 1925).
    {"tomorrow a century ago", "RSSMRA25H16H501R", QDate(1925, 6, 16), 'M', "H501", "ROMA", "RM", false},
    {"99 years old", "BRNLCU25T20F839S", QDate(1925, 12, 20), 'M', "F839", "NAPOLI", "NA", false},
    {"29 February 2000", "GLLLSE00B69G224D", QDate(2000, 2, 29), 'F', "G224", "PADOVA", "PD", false},
    {"blanks and small letters", "  rssmra85t10h501o ", QDate(1985, 12, 10), 'M', "H501", "ROMA", "RM", false},
};

// Codes computed from birth data; the surname and name letters worked out by hand.
struct Calcolo {
    // Data row name used by calcola_data.
    const char *tag;
    const char *cognome;   // UTF-8
    const char *nome;
    QDate nascita;
    char sesso;
    // May be lower-case. calcola compares the read-back place with this value upper-cased.
    const char *catastale;
    // Expected 16-character code, also fed to stdnum by calcoloRiletto.
    const char *codice;
};
// Every date here lies in 1926..2025, the window calcoloRiletto asks stdnum for. Rossi Mario
// appears twice, once with blanks and capitals, and both rows must give the same code.
const Calcolo kCalcoli[] = {
    {"plain", "Rossi", "Mario", QDate(1985, 12, 10), 'M', "H501", "RSSMRA85T10H501O"},
    {"few letters, X filler", "Fo", "Ugo", QDate(2001, 1, 1), 'M', "L219", "FOXGUO01A01L219Z"},
    {"apostrophe and accent", "D'Angelo", "Nicol\u00F2", QDate(1977, 4, 30), 'M', "F839", "DNGNCL77D30F839R"},
    {"two words each, woman", "De Luca", "Maria Grazia", QDate(1990, 3, 15), 'F', "F205", "DLCMGR90C55F205E"},
    {"double surname, 1st 3rd 4th consonants", "Rossi Bianchi", "Gianfranco", QDate(1964, 7, 31), 'M', "A944",
     "RSSGFR64L31A944E"},
    {"no consonant in the surname", "Ai", "Ida", QDate(2005, 10, 1), 'F', "G224", "AIXDIA05R41G224S"},
    {"two-letter names", "Li", "Yu", QDate(2012, 11, 9), 'F', "Z210", "LIXYUX12S49Z210P"},
    {"umlaut and acute, day 31 + 40", "M\u00FCller", "Jos\u00E9", QDate(1958, 5, 31), 'F', "Z112", "MLLJSO58E71Z112G"},
    {"apostrophe and hyphen", "Dell'Acqua", "Anna-Maria", QDate(1999, 9, 9), 'F', "H501", "DLLNMR99P49H501S"},
    {"29 February, three consonants", "Bo", "Luca", QDate(2020, 2, 29), 'M', "M297", "BOXLCU20B29M297Q"},
    {"ceased municipality", "Esposito", "Francesco", QDate(1931, 6, 1), 'M', "G427", "SPSFNC31H01G427V"},
    {"vowels only, four consonants", "Oe", "Roberto", QDate(1945, 8, 20), 'M', "Z404", "OEXRRT45M20Z404G"},
    {"blanks and capitals", "  ROSSI ", " mario", QDate(1985, 12, 10), 'M', "h501", "RSSMRA85T10H501O"},
};

} // namespace

// Each X_data and X pair follows the QtTest convention. The _data slot fills a table of named
// rows, and the test slot runs once per row, fetching columns by name with QFETCH. Slots without a
// _data partner run once.
class TestCodiceFiscale : public QObject
{
    Q_OBJECT
private slots:
    // Rows are indices into kLetture, so one table drives both leggi and leggiComeStdnum.
    void leggi_data();
    void leggi();
    void leggiComeStdnum();
    void errori_data();
    void errori();
    void calcola_data();
    void calcola();
    void calcolaRifiuta_data();
    void calcolaRifiuta();
    void calcoloRiletto();
    void lettere_data();
    void lettere();
    void dividi_data();
    void dividi();
    void data_data();
    void data();
    void tabella();
    void chiave_data();
    void chiave();
    void codiceDi_data();
    void codiceDi();
    void suggerimenti_data();
    void suggerimenti();
};

void TestCodiceFiscale::leggi_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(kLetture)); ++i)
        QTest::newRow(kLetture[i].tag) << i;
}

void TestCodiceFiscale::leggi()
{
    QFETCH(int, row);
    const Lettura &e = kLetture[row];
    // Reading against the fixed kOggi makes the century choice for two-digit years independent of
    // the real clock.
    const LetturaCodFisc r = LeggiCodFisc(QLatin1String(e.code), kOggi);
    QCOMPARE(r.errore, ErroreCodFisc::Nessuno);
    // Reading normalizes the input: the returned code is trimmed and upper-cased.
    QCOMPARE(r.codice, QString::fromLatin1(e.code).trimmed().toUpper());
    QCOMPARE(r.nascita, e.nascita);
    QCOMPARE(r.sesso, QChar(e.sesso));
    QCOMPARE(r.codiceCatastale, QLatin1String(e.catastale));
    QCOMPARE(r.luogo.codice, QLatin1String(e.catastale));
    QCOMPARE(r.luogo.nome, QLatin1String(e.luogo));
    QCOMPARE(r.luogo.provincia, QLatin1String(e.provincia));
    QCOMPARE(r.omocodico, e.omocodico);
}

// The same dates and sexes as stdnum, for every row whose date stdnum's window (1926-2025) holds.
void TestCodiceFiscale::leggiComeStdnum()
{
    // The codes are normalized before stdnum sees them, so both readers get the same string and
    // the hash keys match.
    QStringList codes;
    for (const Lettura &e : kLetture)
        codes << QString::fromLatin1(e.code).trimmed().toUpper();
    // minyear is 2025 - 99 = 1926, so stdnum reads each two-digit year into 1926..2025. For
    // example, "25" gives 2025 and never 1925.
    const QHash<QString, Stdnum> stdnum = ReadWithStdnum(codes, kOggi.year() - 99);
    int compared = 0;
    for (const Lettura &e : kLetture) {
        const QString code = QString::fromLatin1(e.code).trimmed().toUpper();
        // Every code must come back from stdnum, even those whose date is not compared afterwards.
        QVERIFY2(stdnum.contains(code), e.tag);
        const LetturaCodFisc r = LeggiCodFisc(code, kOggi);
        // The program reads the two 1925 rows as 1925 (turning 100 tomorrow, and 99 years old),
        // while stdnum reads them as 2025, so they cannot be compared.
        if (r.nascita.year() < kOggi.year() - 99)
            continue;   // outside stdnum's window: the rows say why
        QVERIFY2(r.nascita == stdnum.value(code).date, e.tag);
        // "?" marks a code whose sex stdnum could not read, such as one with every digit turned
        // into a letter. The date is still compared.
        if (stdnum.value(code).sex != QLatin1String("?"))
            QVERIFY2(QString(r.sesso) == stdnum.value(code).sex, e.tag);
        ++compared;
    }
    // 19 rows minus the two 1925 ones: at least 17 must be compared, so the number of skipped rows
    // cannot grow unnoticed.
    QVERIFY(compared >= int(std::size(kLetture)) - 2);
}

// Each row gives the raw input and the single error expected. For unknown places it also gives the
// cadastral code that must still be reported.
void TestCodiceFiscale::errori_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<ErroreCodFisc>("errore");
    QTest::addColumn<QString>("catastale");
    QTest::newRow("wrong check letter") << "RSSMRA85T10H501A" << ErroreCodFisc::Controllo << "";
    // The check letter O belongs to the plain code. With the 1 turned into M, the check is
    // computed over the letters as written and no longer matches.
    QTest::newRow("check of the plain code on an omocodic one") << "RSSMRA85T10H50MO" << ErroreCodFisc::Controllo << "";
    QTest::newRow("letter where a digit goes") << "RSSMRA85T10H5A1O" << ErroreCodFisc::Struttura << "";
    QTest::newRow("letter outside the omocodia set") << "RSSMRA85T10A5Z2L" << ErroreCodFisc::Struttura << "";
    QTest::newRow("no month letter") << "RSSMRA85F10H501N" << ErroreCodFisc::Struttura << "";
    QTest::newRow("digit where a letter goes") << "RSSMR185T10H501P" << ErroreCodFisc::Struttura << "";
    QTest::newRow("day 35") << "RSSMRA85T35H501C" << ErroreCodFisc::Data << "";
    // Year 25 with kOggi in 2025 can only mean 1925 or 2025, and neither is a leap year, so 29
    // February gives a date error.
    QTest::newRow("29 February, no leap year in reach") << "VRDGPP25B29L219Z" << ErroreCodFisc::Data << "";
    QTest::newRow("unknown place") << "RSSMRA85T10Z999S" << ErroreCodFisc::Luogo << "Z999";
    // Blanks around eleven digits must still give the VAT-number error, so the reading trims
    // before it judges the length.
    QTest::newRow("VAT number") << " 00743110157 " << ErroreCodFisc::PartitaIva << "";
    QTest::newRow("15 characters") << "RSSMRA85T10H501" << ErroreCodFisc::Formato << "";
    QTest::newRow("blank inside") << "RSSMRA85 10H501O" << ErroreCodFisc::Formato << "";
    QTest::newRow("accented letter") << QStringLiteral("RSSMR\u00C085T10H501O") << ErroreCodFisc::Formato << "";
    // Empty input is a format error, not a VAT-number or structure case.
    QTest::newRow("empty") << "" << ErroreCodFisc::Formato << "";
}

void TestCodiceFiscale::errori()
{
    QFETCH(QString, code);
    QFETCH(ErroreCodFisc, errore);
    QFETCH(QString, catastale);
    const LetturaCodFisc r = LeggiCodFisc(code, kOggi);
    QCOMPARE(r.errore, errore);
    // Only the unknown-place row fills this column: a Luogo error still carries the four
    // characters that were read.
    if (!catastale.isEmpty())
        QCOMPARE(r.codiceCatastale, catastale);
}

void TestCodiceFiscale::calcola_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(kCalcoli)); ++i)
        QTest::newRow(kCalcoli[i].tag) << i;
}

void TestCodiceFiscale::calcola()
{
    QFETCH(int, row);
    const Calcolo &e = kCalcoli[row];
    const QDate nascita = e.nascita;
    const QChar sesso(e.sesso);
    const QString catastale = QLatin1String(e.catastale);
    const QString computed =
        CalcolaCodFisc(QString::fromUtf8(e.cognome), QString::fromUtf8(e.nome), nascita, sesso, catastale);
    QCOMPARE(computed, QLatin1String(e.codice));
    // The check letter of every computed code is also validated on its own, apart from the
    // reading.
    QVERIFY(ControllaCodFisc(computed));
    // Read back, the code gives the data it was made of.
    const LetturaCodFisc r = LeggiCodFisc(computed, kOggi);
    QCOMPARE(r.errore, ErroreCodFisc::Nessuno);
    QCOMPARE(r.nascita, nascita);
    QCOMPARE(r.sesso, sesso);
    // The blanks-and-capitals row passes "h501", and the reading returns it upper-cased.
    QCOMPARE(r.codiceCatastale, catastale.toUpper());
}

// Each row leaves exactly one input unusable. CalcolaCodFisc must then return an empty string, not
// a partial code.
void TestCodiceFiscale::calcolaRifiuta_data()
{
    QTest::addColumn<QString>("cognome");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QDate>("nascita");
    QTest::addColumn<QChar>("sesso");
    QTest::addColumn<QString>("catastale");
    // A surname of only an apostrophe and blanks has no letter in it and counts as no surname.
    // CodiceCognome alone turns such text into XXX, as lettere shows.
    QTest::newRow("no surname") << " ' " << "Mario" << QDate(1985, 12, 10) << QChar('M') << "H501";
    QTest::newRow("no name") << "Rossi" << "" << QDate(1985, 12, 10) << QChar('M') << "H501";
    QTest::newRow("no date") << "Rossi" << "Mario" << QDate() << QChar('M') << "H501";
    // Only 'M' and 'F' are accepted as sexes.
    QTest::newRow("no sex") << "Rossi" << "Mario" << QDate(1985, 12, 10) << QChar('X') << "H501";
    QTest::newRow("no place") << "Rossi" << "Mario" << QDate(1985, 12, 10) << QChar('M') << "";
    // The place must be a cadastral code; a municipality name is not looked up here.
    QTest::newRow("place not a code") << "Rossi" << "Mario" << QDate(1985, 12, 10) << QChar('M') << "ROMA";
}

void TestCodiceFiscale::calcolaRifiuta()
{
    QFETCH(QString, cognome);
    QFETCH(QString, nome);
    QFETCH(QDate, nascita);
    QFETCH(QChar, sesso);
    QFETCH(QString, catastale);
    QCOMPARE(CalcolaCodFisc(cognome, nome, nascita, sesso, catastale), QString());
}

// Every computed code read by stdnum: the date and sex it was computed from.
void TestCodiceFiscale::calcoloRiletto()
{
    QStringList codes;
    for (const Calcolo &e : kCalcoli)
        codes << QLatin1String(e.codice);
    // 1926 is the same window as kOggi.year() - 99, and all kCalcoli dates (1931..2020) lie inside
    // it.
    const QHash<QString, Stdnum> stdnum = ReadWithStdnum(codes, 1926);
    for (const Calcolo &e : kCalcoli) {
        const QString code = QLatin1String(e.codice);
        // An absent code gives a default Stdnum with an invalid date, so the row fails under its
        // tag instead of being skipped.
        QVERIFY2(stdnum.value(code).date == e.nascita, e.tag);
        // There is no "?" exemption here: stdnum must read the sex of every computed code.
        QVERIFY2(stdnum.value(code).sex == QString(QChar(e.sesso)), e.tag);
    }
}

void TestCodiceFiscale::lettere_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cognome");
    QTest::addColumn<QString>("nome");
    // The surname takes the first three consonants. A name with four or more takes the 1st, 3rd
    // and 4th. So F R N C S C gives FRN and FNC.
    QTest::newRow("many consonants") << "Francesco" << "FRN" << "FNC";
    // With fewer than four consonants both rules agree: L and C, then the vowel U.
    QTest::newRow("three consonants") << "Luca" << "LCU" << "LCU";
    // The consonants are R B R T. The surname gets RBR; the name gets R R T, skipping the second
    // consonant B.
    QTest::newRow("exactly four consonants") << "Roberto" << "RBR" << "RRT";
    // A single letter is padded with X to three.
    QTest::newRow("one letter") << "O" << "OXX" << "OXX";
    // Accents fold to their base letter. Only vowels are present, so they are taken in order and
    // the fourth is dropped.
    QTest::newRow("accents, grave and acute") << QStringLiteral("\u00C0\u00E8\u00E9\u00EC") << "AEE" << "AEE";
    // Apostrophe, hyphen and blank are skipped. The consonants D N F R L R S give DNF, and by 1st,
    // 3rd and 4th, DFR.
    QTest::newRow("apostrophe, blank, hyphen") << "D'Onofrio-La Rosa" << "DNF" << "DFR";
    // No letters at all gives three X's.
    QTest::newRow("nothing to count") << "' -" << "XXX" << "XXX";
}

void TestCodiceFiscale::lettere()
{
    QFETCH(QString, text);
    QFETCH(QString, cognome);
    QFETCH(QString, nome);
    QCOMPARE(CodiceCognome(text), cognome);
    QCOMPARE(CodiceNome(text), nome);
}

void TestCodiceFiscale::dividi_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cognome");
    QTest::addColumn<QString>("nome");
    QTest::newRow("surname and name") << "Rossi Mario" << "Rossi" << "Mario";
    QTest::newRow("two names") << " Bianchi  Maria Grazia " << "Bianchi" << "Maria Grazia";
    // A leading particle joins the next word into the surname.
    QTest::newRow("particle") << "De Luca Anna" << "De Luca" << "Anna";
    QTest::newRow("two particles") << "de la Pena Juan" << "de la Pena" << "Juan";
    QTest::newRow("apostrophe inside") << "D'Angelo Nicol\u00F2" << "D'Angelo" << "Nicol\u00F2";
    // A word ending in an apostrophe still joins the next word when a blank separates them.
    QTest::newRow("apostrophe apart") << "Dell' Acqua Anna" << "Dell' Acqua" << "Anna";
    // A comma marks the split outright, overriding the particle rules.
    QTest::newRow("comma") << "Rossi Bianchi, Mario" << "Rossi Bianchi" << "Mario";
    // The particle rule is not applied when it would leave no name, so "La" alone becomes the
    // surname.
    QTest::newRow("a name stays") << "La Rosa" << "La" << "Rosa";
    QTest::newRow("one word") << "Rossi" << "Rossi" << "";
    // Blank input gives two empty parts.
    QTest::newRow("empty") << "  " << "" << "";
}

void TestCodiceFiscale::dividi()
{
    QFETCH(QString, text);
    QFETCH(QString, cognome);
    QFETCH(QString, nome);
    const Nominativo n = DividiCognomeNome(text);
    QCOMPARE(n.cognome, cognome);
    QCOMPARE(n.nome, nome);
}

void TestCodiceFiscale::data_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("as written") << "25/04/1970" << QDate(1970, 4, 25);
    // Surrounding blanks are trimmed, and a single-digit day or month is accepted.
    QTest::newRow("short day and month") << " 1/2/1980 " << QDate(1980, 2, 1);
    QTest::newRow("hyphens") << "01-02-1980" << QDate(1980, 2, 1);
    QTest::newRow("points") << "01.02.1980" << QDate(1980, 2, 1);
    QTest::newRow("leap day") << "29/02/2000" << QDate(2000, 2, 29);
    // 1900 is divisible by 100 but not by 400, so it is not a leap year. An impossible date gives
    // a null QDate.
    QTest::newRow("no leap day") << "29/02/1900" << QDate();
    QTest::newRow("31 April") << "31/04/1985" << QDate();
    // Only four-digit years are accepted; no century is guessed here.
    QTest::newRow("two-digit year") << "01/02/80" << QDate();
    // Both separators must be the same character.
    QTest::newRow("mixed separators") << "01/02-1980" << QDate();
    QTest::newRow("words") << "primo maggio" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestCodiceFiscale::data()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(TextRules::ParseDate(text), date);
}

void TestCodiceFiscale::tabella()
{
    const QList<Comune> &all = Comuni::Elenco();
    // These are lower bounds rather than exact counts, so the test keeps passing when the table
    // gains rows.
    QVERIFY(all.size() > 13000);
    int states = 0;
    for (const Comune &c : all) {
        // Every entry has a four-character code and a two-character province. A code starts with Z
        // exactly when Estero() reports a foreign state.
        QCOMPARE(c.codice.size(), 4);
        QCOMPARE(c.provincia.size(), 2);
        QVERIFY(!c.nome.isEmpty());
        QCOMPARE(c.codice.startsWith(u'Z'), c.Estero());
        // The bool adds as 0 or 1.
        states += c.Estero();
    }
    QVERIFY(states > 300);
    // Several names of one code: the one in force is the code's name.
    QCOMPARE(Comuni::PerCodice(QStringLiteral("A001"))->nome, QStringLiteral("ABANO TERME"));
    // The same rule holds for a foreign state: the name in force is returned.
    QCOMPARE(Comuni::PerCodice(QStringLiteral("Z300"))->nome, QStringLiteral("NAMIBIA"));
    QVERIFY(!Comuni::PerCodice(QStringLiteral("Z999")));
    // Lookup by code is exact, so a lower-case code is not found, unlike CodiceDi, which accepts "
    // h501 ".
    QVERIFY(!Comuni::PerCodice(QStringLiteral("h501")));
    // The source lists CALCIANO also under B390, the code of CALCI: that line is not kept.
    for (const Comune &c : all)
        if (c.nome == QLatin1String("CALCIANO"))
            QCOMPARE(c.codice, QStringLiteral("B391"));
    // The first use reads the table; later ones are immediate.
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 100; ++i)
        Comuni::Suggerimenti(QStringLiteral("San"), true);
    // 100 calls within 2000 ms means 20 ms each on average, as the message says.
    QVERIFY2(t.elapsed() < 2000, "suggestions take more than 20 ms each");
}

void TestCodiceFiscale::chiave_data()
{
    // Chiave upper-cases, folds accents, and drops apostrophes (straight or typographic), blanks
    // and hyphens. That is why "Forlì" as typed and "FORLI'" as listed share the key FORLI.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::newRow("accent as typed") << QStringLiteral("Forl\u00EC") << "FORLI";
    QTest::newRow("accent as listed") << "FORLI'" << "FORLI";
    QTest::newRow("apostrophe and blanks") << "Sant'Angelo  Lodigiano" << "SANTANGELOLODIGIANO";
    QTest::newRow("hyphen") << "Bovisio-Masciago" << "BOVISIOMASCIAGO";
    QTest::newRow("typographic apostrophe") << QStringLiteral("Sant\u2019Elia") << "SANTELIA";
}

void TestCodiceFiscale::chiave()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QCOMPARE(Comuni::Chiave(text), key);
}

void TestCodiceFiscale::codiceDi_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("provincia");
    QTest::addColumn<QString>("codice");
    // Names match regardless of case, through the key.
    QTest::newRow("typed as people type") << "roma" << "" << "H501";
    QTest::newRow("accent typed") << QStringLiteral("Forl\u00EC") << "" << "D704";
    // A former name resolves to the code in force, A001.
    QTest::newRow("old name of a place") << "Abano Bagni" << "" << "A001";
    // Two places are named Castro and no province is given, so the ambiguity yields an empty code
    // rather than either one.
    QTest::newRow("same name, two places") << "Castro" << "" << "";
    QTest::newRow("same name, province tells") << "Castro" << "LE" << "M261";
    // The province is matched regardless of case.
    QTest::newRow("same name, other province") << "Castro" << "bg" << "C337";
    // A place's former province also selects it.
    QTest::newRow("old province of the place") << "Bovisio-Masciago" << "MI" << "B105";
    QTest::newRow("foreign state") << "Germania" << "EE" << "Z112";
    // A typed cadastral code is trimmed, upper-cased and returned when the table knows it.
    QTest::newRow("cadastral code typed") << " h501 " << "" << "H501";
    QTest::newRow("unknown code typed") << "Z999" << "" << "";
    QTest::newRow("unknown name") << "Atlantide" << "" << "";
    // A known name with a province that does not hold it gives an empty code.
    QTest::newRow("wrong province") << "Roma" << "MI" << "";
    QTest::newRow("empty") << "" << "" << "";
}

void TestCodiceFiscale::codiceDi()
{
    QFETCH(QString, nome);
    QFETCH(QString, provincia);
    QFETCH(QString, codice);
    QCOMPARE(Comuni::CodiceDi(nome, provincia), codice);
}

void TestCodiceFiscale::suggerimenti_data()
{
    // "first" is the expected top entry; "present" and "absent" must or must not appear. An empty
    // column is not checked.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("conCessati");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("absent");
    QTest::newRow("beginning") << "rom" << false << "ROMA" << "ROMANO DI LOMBARDIA" << "";
    QTest::newRow("accent typed") << QStringLiteral("forl\u00EC") << false << "FORLI'" << "" << "";
    QTest::newRow("later word") << "emilia" << false << "" << "REGGIO NELL'EMILIA" << "";
    // With conCessati false, ceased places are left out, and suggerimenti checks that every
    // returned entry is in force.
    QTest::newRow("ceased left out") << "pellio" << false << "" << "" << "PELLIO INTELVI";
    QTest::newRow("ceased offered") << "pellio" << true << "PELLIO INTELVI" << "" << "";
    QTest::newRow("state, its old name left out") << "germ" << false << "" << "GERMANIA" << "GERMANIA REPUBBLICA FEDERALE";
    // A single letter gives no suggestions, even with ceased places included.
    QTest::newRow("one letter is not enough") << "r" << true << "" << "" << "ROMA";
}

void TestCodiceFiscale::suggerimenti()
{
    QFETCH(QString, typed);
    QFETCH(bool, conCessati);
    QFETCH(QString, first);
    QFETCH(QString, present);
    QFETCH(QString, absent);
    const QList<const Comune *> found = Comuni::Suggerimenti(typed, conCessati);
    QStringList names;
    for (const Comune *c : found) {
        names << c->nome;
        if (!conCessati)
            QVERIFY(c->inVigore);
    }
    if (!first.isEmpty())
        QCOMPARE(names.value(0), first);
    if (!present.isEmpty())
        QVERIFY2(names.contains(present), qPrintable(names.join(u',')));
    if (!absent.isEmpty())
        QVERIFY(!names.contains(absent));
}

// Builds a main that runs every slot under a QCoreApplication, without a GUI. The .moc include
// below is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestCodiceFiscale)
#include "tst_codice_fiscale.moc"
