// The record store, one suite run on both stores (the `store` column): the folder's files and
// a PostgreSQL server of the tests' own. Counts, positions, field round trips (accents, the
// Windows-1252 rule, the widths), scans and searches with the same lines in the same order,
// the rewrite of a record another workstation saved (also through the card's question).
#include "app/Application.h"
#include "archive/Archivio.h"
#include "archive/Scan.h"
#include "archive/SchedaChiamata.h"
#include "archive/SchedaCliente.h"
#include "calls/ExpChiamate.h"
#include "calls/StoricoChiamate.h"
#include "calls/TrovaChiamate.h"
#include "stats/Statistiche.h"
#include "calls/Chiamate.h"
#include "customers/Clienti.h"
#include "customers/Ricontatta.h"
#include "customers/TrovaClienti.h"
#include "support/Archives.h"
#include "support/Controls.h"
#include "support/Lists.h"
#include "support/Stores.h"
#include "support/TestEnv.h"
#include "ui/MessageBox.h"
#include "ui/SaveChecks.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using C = TSchedaCliente;
using K = TSchedaChiamata;

// A field's bytes exactly as given, length byte first.
template <typename R>
void SetRaw(R &r, typename R::Field f, const QByteArray &bytes)
{
    // Writes a field exactly as the record stores it: a length byte at the field's offset, then
    // the bytes. The caller keeps the bytes within the field's width and under 256, the most one
    // byte can count. Bytes past the given length keep what the record held.
    const FieldDef &d = R::Def(f);
    r.Data()[d.offset] = char(bytes.size());
    std::copy(bytes.cbegin(), bytes.cend(), r.Data() + d.offset + 1);
}

} // namespace

class TestStore : public QObject
{
    Q_OBJECT
private slots:
    void countsAndPositions_data();
    void countsAndPositions();
    void appendMany_data();
    void appendMany();
    void fieldRoundTrip_data();
    void fieldRoundTrip();
    void scanHandsEveryRecordInOrder_data();
    void scanHandsEveryRecordInOrder();
    void customerSearch_data();
    void customerSearch();
    void callSearch_data();
    void callSearch();
    void callBackList_data();
    void callBackList();
    void gridsHistoryAndStatistics_data();
    void gridsHistoryAndStatistics();
    void rewriteOverAnotherSave_data();
    void rewriteOverAnotherSave();
    void cardNewDuplicateAndMoves_data();
    void cardNewDuplicateAndMoves();
    void cardAsksAboutAnotherSave_data();
    void cardAsksAboutAnotherSave();
    void callCardAsksAboutAnotherSave_data();
    void callCardAsksAboutAnotherSave();
};

// One row per store. The later _data functions that call this one share its rows.
void TestStore::countsAndPositions_data()
{
    OneRowPerStore();
}

void TestStore::countsAndPositions()
{
    QFETCH(QString, store);
    TestEnv env;
    USE_STORE(env, store);
    // In a fresh environment both archives start empty on either store.
    QCOMPARE(CountOf<C>(kFileClienti), 0);
    QCOMPARE(CountOf<K>(kFileChiamate), 0);
    TArchivio a;
    a.Open(kFileClienti, C::Size);
    for (int i = 0; i < 5; ++i) {
        C r;
        r.Set(C::Cliente, QStringLiteral("Cliente %1").arg(i + 1));
        // Seek(Count()) stands just past the last record, so each Write appends.
        a.Seek(a.Count());
        a.Write(r);
        QCOMPARE(a.Position(), i + 1);   // just past the record written
    }
    a.Close();
    AddCall({{K::Oggetto, "Prima"}});
    AddCall({{K::Oggetto, "Seconda"}});
    QCOMPARE(CountOf<C>(kFileClienti), 5);
    QCOMPARE(CountOf<K>(kFileChiamate), 2);
    // ReadAt counts from 1 while Seek counts from 0. ReadAt 3 is the third record, "Cliente 3",
    // and Seek(1) below reaches the second.
    QCOMPARE(ReadAt<C>(kFileClienti, 3).Get(C::Cliente), QStringLiteral("Cliente 3"));
    QCOMPARE(ReadAt<K>(kFileChiamate, 2).Get(K::Oggetto), QStringLiteral("Seconda"));
    // A rewrite keeps the position and the count.
    a.Open(kFileClienti, C::Size);
    // Record 2 is read and written back at Seek(1), its own place, with a new note.
    C r = ReadAt<C>(kFileClienti, 2);
    r.Set(C::Note, QStringLiteral("riscritta"));
    a.Seek(1);
    a.Write(r);
    // A write at an existing place overwrites, so the count stays 5.
    QCOMPARE(a.Count(), 5);
    a.Seek(1);
    C back;
    a.Read(back);
    QCOMPARE(back.Get(C::Note), QStringLiteral("riscritta"));
    // The field left alone survives the rewrite.
    QCOMPARE(back.Get(C::Cliente), QStringLiteral("Cliente 2"));
    // With 5 records, Seek(5) is the append position and is allowed, while Seek(6) throws
    // EArchivio. Reading at 5, where no record exists, throws too.
    QVERIFY_THROWS_EXCEPTION(EArchivio, a.Seek(6));
    a.Seek(5);
    QVERIFY_THROWS_EXCEPTION(EArchivio, a.Read(back));
}

void TestStore::appendMany_data()
{
    countsAndPositions_data();
}

void TestStore::appendMany()
{
    // The import's append: many records in one go, after what another workstation appended.
    QFETCH(QString, store);
    TestEnv env;
    USE_STORE(env, store);
    AddCustomer({{C::Cliente, "Primo"}});
    QByteArray records;
    // Three records are built in memory and laid end to end, C::Size bytes each, as Append takes
    // them.
    for (int i = 0; i < 3; ++i) {
        C r;
        r.Set(C::Cliente, QStringLiteral("Importato %1 \u00E8").arg(i));
        records += QByteArray(r.Data(), C::Size);
    }
    TArchivio a;
    a.Open(kFileClienti, C::Size);
    QString error;
    // Append returns how many records it wrote, here all 3, and leaves the error text empty.
    QCOMPARE(a.Append(records.constData(), 3, &error), 3);
    QCOMPARE(error, QString());
    // The batch follows the record already there, so the handle stands at 4, past the last record.
    QCOMPARE(a.Position(), 4);
    QCOMPARE(a.Count(), 4);
    a.Close();
    QCOMPARE(ReadAt<C>(kFileClienti, 1).Get(C::Cliente), QStringLiteral("Primo"));
    QCOMPARE(ReadAt<C>(kFileClienti, 4).Get(C::Cliente), QStringLiteral("Importato 2 \u00E8"));
    // A normal append after the batch lands at 5, so the store's count includes the whole batch.
    AddCustomer({{C::Cliente, "Dopo"}});
    QCOMPARE(ReadAt<C>(kFileClienti, 5).Get(C::Cliente), QStringLiteral("Dopo"));
}

void TestStore::fieldRoundTrip_data()
{
    // StoreColumn adds the store column, and each case below becomes one row per store.
    StoreColumn();
    QTest::addColumn<int>("field");
    QTest::addColumn<QByteArray>("raw");   // the field's Windows-1252 bytes as stored
    const struct {
        const char *name;
        int field;
        QByteArray raw;
    } cases[] = {
        {"accents", C::ComuneRes, QByteArray("Citt\xE0 di \xC8lite, perch\xE9 s\xEC")},
        {"euro and quotes", C::Note, QByteArray("\x80 10, \x93virgolette\x94 \x85 \x96")},
        {"undefined bytes", C::Note, QByteArray("a\x81" "b\x8D" "c\x8F" "d\x90" "e\x9D")},
        {"full width", C::Cliente, QByteArray(50, 'W')},
        {"one-letter field", C::Sesso, QByteArray("F")},
        {"blanks kept inside the length", C::Zona, QByteArray("  Nord  ")},
        {"control characters", C::Questioni, QByteArray("riga\r\nriga\ttab")},
        {"backslash and percent", C::Documento, QByteArray("C:\\Doc\\100%_x")},
        {"empty", C::Email, QByteArray()},
    };
    // Row names read as store/case.
    for (const QString &s : kStores)
        for (const auto &c : cases)
            QTest::newRow(qPrintable(s + QLatin1Char('/') + QLatin1String(c.name))) << s << c.field << c.raw;
}

void TestStore::fieldRoundTrip()
{
    QFETCH(QString, store);
    QFETCH(int, field);
    QFETCH(QByteArray, raw);
    TestEnv env;
    USE_STORE(env, store);
    C r;
    r.Set(C::Cliente, QStringLiteral("Prova"));
    SetRaw(r, C::Field(field), raw);
    AppendRecord(kFileClienti, r);
    const C back = ReadAt<C>(kFileClienti, 1);
    // Byte for byte the record as the archive writes it (zeros after each text).
    QCOMPARE(QByteArray(back.Data(), C::Size), QByteArray(C::Clean(r).Data(), C::Size));
    // Get decodes both records alike, so the decoded texts match as well.
    QCOMPARE(back.Get(C::Field(field)), r.Get(C::Field(field)));
}

void TestStore::scanHandsEveryRecordInOrder_data()
{
    countsAndPositions_data();
}

void TestStore::scanHandsEveryRecordInOrder()
{
    QFETCH(QString, store);
    TestEnv env;
    USE_STORE(env, store);
    // More than one block of the scan.
    for (int i = 1; i <= 300; ++i)
        AddCall({{K::Oggetto, QStringLiteral("Chiamata %1").arg(i)}, {K::Note, i % 7 == 0 ? "sette" : ""}});
    int seen = 0;
    ScanArchive<K>(kFileChiamate, [&](const K::View &r, int position) {
        ++seen;
        // Positions start at 1 and follow archive order, and each record arrives exactly once.
        QCOMPARE(position, seen);
        QCOMPARE(r.Get(K::Oggetto), QStringLiteral("Chiamata %1").arg(seen));
    });
    QCOMPARE(seen, 300);
    // With a filter the store may leave out what cannot pass, never what passes; positions
    // stay the records' own.
    QList<int> positions;
    ScanArchive<K>(
        kFileChiamate,
        [&](const K::View &r, int position) {
            // The filter "sett" only narrows what the store may hand over, so the callback applies
            // the exact test itself.
            if (r.Get(K::Note) == QLatin1String("sette"))
                positions << position;
        },
        {TFieldFilter{K::Note, QStringLiteral("sett")}});
    // The multiples of 7 up to 300 end at 7 × 42 = 294, giving 42 positions from 7 to 294.
    QCOMPARE(positions.size(), 42);
    QCOMPARE(positions.first(), 7);
    QCOMPARE(positions.last(), 294);
}

void TestStore::customerSearch_data()
{
    StoreColumn();
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("listed");
    // Every customer added below, in the order the dialog lists them. The empty string is the
    // record added with no fields.
    const QStringList all{"", "100% Srl", "de rossi", "Mario Rossi", "Rossi Mario", "\u00C8lia Neri", "\u00E8lia neri"};
    // The rows, for each store: capitals find ASCII letters in any case, and "rossi " with its
    // blank finds only "Rossi Mario". A capital and a small È are not folded together. "%" and "_"
    // match only themselves. Two boxes must both match, as "Mario Rossi" with zone "Nord-est"
    // does. "u" in the zone finds only "Sud".
    for (const QString &s : kStores) {
        // The lambda returns a pointer because a deduced return type would not be the reference
        // that newRow returns.
        auto row = [&](const char *name) { return &QTest::newRow(qPrintable(s + QLatin1Char('/') + QLatin1String(name))); };
        *row("capitals find small") << s << QStringList{"txtCliente"} << QStringList{"ROSSI"}
                                    << QStringList{"de rossi", "Mario Rossi", "Rossi Mario"};
        *row("trailing blank counts") << s << QStringList{"txtCliente"} << QStringList{"rossi "} << QStringList{"Rossi Mario"};
        *row("accent not folded") << s << QStringList{"txtCliente"} << QStringList{"\u00C8"} << QStringList{"\u00C8lia Neri"};
        *row("small accent") << s << QStringList{"txtCliente"} << QStringList{"\u00E8l"} << QStringList{"\u00E8lia neri"};
        *row("no filter lists all") << s << QStringList{} << QStringList{} << all;
        *row("two filters AND") << s << QStringList{"txtCliente", "txtZona"} << QStringList{"rossi", "nord"}
                                << QStringList{"Mario Rossi"};
        *row("percent is a letter") << s << QStringList{"txtCliente"} << QStringList{"0%"} << QStringList{"100% Srl"};
        *row("underscore is a letter") << s << QStringList{"txtCliente"} << QStringList{"_"} << QStringList{};
        *row("short filter") << s << QStringList{"txtZona"} << QStringList{"u"} << QStringList{"Rossi Mario"};
        *row("nothing found") << s << QStringList{"txtNote"} << QStringList{"zzz"} << QStringList{};
    }
}

void TestStore::customerSearch()
{
    QFETCH(QString, store);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, listed);
    TestEnv env(true);
    USE_STORE(env, store);
    // Seven customers, among them one blank record and two accented names that differ only in the
    // case of their letters.
    AddCustomer({{C::Cliente, "Rossi Mario"}, {C::Zona, "Sud"}});
    AddCustomer({{C::Cliente, "de rossi"}});
    AddCustomer({{C::Cliente, "Mario Rossi"}, {C::Zona, "Nord-est"}});
    AddCustomer({{C::Cliente, "\u00E8lia neri"}, {C::Zona, "Nord"}});
    AddCustomer({{C::Cliente, "\u00C8lia Neri"}});
    AddCustomer({});
    AddCustomer({{C::Cliente, "100% Srl"}});
    TfrmTrovaClienti dlg(frmClienti());
    dlg.lblMemory->setText(kModoClienti);
    ShowActive(&dlg);
    // Box names and texts pair up by index.
    for (int i = 0; i < boxes.size(); ++i)
        dlg.findChild<QLineEdit *>(boxes.at(i))->setText(texts.at(i));
    QTest::mouseClick(dlg.btnCerca, Qt::LeftButton);
    // On failure the first message shown is printed, so a search error appears in the output.
    QVERIFY2(Msg::Test::Log().isEmpty(), qPrintable(Msg::Test::Log().isEmpty() ? QString() : Msg::Test::Log().first().text));
    QCOMPARE(Names(dlg), listed);
}

void TestStore::callSearch_data()
{
    StoreColumn();
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    for (const QString &s : kStores) {
        // "03/2014" is part of the date of the two March 2014 calls.
        QTest::newRow(qPrintable(s + "/date")) << s << "txtDataRit" << "03/2014" << 2;
        // Typed in capitals, the text still finds the operator "Bianchi".
        QTest::newRow(qPrintable(s + "/operator capitals")) << s << "txtOperatore" << "BIANCHI" << 1;
        // "rossi" finds Rossi Mario, Rossi Anna and de Rossi, but not Verdi.
        QTest::newRow(qPrintable(s + "/customer")) << s << "txtCliente" << "rossi" << 3;
    }
}

void TestStore::callSearch()
{
    QFETCH(QString, store);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(int, lines);
    TestEnv env(true);
    USE_STORE(env, store);
    AddCall({{K::DataRit, "09/03/2014"}, {K::Cliente, "Rossi Mario"}, {K::Operatore, "Bianchi"}});
    AddCall({{K::DataRit, "10/03/2014"}, {K::Cliente, "Rossi Anna"}});
    AddCall({{K::DataRit, "10/04/2014"}, {K::Cliente, "de Rossi"}});
    AddCall({{K::DataRit, "11/04/2014"}, {K::Cliente, "Verdi"}});
    TfrmTrovaChiamate dlg(nullptr);
    dlg.lblMemory->setText(kModoChiamate);
    ShowActive(&dlg);
    // keyClicks types into the box key by key, as a user would.
    QTest::keyClicks(dlg.findChild<QLineEdit *>(box), text);
    QTest::mouseClick(dlg.btnCerca, Qt::LeftButton);
    QVERIFY(Msg::Test::Log().isEmpty());
    QCOMPARE(dlg.lstRecords->Lines().size(), lines);
}

void TestStore::callBackList_data()
{
    countsAndPositions_data();
}

void TestStore::callBackList()
{
    QFETCH(QString, store);
    TestEnv env(true);
    USE_STORE(env, store);
    // Only Zeta and Beta are to be called back. The list shows them in alphabetical order, not in
    // the order they were saved.
    AddCustomer({{C::Cliente, "Zeta"}, {C::Ricontatta, kSi}});
    AddCustomer({{C::Cliente, "Alfa"}, {C::Ricontatta, kNo}});
    AddCustomer({{C::Cliente, "Beta"}, {C::Ricontatta, kSi}});
    TfrmRicontatta dlg(frmClienti());
    ShowActive(&dlg);
    QCOMPARE(Names(dlg), (QStringList{"Beta", "Zeta"}));
}

void TestStore::gridsHistoryAndStatistics_data()
{
    countsAndPositions_data();
}

void TestStore::gridsHistoryAndStatistics()
{
    QFETCH(QString, store);
    TestEnv env(true);
    USE_STORE(env, store);
    // Two customers, one of them to call back, and four calls: one incoming and three outgoing,
    // only one with a duration given.
    AddCustomer({{C::Cliente, "Rossi"}, {C::ProvRes, "RM"}, {C::Zona, "Nord"}, {C::Ricontatta, kSi}});
    AddCustomer({{C::Cliente, "Verdi"}, {C::ProvRes, "MI"}});
    AddCall({{K::DataRit, "09/03/2014"}, {K::Tipo, "In entrata"}, {K::Cliente, "Rossi"}, {K::CodFisc, "RSSMRA80A01H501U"},
             {K::Esito, "Positivo"}, {K::Durata, "5 min"}});
    AddCall({{K::DataRit, "10/03/2014"}, {K::Tipo, "In uscita"}, {K::Cliente, "Verdi"}, {K::CodFisc, "VRDLGU70A01F205X"}});
    AddCall({{K::DataRit, "11/03/2014"}, {K::Tipo, "In uscita"}, {K::Cliente, "Rossi"}, {K::CodFisc, "RSSMRA80A01H501U"},
             {K::Oggetto, "Citt\u00E0 \u20AC"}});
    // The history takes the tax code letter case included: a server hands this one, the
    // window leaves it out.
    AddCall({{K::DataRit, "12/03/2014"}, {K::Tipo, "In uscita"}, {K::Cliente, "Rossi"}, {K::CodFisc, "rssmra80a01h501u"}});
    {
        TfrmExpChiamate grid;
        grid.show();
        // The export grid shows all four calls.
        QCOMPARE(grid.model->RowCount(), 4);
        QCOMPARE(grid.model->Cell(2, 0), QStringLiteral("3"));
    }
    {
        TfrmStoricoChiamate history;
        history.SetCodFisc(QStringLiteral("RSSMRA80A01H501U"));
        history.show();
        // The history for RSSMRA80A01H501U finds the calls of 09/03 and 11/03, not the one whose
        // code is in lower case.
        QCOMPARE(history.model->RowCount(), 2);
    }
    // Computed over the whole archive with 11/03/2014 as today: 4 calls, 1 incoming and 3
    // outgoing, 1 on that day, 2 customers, 1 to call back and 1 readable duration ("5 min"). The
    // optional must hold a result before its fields are read.
    const std::optional<Statistiche::Risultato> r =
        Statistiche::Calcola({Statistiche::TipoPeriodo::Tutto, {}, {}}, QDate(2014, 3, 11));
    QVERIFY(r);
    QCOMPARE(r->chiamate, 4);
    QCOMPARE(r->entrata, 1);
    QCOMPARE(r->uscita, 3);
    QCOMPARE(r->oggi, 1);
    QCOMPARE(r->registro, 4);
    QCOMPARE(r->clienti, 2);
    QCOMPARE(r->daRicontattare, 1);
    QCOMPARE(r->durataLette, 1);
}

void TestStore::rewriteOverAnotherSave_data()
{
    countsAndPositions_data();
}

void TestStore::rewriteOverAnotherSave()
{
    QFETCH(QString, store);
    TestEnv env;
    USE_STORE(env, store);
    AddCustomer({{C::Cliente, "Rossi"}, {C::Note, "prima"}});
    TArchivio mine;
    mine.Open(kFileClienti, C::Size);
    mine.Seek(0);
    C loaded;
    mine.Read(loaded);
    // The handle is closed while the other workstation saves, as happens between loading a card
    // and saving it.
    mine.Close();
    OtherWorkstationSaves<C>(kFileClienti, 1, C::Note, QStringLiteral("loro"));
    C edited = loaded;
    edited.Set(C::Note, QStringLiteral("mia"));
    C current;
    mine.Open(kFileClienti, C::Size);
    // Each WriteIfUnchanged is preceded by Seek(0) because it writes at the handle's current
    // place.
    mine.Seek(0);
    // The stored record no longer equals loaded, the version this edit started from. Nothing is
    // written, and current receives what is stored now.
    QVERIFY(!mine.WriteIfUnchanged(edited, loaded, &current));
    QCOMPARE(current.Get(C::Note), QStringLiteral("loro"));
    QCOMPARE(ReadAt<C>(kFileClienti, 1).Get(C::Note), QStringLiteral("loro"));
    // Over the other version, as the user may choose: written, and only over that one.
    mine.Seek(0);
    // Passing current as the expected version accepts the other save and writes over it.
    QVERIFY(mine.WriteIfUnchanged(edited, current, &current));
    QCOMPARE(ReadAt<C>(kFileClienti, 1).Get(C::Note), QStringLiteral("mia"));
    // Saved again by this handle: no other save in between, no refusal.
    edited.Set(C::Note, QStringLiteral("mia due"));
    mine.Seek(0);
    // The expected version is the record as just written, read back through ReadAt.
    QVERIFY(mine.WriteIfUnchanged(edited, ReadAt<C>(kFileClienti, 1), &current));
    // Another save of the same texts is no conflict.
    OtherWorkstationSaves<C>(kFileClienti, 1, C::Note, QStringLiteral("mia due"));
    C last = edited;
    last.Set(C::Note, QStringLiteral("mia tre"));
    mine.Seek(0);
    // The stored note now equals edited's, so passing edited as the expected version succeeds: the
    // comparison is made on the record's content.
    QVERIFY(mine.WriteIfUnchanged(last, edited, &current));
    QCOMPARE(ReadAt<C>(kFileClienti, 1).Get(C::Note), QStringLiteral("mia tre"));
    // Every write went over record 1 and none appended.
    QCOMPARE(CountOf<C>(kFileClienti), 1);
}

void TestStore::cardNewDuplicateAndMoves_data()
{
    countsAndPositions_data();
}

void TestStore::cardNewDuplicateAndMoves()
{
    QFETCH(QString, store);
    TestEnv env(true);
    USE_STORE(env, store);
    // The message that each save of a new card shows.
    const QString inserita = QStringLiteral("La scheda corrente \u00E8 stata inserita in archivio.");
    TfrmClienti *card = frmClienti();
    ShowActive(card);
    // cmdPrimo on an empty archive shows kMsgArchivioVuoto.
    Click(card, QStringLiteral("cmdPrimo"));
    QCOMPARE(Msg::Test::Log().last().text, kMsgArchivioVuoto);
    SetTextOf(card, QStringLiteral("txtCliente"), QStringLiteral("Rossi Mario"));
    SetTextOf(card, QStringLiteral("txtRecapito"), QStringLiteral("333 1234567"));
    SetTextOf(card, QStringLiteral("txtCodFisc"), QStringLiteral("RSSMRA70E12C773X"));
    // The first saved card is inserted as record 1.
    Click(card, QStringLiteral("cmdSalva"));
    QCOMPARE(Msg::Test::Log().last().text, inserita);
    QCOMPARE(TextOf(card, QStringLiteral("lblPosizione")), QStringLiteral("1"));
    // Duplicating keeps the card's fields, tax code included. The next save inserts the copy as
    // record 2.
    Click(card, QStringLiteral("cmdDuplica"));
    QCOMPARE(Msg::Test::Log().last().text, kMsgDuplicata);
    SetTextOf(card, QStringLiteral("txtCliente"), QStringLiteral("Rossi Anna"));
    Click(card, QStringLiteral("cmdSalva"));
    QCOMPARE(Msg::Test::Log().last().text, inserita);
    QCOMPARE(TextOf(card, QStringLiteral("lblPosizione")), QStringLiteral("2"));
    Click(card, QStringLiteral("cmdPrimo"));
    QCOMPARE(TextOf(card, QStringLiteral("txtCliente")), QStringLiteral("Rossi Mario"));
    Click(card, QStringLiteral("cmdAvanti"));
    QCOMPARE(TextOf(card, QStringLiteral("txtCliente")), QStringLiteral("Rossi Anna"));
    QCOMPARE(TextOf(card, QStringLiteral("lblPosizione")), QStringLiteral("2"));
    QCOMPARE(CountOf<C>(kFileClienti), 2);
    // The duplicate kept the first card's tax code.
    QCOMPARE(ReadAt<C>(kFileClienti, 2).Get(C::CodFisc), QStringLiteral("RSSMRA70E12C773X"));
}

void TestStore::cardAsksAboutAnotherSave_data()
{
    StoreColumn();
    // Yes writes the card's version over the other one; No reloads the stored version.
    QTest::addColumn<Msg::Button>("answer");
    for (const QString &s : kStores) {
        QTest::newRow(qPrintable(s + "/overwrite")) << s << Msg::Button::Yes;
        QTest::newRow(qPrintable(s + "/reload")) << s << Msg::Button::No;
    }
}

void TestStore::cardAsksAboutAnotherSave()
{
    QFETCH(QString, store);
    QFETCH(Msg::Button, answer);
    TestEnv env(true);
    USE_STORE(env, store);
    AddCustomer({{C::Cliente, "Rossi Mario"}, {C::Recapito, "06 1"}, {C::CodFisc, "RSSMRA80A01H501U"},
                 {C::TelCasa, "06 111"}, {C::Note, "prima"}, {C::Ricontatta, kNo}});
    TfrmClienti *card = frmClienti();
    ShowActive(card);
    Click(card, QStringLiteral("cmdPrimo"));
    // After the card has loaded record 1, the other workstation changes only the home phone.
    OtherWorkstationSaves<C>(kFileClienti, 1, C::TelCasa, QStringLiteral("06 999"));
    // This card changes only the note.
    SetTextOf(card, QStringLiteral("txtNote"), QStringLiteral("dopo"));
    Msg::Test::PresetAnswers({answer});
    Click(card, QStringLiteral("cmdSalva"));
    const QList<Msg::Shown> &log = Msg::Test::Log();
    QCOMPARE(log.first().kind, Msg::Kind::Confirmation);
    // The question lists each field where the card and the stored record differ. That covers the
    // phone changed by the other save and also the note changed on this card, whose stored "prima"
    // is described as saved by the other workstation.
    QCOMPARE(log.first().text,
             kMsgAltraVersione
                 + QStringLiteral("- Tel. casa: \"06 111\" su questa scheda, \"06 999\" salvato dall'altra postazione\r\n"
                                  "- Note: \"dopo\" su questa scheda, \"prima\" salvato dall'altra postazione\r\n\r\n")
                 + kDomandaAltraVersione);
    const C saved = ReadAt<C>(kFileClienti, 1);
    // Yes writes the whole card: the note "dopo" and the phone back to "06 111". A second save
    // then raises no question, only kMsgModificheSalvate.
    if (answer == Msg::Button::Yes) {
        QCOMPARE(saved.Get(C::Note), QStringLiteral("dopo"));
        QCOMPARE(saved.Get(C::TelCasa), QStringLiteral("06 111"));
        Msg::Test::ClearLog();
        Click(card, QStringLiteral("cmdSalva"));
        QCOMPARE(Msg::Test::Log().size(), 1);
        QCOMPARE(Msg::Test::Log().first().text, kMsgModificheSalvate);
    } else {
        // No writes nothing, shows no further message and reloads the card with the stored phone.
        QCOMPARE(log.size(), 1);
        QCOMPARE(saved.Get(C::Note), QStringLiteral("prima"));
        QCOMPARE(saved.Get(C::TelCasa), QStringLiteral("06 999"));
        QCOMPARE(TextOf(card, QStringLiteral("txtTelCasa")), QStringLiteral("06 999"));
    }
    QCOMPARE(CountOf<C>(kFileClienti), 1);
}

void TestStore::callCardAsksAboutAnotherSave_data()
{
    countsAndPositions_data();
}

void TestStore::callCardAsksAboutAnotherSave()
{
    QFETCH(QString, store);
    TestEnv env(true);
    USE_STORE(env, store);
    // The call's date and time are given both whole and in each of their separate fields.
    AddCall({{K::GiornoRit, "09"}, {K::MeseRit, "Marzo"}, {K::AnnoRit, "2014"}, {K::DataRit, "09/03/2014"},
             {K::OreRit, "10"}, {K::MinutiRit, "30"}, {K::OraRit, "10:30"}, {K::Tipo, "In uscita"},
             {K::Oggetto, "Preventivo"}, {K::Esito, "Da richiamare"}, {K::Cliente, "Rossi Mario"},
             {K::CodFisc, "RSSMRA80A01H501U"}, {K::Recapito, "06 1234567"}});
    TfrmChiamate *card = frmChiamate();
    ShowActive(card);
    Click(card, QStringLiteral("cmdPrimo"));
    // The other workstation changes the outcome, while this card changes the subject.
    OtherWorkstationSaves<K>(kFileChiamate, 1, K::Esito, QStringLiteral("Accettato"));
    SetTextOf(card, QStringLiteral("txtOggetto"), QStringLiteral("Preventivo rivisto"));
    Msg::Test::PresetAnswers({Msg::Button::Yes});
    Click(card, QStringLiteral("cmdSalva"));
    QCOMPARE(Msg::Test::Log().first().kind, Msg::Kind::Confirmation);
    const QString question = Msg::Test::Log().first().text;
    QVERIFY(question.startsWith(kMsgAltraVersione));
    // The question sets the outcome on this card against the one the other workstation saved.
    QVERIFY(question.contains(QStringLiteral("\"Da richiamare\" su questa scheda, \"Accettato\" salvato")));
    const K saved = ReadAt<K>(kFileChiamate, 1);
    // Yes writes the card whole: the new subject, and the card's outcome over "Accettato".
    QCOMPARE(saved.Get(K::Oggetto), QStringLiteral("Preventivo rivisto"));
    QCOMPARE(saved.Get(K::Esito), QStringLiteral("Da richiamare"));
    // Two messages are shown: the question and one after the save.
    QCOMPARE(Msg::Test::Log().size(), 2);
    QCOMPARE(CountOf<K>(kFileChiamate), 1);
}

QTEST_MAIN(TestStore)
#include "tst_store.moc"
