// The call card's work on Registro_Chiamate.pro: browsing, new, duplicate, the save with
// its checks and the date test, and the archive-access failure, on the real widgets.
#include "support/Controls.h"
#include "support/TestEnv.h"

#include "app/Application.h"
#include "archive/Archivio.h"
#include "ui/ArchiveAction.h"
#include "ui/CardKit.h"
#include "calls/Chiamate.h"
#include "base/Clock.h"
#include "ui/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

using C = TSchedaChiamataLayout;

namespace {

// kSize is the byte length of one record; the register file holds records back to back, so record
// n, counted from 1, starts at (n - 1) * kSize.
const int kSize = TSchedaChiamata::Size;






// The controls of the twenty fields, in record order.
QString ControlOf(int field)
{
    // The year, the date and the time are read from labels and every other field from an edit
    // control, giving names such as lblDataRit and txtOggetto used throughout the tests.
    const bool label = field == C::AnnoRit || field == C::DataRit || field == C::OraRit;
    return (label ? "lbl" : "txt") + QString::fromLatin1(TSchedaChiamata::Def(C::Field(field)).name);
}

// A call whose every field says which record it is and which field.
TSchedaChiamata Call(int n)
{
    // Every field first gets "field-record", so a mismatch names both: with Oggetto at index 8 and
    // the note at 18, Call(3) holds "8-3" and "18-3". The date, time and type are then overwritten
    // with n March 2014 at 10:30, "In uscita".
    TSchedaChiamata r;
    for (int f = 0; f < TSchedaChiamata::FieldCount; ++f)
        r.Set(C::Field(f), QStringLiteral("%1-%2").arg(f).arg(n));
    // The day is padded to two digits: Call(2) gets "02" and a stored date of "02/03/2014".
    r.Set(C::GiornoRit, QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    r.Set(C::MeseRit, "Marzo");
    r.Set(C::AnnoRit, "2014");
    r.Set(C::DataRit, QStringLiteral("%1/03/2014").arg(n, 2, 10, QLatin1Char('0')));
    r.Set(C::OreRit, "10");
    r.Set(C::MinutiRit, "30");
    r.Set(C::OraRit, "10:30");
    r.Set(C::Tipo, "In uscita");
    return r;
}

// Records are written in list order, each after a seek to the current count, so the first element
// becomes position 1, as RecordAt and lblPosizione number them.
void WriteRegister(const QList<TSchedaChiamata> &records)
{
    TArchivio a;
    a.Open(kFileChiamate, kSize);
    for (const TSchedaChiamata &r : records) {
        a.Seek(a.Count());
        a.Write(r);
    }
    a.Close();
}

// Reads the raw bytes of one record straight from the file rather than through the archive, so
// tests see exactly what was stored, trailing bytes included; a position past the end gives a
// short slice and trips the assert in debug builds.
TSchedaChiamata RecordAt(const TestEnv &env, int position)
{
    TSchedaChiamata r;
    const QByteArray bytes = env.Bytes(kFileChiamate).mid((position - 1) * kSize, kSize);
    Q_ASSERT(bytes.size() == kSize);
    std::copy(bytes.begin(), bytes.end(), r.Data());
    return r;
}

TfrmChiamate *OpenCard()
{
    auto *card = frmChiamate();
    // ShowActive comes before any focus check made through FocusName.
    ShowActive(card);
    return card;
}

// A new card that passes every check: 7 March 2014 at 09:05.
TfrmChiamate *CompleteNewCard()
{
    // The clock is set before the card opens, so the new card takes 07/03/2014 and 09:05; the
    // seconds never reach the record. The four texts fill the fields the save requires besides
    // date, time and type.
    Clock::Test::Set(QDateTime(QDate(2014, 3, 7), QTime(9, 5, 42)));
    auto *card = OpenCard();
    SetTextOf(card, "txtOggetto", "Richiesta preventivo");
    SetTextOf(card, "txtCliente", "Bianchi Luca");
    SetTextOf(card, "txtCodFisc", "BNCLCU70A01F205X");
    SetTextOf(card, "txtRecapito", "02 123456");
    return card;
}

// Requires exactly one logged box with the given kind and text; buttons are checked separately
// where they matter.
void ExpectOnly(Msg::Kind kind, const QString &text)
{
    const auto &log = Msg::Test::Log();
    QCOMPARE(log.size(), 1);
    QCOMPARE(int(log.first().kind), int(kind));
    QCOMPARE(log.first().text, text);
}

} // namespace

class TestArchivioChiamate : public QObject
{
    Q_OBJECT
private slots:
    void movesOnEmptyRegister_data();
    void movesOnEmptyRegister();
    void moves_data();
    void moves();
    void loadFillsEveryControl();
    void saveAppendsThenRewrites();
    void saveRebuildsStoredDateAndTime();
    void saveChecks_data();
    void saveChecks();
    void dateExistence_data();
    void dateExistence();
    void duplicate();
    void newCard();
    void archiveAccessError_data();
    void archiveAccessError();
};

// startPosition is put into lblPosizione before the click and position is what it must read
// afterwards: a first move keeps a stale 5, a next move clears it.
void TestArchivioChiamate::movesOnEmptyRegister_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("startPosition");
    QTest::addColumn<QString>("position");
    QTest::newRow("first") << "cmdPrimo" << "" << "";
    QTest::newRow("previous") << "cmdIndietro" << "" << "";
    QTest::newRow("next") << "cmdAvanti" << "" << "";
    QTest::newRow("last") << "cmdUltimo" << "" << "";
    // A position left from a register that has since been emptied elsewhere.
    QTest::newRow("first, stale position") << "cmdPrimo" << "5" << "5";
    QTest::newRow("next, stale position") << "cmdAvanti" << "5" << "";
}

// On an empty register every move shows only the empty-archive message, and the register file must
// exist afterwards with zero bytes.
void TestArchivioChiamate::movesOnEmptyRegister()
{
    QFETCH(QString, button);
    QFETCH(QString, startPosition);
    QFETCH(QString, position);
    TestEnv env(true);
    auto *card = OpenCard();
    SetTextOf(card, "lblPosizione", startPosition);
    Click(card, button);
    ExpectOnly(Msg::Kind::Information, kMsgArchivioVuoto);
    QCOMPARE(TextOf(card, "lblPosizione"), position);
    QVERIFY(QFileInfo::exists(env.File(kFileChiamate)));
    QCOMPARE(QFileInfo(env.File(kFileChiamate)).size(), 0);
}

void TestArchivioChiamate::moves_data()
{
    // Three records are on file; start 0 is a fresh card with no position, and shown 0 means the
    // card must stay exactly as it was, with no message.
    QTest::addColumn<int>("start");   // 0: a new card
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("shown");   // 0: the card is left as it was
    QTest::newRow("first from new") << 0 << "cmdPrimo" << 1;
    QTest::newRow("first from 3") << 3 << "cmdPrimo" << 1;
    QTest::newRow("last from new") << 0 << "cmdUltimo" << 3;
    QTest::newRow("next from new") << 0 << "cmdAvanti" << 1;
    QTest::newRow("next from 2") << 2 << "cmdAvanti" << 3;
    QTest::newRow("next on the last") << 3 << "cmdAvanti" << 0;
    QTest::newRow("previous from new") << 0 << "cmdIndietro" << 1;
    QTest::newRow("previous from 3") << 3 << "cmdIndietro" << 2;
    QTest::newRow("previous on the first") << 1 << "cmdIndietro" << 0;
}

void TestArchivioChiamate::moves()
{
    QFETCH(int, start);
    QFETCH(QString, button);
    QFETCH(int, shown);
    TestEnv env(true);
    WriteRegister({Call(1), Call(2), Call(3)});
    auto *card = OpenCard();
    // LoadRecord places the card on a record and position without reading the file.
    if (start > 0)
        card->LoadRecord(Call(start), start);
    // The unsaved note shows whether the card was reloaded: a move replaces it, a move past either
    // end keeps it.
    SetTextOf(card, "txtNote", "not saved");
    // Focus is placed on txtEsito before the click and must still be there afterwards.
    Control(card, "txtEsito")->setFocus(Qt::OtherFocusReason);
    const QByteArray before = env.Bytes(kFileChiamate);

    Click(card, button);

    QVERIFY(Msg::Test::Log().isEmpty());
    if (shown == 0) {
        QCOMPARE(TextOf(card, "lblPosizione"), QString::number(start));
        QCOMPARE(TextOf(card, "txtNote"), QString("not saved"));
    } else {
        QCOMPARE(TextOf(card, "lblPosizione"), QString::number(shown));
        QCOMPARE(TextOf(card, "txtOggetto"), QString("8-%1").arg(shown));
        QCOMPARE(TextOf(card, "txtNote"), QString("18-%1").arg(shown));
    }
    QCOMPARE(FocusName(), QString("txtEsito"));
    // Moving never writes: the file bytes are the same before and after.
    QCOMPARE(env.Bytes(kFileChiamate), before);
}

void TestArchivioChiamate::loadFillsEveryControl()
{
    TestEnv env(true);
    TSchedaChiamata r = Call(1);
    // The padded customer is shown without its blanks, the same text r.Get gives for it, so the
    // loop and the check after it agree.
    r.Set(C::Cliente, "  Rossi Mario  ");
    WriteRegister({r});
    auto *card = OpenCard();
    Click(card, "cmdUltimo");
    for (int f = 0; f < TSchedaChiamata::FieldCount; ++f)
        QCOMPARE(TextOf(card, ControlOf(f)), r.Get(C::Field(f)));
    QCOMPARE(TextOf(card, "txtCliente"), QString("Rossi Mario"));
    QCOMPARE(TextOf(card, "lblPosizione"), QString("1"));
}

void TestArchivioChiamate::saveAppendsThenRewrites()
{
    TestEnv env(true);
    WriteRegister({Call(1), Call(2), Call(3)});
    const QByteArray firstThree = env.Bytes(kFileChiamate);
    // The new card goes to position 4 after the three records on file, which stay byte for byte.
    auto *card = CompleteNewCard();
    SetTextOf(card, "txtNote", "Richiamare");
    SetTextOf(card, "txtEmail", "luca@example.it");

    Click(card, "cmdSalva");
    ExpectOnly(Msg::Kind::Information, QString::fromUtf8("La scheda corrente è stata salvata in archivio."));
    QCOMPARE(TextOf(card, "lblPosizione"), QString("4"));
    QCOMPARE(env.Bytes(kFileChiamate).size(), 4 * kSize);
    QCOMPARE(env.Bytes(kFileChiamate).left(3 * kSize), firstThree);
    TSchedaChiamata saved = RecordAt(env, 4);
    // The expected texts in record order: date and time from the clock, type "In entrata" as a new
    // card sets it, the filled fields, and empty strings for the optional fields left blank.
    const QStringList expected = {"07", "Marzo", "2014", "07/03/2014", "09", "05", "09:05", "In entrata",
                                  "Richiesta preventivo", "", "", "", "Bianchi Luca", "BNCLCU70A01F205X", "",
                                  "02 123456", "", "luca@example.it", "Richiamare", ""};
    for (int f = 0; f < TSchedaChiamata::FieldCount; ++f)
        QCOMPARE(saved.Get(C::Field(f)), expected.at(f));

    Msg::Test::ClearLog();
    // Saving again from position 4 rewrites that record in place with a different message: the
    // subject is stored trimmed, and hour 10 with minutes 05 rebuilds the stored time as 10:05.
    SetTextOf(card, "txtOggetto", "  Preventivo accettato ");
    SetTextOf(card, "txtOreRit", "10");
    Click(card, "cmdSalva");
    ExpectOnly(Msg::Kind::Information,
               QString::fromUtf8("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    QCOMPARE(TextOf(card, "lblPosizione"), QString("4"));
    QCOMPARE(env.Bytes(kFileChiamate).size(), 4 * kSize);
    QCOMPARE(env.Bytes(kFileChiamate).left(3 * kSize), firstThree);
    saved = RecordAt(env, 4);
    QCOMPARE(saved.Get(C::Oggetto), QString("Preventivo accettato"));
    QCOMPARE(saved.Get(C::OraRit), QString("10:05"));
    QCOMPARE(TextOf(card, "txtOggetto"), QString("  Preventivo accettato "));   // the control keeps its text
}

// A record whose stored date and time disagree with its fields gets them rebuilt,
// in place, when it is saved again; the bytes after each text stay.
void TestArchivioChiamate::saveRebuildsStoredDateAndTime()
{
    TestEnv env(true);
    // The fields say 07 March 2014 at 09:05 while the stored date and time say 31/12/1999 and
    // 23:59.
    TSchedaChiamata stale = Call(2);
    stale.Set(C::GiornoRit, "07");
    stale.Set(C::OreRit, "09");
    stale.Set(C::MinutiRit, "05");
    stale.Set(C::DataRit, "31/12/1999");
    stale.Set(C::OraRit, "23:59");
    WriteRegister({Call(1), stale, Call(3)});
    const QByteArray before = env.Bytes(kFileChiamate);
    auto *card = OpenCard();
    // First then next reaches position 2, where the labels show the stored date as it was read,
    // not rebuilt.
    Click(card, "cmdPrimo");
    Click(card, "cmdAvanti");
    QCOMPARE(TextOf(card, "lblDataRit"), QString("31/12/1999"));
    SetTextOf(card, "txtOggetto", "X");
    Click(card, "cmdSalva");

    QCOMPARE(TextOf(card, "lblPosizione"), QString("2"));
    // Saving rebuilds both labels from day, month, year, hours and minutes and writes position 2
    // in place.
    QCOMPARE(TextOf(card, "lblDataRit"), QString("07/03/2014"));
    QCOMPARE(TextOf(card, "lblOraRit"), QString("09:05"));
    const QByteArray after = env.Bytes(kFileChiamate);
    QCOMPARE(after.size(), 3 * kSize);
    // The first and third records stay byte for byte.
    QCOMPARE(after.left(kSize), before.left(kSize));
    QCOMPARE(after.mid(2 * kSize), before.mid(2 * kSize));
    const TSchedaChiamata saved = RecordAt(env, 2);
    QCOMPARE(saved.Get(C::DataRit), QString("07/03/2014"));
    QCOMPARE(saved.Get(C::OraRit), QString("09:05"));
    // The rest is the record as it was read: behind the shorter subject the bytes of
    // the old one stay where they were.
    TSchedaChiamata expected = stale;
    expected.Set(C::DataRit, "07/03/2014");
    expected.Set(C::OraRit, "09:05");
    expected.Set(C::Oggetto, "X");
    // Comparing raw bytes rather than field texts catches any change past the end of a shorter
    // text.
    QCOMPARE(after.mid(kSize, kSize), QByteArray(expected.Data(), kSize));
}

void TestArchivioChiamate::saveChecks_data()
{
    // Each change is a control and the text set in it, split at the first '='; message is the
    // warning expected and focus the control that must receive focus. The numbered rows follow the
    // order in which the save runs its checks.
    QTest::addColumn<QStringList>("changes");   // control=text
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    const QString a = QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare ");
    QTest::newRow("1 day empty") << QStringList{"txtGiornoRit="} << a + "il giorno della chiamata." << "txtGiornoRit";
    QTest::newRow("2 day one digit") << QStringList{"txtGiornoRit=7"}
                                     << a + "il giorno della chiamata usando due cifre." << "txtGiornoRit";
    // A single blank counts as an empty month.
    QTest::newRow("3 month empty") << QStringList{"txtMeseRit= "} << a + "il mese della chiamata." << "txtMeseRit";
    QTest::newRow("4 year empty") << QStringList{"lblAnnoRit="} << a + "l'anno della chiamata." << "lblAnnoRit";
    QTest::newRow("5 year three digits") << QStringList{"lblAnnoRit=201"}
                                         << a + "l'anno della chiamata usando quattro cifre." << "lblAnnoRit";
    QTest::newRow("6 hour empty") << QStringList{"txtOreRit="} << a + "l'ora della chiamata." << "txtOreRit";
    QTest::newRow("7 minutes empty") << QStringList{"txtMinutiRit="} << a + "i minuti dell'ora della chiamata."
                                     << "txtMinutiRit";
    QTest::newRow("8 hour one digit") << QStringList{"txtOreRit=9"} << a + "l'ora della chiamata usando due cifre."
                                      << "txtOreRit";
    QTest::newRow("9 minutes one digit") << QStringList{"txtMinutiRit=5"}
                                         << a + "i minuti dell'ora della vendita usando due cifre." << "txtMinutiRit";
    QTest::newRow("10 type empty") << QStringList{"txtTipo="}
                                   << a + "il tipo di chiamata (in entrata o in uscita)." << "txtTipo";
    QTest::newRow("11 subject blank") << QStringList{"txtOggetto=   "} << a + "l'oggetto della chiamata." << "txtOggetto";
    QTest::newRow("12 customer empty") << QStringList{"txtCliente="} << a + "cognome e nome del cliente." << "txtCliente";
    QTest::newRow("13 tax code empty") << QStringList{"txtCodFisc="} << a + "il codice fiscale del cliente."
                                       << "txtCodFisc";
    QTest::newRow("14 telephone empty") << QStringList{"txtRecapito="} << a + "il telefono preferenziale del cliente."
                                        << "txtRecapito";
    // A month text not in the list gets its own message, whose line breaks are \n\r pairs rather
    // than \r\n.
    QTest::newRow("15 month not a month")
        << QStringList{"txtMeseRit=Marzolino"}
        << QString::fromUtf8("Attenzione: selezionare il mese dal menu a cascata.\n\r\n\r"
                             "Per poter salvare la scheda è necessario indicare una data valida.")
        << "txtMeseRit";
    // The order between checks.
    QTest::newRow("month before a three-digit year") << QStringList{"lblAnnoRit=201", "txtMeseRit="}
                                                     << a + "il mese della chiamata." << "txtMeseRit";
    QTest::newRow("empty minutes before a one-digit hour") << QStringList{"txtOreRit=9", "txtMinutiRit="}
                                                           << a + "i minuti dell'ora della chiamata." << "txtMinutiRit";
    // The year length is checked before the month is matched against the list, though an empty
    // month comes before the year.
    QTest::newRow("short year before a bad month") << QStringList{"lblAnnoRit=14", "txtMeseRit=Marzolino"}
                                                   << a + "l'anno della chiamata usando quattro cifre." << "lblAnnoRit";
}

// Every failing check leaves the card new and unsaved: no position, the date label not rebuilt,
// and no register file at all.
void TestArchivioChiamate::saveChecks()
{
    QFETCH(QStringList, changes);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TestEnv env(true);
    auto *card = CompleteNewCard();
    for (const QString &change : changes)
        SetTextOf(card, change.section('=', 0, 0), change.section('=', 1));
    const QString dataRit = TextOf(card, "lblDataRit");

    Click(card, "cmdSalva");

    ExpectOnly(Msg::Kind::Warning, message);
    QCOMPARE(Msg::Test::Log().first().buttons, Msg::Buttons({Msg::Button::Ok, Msg::Button::Cancel}));
    QCOMPARE(FocusName(), focus);
    QCOMPARE(TextOf(card, "lblPosizione"), QString());
    // The date label is unchanged, so these checks all run before the save rebuilds the stored
    // date.
    QCOMPARE(TextOf(card, "lblDataRit"), dataRit);
    QVERIFY(!QFileInfo::exists(env.File(kFileChiamate)));
}

void TestArchivioChiamate::dateExistence_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("exists");
    QTest::newRow("29 Feb 2013") << "29" << "Febbraio" << "2013" << "29/02/2013" << false;
    QTest::newRow("29 Feb 2012") << "29" << "Febbraio" << "2012" << "29/02/2012" << true;
    QTest::newRow("29 Feb 1900") << "29" << "Febbraio" << "1900" << "29/02/1900" << false;
    QTest::newRow("29 Feb 2000") << "29" << "Febbraio" << "2000" << "29/02/2000" << true;
    QTest::newRow("31 Apr") << "31" << "Aprile" << "2014" << "31/04/2014" << false;
    QTest::newRow("31 Dec") << "31" << "Dicembre" << "2014" << "31/12/2014" << true;
    QTest::newRow("month in lower case") << "15" << "gennaio" << "2014" << "15/01/2014" << true;
    QTest::newRow("day 00") << "00" << "Maggio" << "2014" << "00/05/2014" << false;
    QTest::newRow("year 0000") << "01" << "Maggio" << "0000" << "01/05/0000" << false;
    QTest::newRow("year 0001") << "01" << "Maggio" << "0001" << "01/05/0001" << true;
    // The record keeps four characters of the year: a longer one would be stored cut.
    QTest::newRow("five-digit year") << "01" << "Maggio" << "02014" << "01/05/02014" << false;
}

// The day, month and year are set on a complete new card; the date label is rebuilt as
// day/month/year even when the date turns out not to exist.
void TestArchivioChiamate::dateExistence()
{
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(QString, date);
    QFETCH(bool, exists);
    TestEnv env(true);
    auto *card = CompleteNewCard();
    // The date label must still read day/month/year under a default locale that writes dates month
    // first.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));   // month/day/year elsewhere
    SetTextOf(card, "txtGiornoRit", day);
    SetTextOf(card, "txtMeseRit", month);
    SetTextOf(card, "lblAnnoRit", year);

    Click(card, "cmdSalva");

    QCOMPARE(TextOf(card, "lblDataRit"), date);
    if (exists) {
        ExpectOnly(Msg::Kind::Information, QString::fromUtf8("La scheda corrente è stata salvata in archivio."));
        QCOMPARE(RecordAt(env, 1).Get(C::DataRit), date);
        // The month is stored as typed: "gennaio" keeps its small letters.
        QCOMPARE(RecordAt(env, 1).Get(C::MeseRit), month);
    } else {
        // A date that does not exist gets a plain box with Ok only, unlike the check warnings, and
        // focus goes to the day.
        ExpectOnly(Msg::Kind::Plain, QString::fromUtf8("Attenzione: la data ") + date
                                         + QString::fromUtf8(" non esiste.\n\r\n\rPer poter salvare la scheda è "
                                                             "necessario indicare una data valida."));
        QCOMPARE(Msg::Test::Log().first().buttons, Msg::Buttons({Msg::Button::Ok}));
        QCOMPARE(FocusName(), QString("txtGiornoRit"));
        QCOMPARE(TextOf(card, "lblPosizione"), QString());
        QVERIFY(!QFileInfo::exists(env.File(kFileChiamate)));
    }
}

// On an unsaved card duplication is refused and changes nothing; on a record loaded from file it
// clears day, month, hours and minutes, takes the year from the clock and leaves the position
// empty until the next save.
void TestArchivioChiamate::duplicate()
{
    TestEnv env(true);
    auto *card = CompleteNewCard();
    QStringList before;
    for (int f = 0; f < TSchedaChiamata::FieldCount; ++f)
        before << TextOf(card, ControlOf(f));
    Click(card, "cmdDuplica");
    ExpectOnly(Msg::Kind::Warning, QString::fromUtf8("Attenzione: la duplicazione di una scheda può avvenire soltanto "
                                                     "dopo che questa è stata inserita in archivio."));
    for (int f = 0; f < TSchedaChiamata::FieldCount; ++f)
        QCOMPARE(TextOf(card, ControlOf(f)), before.at(f));
    QCOMPARE(FocusName(), QString("txtOggetto"));

    // A saved call becomes a new card with the same data and no date or time.
    Msg::Test::ClearLog();
    // The register is written under the open card; cmdUltimo then loads record 2 from it.
    WriteRegister({Call(1), Call(2)});
    Click(card, "cmdUltimo");
    // The clock moves to 4 January 2016 before duplicating, so the year shown is 2016 and
    // impRitiro with impOraRit later fill 04/01/2016.
    Clock::Test::Set(QDateTime(QDate(2016, 1, 4), QTime(8, 0)));
    Click(card, "cmdDuplica");
    ExpectOnly(Msg::Kind::Information,
               QString::fromUtf8("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                                 "Al termine premere Salva per inserire la scheda in archivio."));
    QCOMPARE(TextOf(card, "lblPosizione"), QString());
    QCOMPARE(FocusName(), QString("txtGiornoRit"));
    const TSchedaChiamata source = Call(2);
    for (int f = 0; f < TSchedaChiamata::FieldCount; ++f) {
        const QString control = ControlOf(f);
        if (f == C::GiornoRit || f == C::MeseRit || f == C::OreRit || f == C::MinutiRit)
            QCOMPARE(TextOf(card, control), QString());
        else if (f == C::AnnoRit)
            QCOMPARE(TextOf(card, control), QString("2016"));
        else
            QCOMPARE(TextOf(card, control), source.Get(C::Field(f)));
    }
    // The cleared lists must have no current item, not merely an empty text.
    for (const char *name : {"txtGiornoRit", "txtMeseRit", "txtOreRit", "txtMinutiRit"})
        QCOMPARE(qobject_cast<QComboBox *>(Control(card, name))->currentIndex(), -1);

    // With a new date and time it is saved as a new record.
    Msg::Test::ClearLog();
    Click(card, "impRitiro");
    Click(card, "impOraRit");
    Click(card, "cmdSalva");
    // The duplicate is appended as record 3, while record 2 keeps its own date.
    QCOMPARE(TextOf(card, "lblPosizione"), QString("3"));
    QCOMPARE(RecordAt(env, 3).Get(C::DataRit), QString("04/01/2016"));
    QCOMPARE(RecordAt(env, 3).Get(C::Oggetto), QString("8-2"));
    QCOMPARE(RecordAt(env, 2).Get(C::DataRit), QString("02/03/2014"));
}

void TestArchivioChiamate::newCard()
{
    TestEnv env(true);
    WriteRegister({Call(1)});
    auto *card = OpenCard();
    Click(card, "cmdPrimo");
    Control(card, "txtNote")->setFocus(Qt::OtherFocusReason);
    // 00:07 checks the padding: the hour shows "00", the minutes "07", the day "03" and the month
    // by name.
    Clock::Test::Set(QDateTime(QDate(2014, 11, 3), QTime(0, 7)));
    Click(card, "cmdNuovo");
    QCOMPARE(TextOf(card, "lblPosizione"), QString());
    QCOMPARE(TextOf(card, "txtGiornoRit"), QString("03"));
    QCOMPARE(TextOf(card, "txtMeseRit"), QString("Novembre"));
    QCOMPARE(TextOf(card, "lblAnnoRit"), QString("2014"));
    QCOMPARE(TextOf(card, "txtOreRit"), QString("00"));
    QCOMPARE(TextOf(card, "txtMinutiRit"), QString("07"));
    QCOMPARE(TextOf(card, "txtTipo"), QString("In entrata"));
    // Every field from Oggetto through Operatore, in record order, is empty on a new card.
    for (int f = C::Oggetto; f <= C::Operatore; ++f)
        QCOMPARE(TextOf(card, ControlOf(f)), QString());
    // Focus goes to the subject, away from the note that held it before.
    QCOMPARE(FocusName(), QString("txtOggetto"));
    QVERIFY(Msg::Test::Log().isEmpty());

    Click(card, "cmdEsci");
    QVERIFY(!card->isVisible());
}

void TestArchivioChiamate::archiveAccessError_data()
{
    QTest::addColumn<QString>("button");
    // The five buttons that open the register; each must fail in the same way.
    for (const char *b : {"cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo", "cmdSalva"})
        QTest::newRow(b) << QString(b);
}

void TestArchivioChiamate::archiveAccessError()
{
    QFETCH(QString, button);
    TestEnv env(true);
    // A folder with the register's name makes the register impossible to open as a file; QVERIFY
    // makes sure the folder was really created.
    QVERIFY(QDir(env.Folder()).mkdir(kFileChiamate));   // a folder where the register should be
    auto *card = CompleteNewCard();
    QStringList before;
    for (int f = 0; f < TSchedaChiamata::FieldCount; ++f)
        before << TextOf(card, ControlOf(f));

    Click(card, button);

    // Each failure shows the archive error box with Ok and Cancel and leaves the card with no
    // position.
    ExpectOnly(Msg::Kind::Error, kMsgArchivio);
    QCOMPARE(Msg::Test::Log().first().buttons, Msg::Buttons({Msg::Button::Ok, Msg::Button::Cancel}));
    QCOMPARE(TextOf(card, "lblPosizione"), QString());
    for (int f = 0; f < TSchedaChiamata::FieldCount; ++f)
        if (f != C::DataRit)   // the save rebuilt it before reaching the file
            QCOMPARE(TextOf(card, ControlOf(f)), before.at(f));
}

QTEST_MAIN(TestArchivioChiamate)
#include "tst_chiamate_archivio.moc"
