// What the two cards check when they save, on the real widgets: a record that another
// workstation saved since the card loaded it (two archive handles: the card's and another
// one, as another instance of the program), characters the archive cannot store, and the
// bytes after each field's text in the file.
#include "app/Application.h"
#include "archive/Archivio.h"
#include "archive/SchedaChiamata.h"
#include "archive/SchedaCliente.h"
#include "base/ShortText.h"
#include "calls/Chiamate.h"
#include "customers/Clienti.h"
#include "support/Archives.h"
#include "support/Controls.h"
#include "support/TestEnv.h"
#include "ui/MessageBox.h"
#include "ui/SaveChecks.h"

#include <QLabel>
#include <QTest>

namespace {

using C = TSchedaCliente;
using K = TSchedaChiamata;

// Final message the tests expect after saving changes to a card that is already in the archive; a
// save that shows any other text last fails the comparisons.
const QString kSalvata = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
// Final message the tests expect when the card was new and the save added it to the archive, as
// with an empty archive or after a duplicate.
const QString kInserita = QStringLiteral("La scheda corrente \u00E8 stata inserita in archivio.");

// Reads the record at a 1-based position straight from the file's bytes: position 1 starts at
// offset 0, and position 2 starts at R::Size. This shows what is on disk, not what the card holds.
template <typename R>
R RecordAt(const TestEnv &env, const QString &file, int position)
{
    return R(typename R::View(env.Bytes(file).constData() + (position - 1) * R::Size));
}

// Builds a complete call record in which only the subject varies. The outcome "Da richiamare" is
// what the call tests expect on the card when another workstation writes a different outcome.
K Call(const QString &oggetto)
{
    K r;
    r.Set(K::GiornoRit, "09");
    r.Set(K::MeseRit, "Marzo");
    r.Set(K::AnnoRit, "2014");
    r.Set(K::DataRit, "09/03/2014");
    r.Set(K::OreRit, "10");
    r.Set(K::MinutiRit, "30");
    r.Set(K::OraRit, "10:30");
    r.Set(K::Tipo, "In uscita");
    r.Set(K::Oggetto, oggetto);
    r.Set(K::Esito, "Da richiamare");
    r.Set(K::Cliente, "Rossi Mario");
    r.Set(K::CodFisc, "RSSMRA80A01H501U");
    r.Set(K::Recapito, "06 1234567");
    return r;
}

// Texts of the message boxes in the order they were shown, taken from the test log; after
// Msg::Test::ClearLog only later messages appear.
QStringList Texts()
{
    QStringList out;
    for (const Msg::Shown &s : Msg::Test::Log())
        out << s.text;
    return out;
}

} // namespace

// Each *_data slot supplies the rows for the slot of the same name without the suffix; QTest runs
// that slot once per row.
class TestSalvataggio : public QObject
{
    Q_OBJECT
private slots:
    void anotherWorkstationSavedTheCustomer_data();
    void anotherWorkstationSavedTheCustomer();
    void anotherWorkstationSavedTheCall_data();
    void anotherWorkstationSavedTheCall();
    void nobodyElseSavedNoQuestion();
    void charactersTheArchiveCannotStore_data();
    void charactersTheArchiveCannotStore();
    void charactersAnswers_data();
    void charactersAnswers();
    void clearedDataLeavesTheFile();
};

// Yes keeps the card's version and writes it over the other save; No writes nothing and reloads
// the card from the file.
void TestSalvataggio::anotherWorkstationSavedTheCustomer_data()
{
    QTest::addColumn<Msg::Button>("answer");
    QTest::newRow("overwrite") << Msg::Button::Yes;
    QTest::newRow("reload") << Msg::Button::No;
}

void TestSalvataggio::anotherWorkstationSavedTheCustomer()
{
    QFETCH(Msg::Button, answer);
    TestEnv env(true);
    // Saved as the card saves it: the call-back flag "No" (an empty flag would differ too).
    AddCustomer({{C::Cliente, "Rossi Mario"}, {C::Recapito, "06 1"}, {C::CodFisc, "RSSMRA80A01H501U"},
                 {C::TelCasa, "06 111"}, {C::Note, "prima"}, {C::Ricontatta, kNo}});
    AddCustomer({{C::Cliente, "Bianchi Anna"}, {C::Recapito, "06 2"}, {C::CodFisc, "BNCNNA80A41H501X"}});
    // The archive handle behind this card is the first one; OtherWorkstationSaves writes through a
    // separate handle, as another instance of the program would.
    TfrmClienti *card = frmClienti();
    ShowActive(card);
    // Loads record 1 into the card, and the card keeps it as the version it started from.
    Click(card, QStringLiteral("cmdPrimo"));
    // Meanwhile another workstation saves a new phone number on the same card.
    OtherWorkstationSaves<C>(kFileClienti, 1, C::TelCasa, QStringLiteral("06 999"));
    // Snapshot of the file after the other workstation's save, so the No branch can prove that the
    // card wrote no byte.
    const QByteArray theirs = env.Bytes(kFileClienti);
    SetTextOf(card, QStringLiteral("txtNote"), QStringLiteral("dopo"));
    // The queued answer goes to the first question; without it the test could not choose a branch.
    Msg::Test::PresetAnswers({answer});

    Click(card, QStringLiteral("cmdSalva"));

    const QList<Msg::Shown> &log = Msg::Test::Log();
    // The question lists every field in which the card and the disk now differ, whichever side
    // changed it: Tel. casa changed on disk and Note changed on the card. Ricontatta matches on
    // both sides, so it is not listed.
    QCOMPARE(log.first().kind, Msg::Kind::Confirmation);
    QCOMPARE(log.first().text,
             kMsgAltraVersione
                 + QStringLiteral("- Tel. casa: \"06 111\" su questa scheda, \"06 999\" salvato dall'altra postazione\r\n"
                                  "- Note: \"dopo\" su questa scheda, \"prima\" salvato dall'altra postazione\r\n\r\n")
                 + kDomandaAltraVersione);
    // Yes writes all of the card's fields, so the card's old phone number "06 111" replaces the
    // other workstation's "06 999".
    if (answer == Msg::Button::Yes) {
        // mid(1) skips the question, so only the confirmation of the save remains.
        QCOMPARE(Texts().mid(1), QStringList{kSalvata});
        const C saved = RecordAt<C>(env, kFileClienti, 1);
        QCOMPARE(saved.Get(C::Note), QStringLiteral("dopo"));
        QCOMPARE(saved.Get(C::TelCasa), QStringLiteral("06 111"));
        // Saved again without a question: the card now holds what is on disk.
        Msg::Test::ClearLog();
        // No question this time: after the overwrite, the card's starting version is the record it
        // just wrote.
        Click(card, QStringLiteral("cmdSalva"));
        QCOMPARE(Texts(), QStringList{kSalvata});
    } else {
        // No: the question is the only message, with no save confirmation.
        QCOMPARE(log.size(), 1);
        QCOMPARE(env.Bytes(kFileClienti), theirs);
        QCOMPARE(TextOf(card, QStringLiteral("txtTelCasa")), QStringLiteral("06 999"));
        QCOMPARE(TextOf(card, QStringLiteral("txtNote")), QStringLiteral("prima"));
        // The reload stays on the same record and does not move the card to another position.
        QCOMPARE(TextOf(card, QStringLiteral("lblPosizione")), QStringLiteral("1"));
    }
    // In both branches record 2 stays as it was written, so the save touched only the card's own
    // record.
    QCOMPARE(RecordAt<C>(env, kFileClienti, 2).Get(C::Cliente), QStringLiteral("Bianchi Anna"));
}

void TestSalvataggio::anotherWorkstationSavedTheCall_data()
{
    // Same two answers as the customer card, with the same meaning.
    anotherWorkstationSavedTheCustomer_data();
}

void TestSalvataggio::anotherWorkstationSavedTheCall()
{
    QFETCH(Msg::Button, answer);
    TestEnv env(true);
    {
        // Writes one call as the first record through a separate handle, before the card opens it.
        TArchivio a;
        a.Open(kFileChiamate, K::Size);
        a.Seek(0);
        a.Write(Call(QStringLiteral("Preventivo")));
        a.Close();
    }
    TfrmChiamate *card = frmChiamate();
    ShowActive(card);
    Click(card, QStringLiteral("cmdPrimo"));
    // The other workstation changes only the outcome, while the card changes only the subject
    // below.
    OtherWorkstationSaves<K>(kFileChiamate, 1, K::Esito, QStringLiteral("Accettato"));
    const QByteArray theirs = env.Bytes(kFileChiamate);
    SetTextOf(card, QStringLiteral("txtOggetto"), QStringLiteral("Preventivo rivisto"));
    Msg::Test::PresetAnswers({answer});

    Click(card, QStringLiteral("cmdSalva"));

    QCOMPARE(Msg::Test::Log().first().kind, Msg::Kind::Confirmation);
    const QString question = Msg::Test::Log().first().text;
    QVERIFY(question.startsWith(kMsgAltraVersione));
    // Both sides' changes are listed: the card's subject and the outcome from disk.
    QVERIFY(question.contains(QStringLiteral("\"Preventivo rivisto\" su questa scheda, \"Preventivo\" salvato")));
    QVERIFY(question.contains(QStringLiteral("\"Da richiamare\" su questa scheda, \"Accettato\" salvato")));
    QCOMPARE(question.count(QStringLiteral("\r\n- ")), 2);   // two fields listed
    if (answer == Msg::Button::Yes) {
        const K saved = RecordAt<K>(env, kFileChiamate, 1);
        QCOMPARE(saved.Get(K::Oggetto), QStringLiteral("Preventivo rivisto"));
        QCOMPARE(saved.Get(K::Esito), QStringLiteral("Da richiamare"));
        // Yes: the question, then one save message.
        QCOMPARE(Msg::Test::Log().size(), 2);
    } else {
        QCOMPARE(Msg::Test::Log().size(), 1);
        QCOMPARE(env.Bytes(kFileChiamate), theirs);
        // No: the card shows the disk's values for both fields, dropping the typed subject.
        QCOMPARE(TextOf(card, QStringLiteral("txtOggetto")), QStringLiteral("Preventivo"));
        QCOMPARE(TextOf(card, QStringLiteral("txtEsito")), QStringLiteral("Accettato"));
    }
}

void TestSalvataggio::nobodyElseSavedNoQuestion()
{
    // Another workstation's save of another card, or of the same texts, changes nothing here.
    TestEnv env(true);
    AddCustomer({{C::Cliente, "Rossi Mario"}, {C::Recapito, "06 1"}, {C::CodFisc, "RSSMRA80A01H501U"}});
    AddCustomer({{C::Cliente, "Bianchi Anna"}, {C::Recapito, "06 2"}, {C::CodFisc, "BNCNNA80A41H501X"}});
    TfrmClienti *card = frmClienti();
    ShowActive(card);
    Click(card, QStringLiteral("cmdPrimo"));
    // A save to record 2 does not concern the card, which holds record 1.
    OtherWorkstationSaves<C>(kFileClienti, 2, C::Note, QStringLiteral("altra scheda"));
    // Rewrites record 1 with the text it already has, so its contents do not differ from what the
    // card loaded.
    OtherWorkstationSaves<C>(kFileClienti, 1, C::Cliente, QStringLiteral("Rossi Mario"));
    SetTextOf(card, QStringLiteral("txtNote"), QStringLiteral("nota"));
    Click(card, QStringLiteral("cmdSalva"));
    // Only the save message appears, with no question.
    QCOMPARE(Texts(), QStringList{kSalvata});
    QCOMPARE(RecordAt<C>(env, kFileClienti, 1).Get(C::Note), QStringLiteral("nota"));
    // The card wrote only its own record, so the other workstation's note on record 2 survives.
    QCOMPARE(RecordAt<C>(env, kFileClienti, 2).Get(C::Note), QStringLiteral("altra scheda"));
}

void TestSalvataggio::charactersTheArchiveCannotStore_data()
{
    QTest::addColumn<QString>("typed");
    // Each unstorable character appears once, in the order in which it occurs in the typed text,
    // as in the Serbian row.
    QTest::addColumn<QString>("named");      // the characters the hint bar names
    // Only letters whose base form Windows-1252 holds lose their mark: ễ becomes ê, which keeps
    // the circumflex. Cyrillic letters and U+0081 stay unchanged.
    QTest::addColumn<QString>("plain");      // the text with letters without their marks
    QTest::newRow("Romanian and Polish") << QStringLiteral("\u0218tefan \u0141ukasiewicz") << QStringLiteral("\u0218, \u0141")
                                         << QStringLiteral("Stefan Lukasiewicz");
    QTest::newRow("Hungarian") << QStringLiteral("Erd\u0151s P\u00E1l") << QStringLiteral("\u0151") << QStringLiteral("Erdos P\u00E1l");
    QTest::newRow("Czech") << QStringLiteral("Dvo\u0159\u00E1k") << QStringLiteral("\u0159") << QStringLiteral("Dvor\u00E1k");
    QTest::newRow("Serbian Latin") << QStringLiteral("\u0110or\u0111evi\u0107") << QStringLiteral("\u0110, \u0111, \u0107")
                                   << QStringLiteral("Dordevic");
    QTest::newRow("Vietnamese keeps the circumflex") << QStringLiteral("Nguy\u1EC5n") << QStringLiteral("\u1EC5")
                                                     << QStringLiteral("Nguy\u00EAn");
    QTest::newRow("Turkish dotless i") << QStringLiteral("Y\u0131ld\u0131z") << QStringLiteral("\u0131") << QStringLiteral("Yildiz");
    QTest::newRow("Cyrillic: no letter without marks") << QStringLiteral("\u0418\u0432\u0430\u043D")
                                                       << QStringLiteral("\u0418, \u0432, \u0430, \u043D")
                                                       << QStringLiteral("\u0418\u0432\u0430\u043D");
    QTest::newRow("undefined byte 0x81") << QStringLiteral("A\u0081B") << QStringLiteral("\u0081") << QStringLiteral("A\u0081B");
    // Every character here fits Windows-1252, so no characters are named and the card shows no
    // mark or question.
    QTest::newRow("all Windows-1252") << QStringLiteral("M\u00FCller \u0152uvre \u20AC") << QString()
                                      << QStringLiteral("M\u00FCller \u0152uvre \u20AC");
}

void TestSalvataggio::charactersTheArchiveCannotStore()
{
    QFETCH(QString, typed);
    QFETCH(QString, named);
    QFETCH(QString, plain);
    // Checks the mark-stripping helper alone before the card uses it.
    QCOMPARE(ShortText::WithoutMarks(typed), plain);

    TestEnv env(true);
    TfrmClienti *card = frmClienti();
    ShowActive(card);
    // The hint bar whose text names the characters that would be saved as "?".
    auto *hints = card->findChild<QLabel *>(QStringLiteral("panInfo"));
    SetTextOf(card, QStringLiteral("txtCliente"), typed);
    SetTextOf(card, QStringLiteral("txtRecapito"), QStringLiteral("06 1"));
    SetTextOf(card, QStringLiteral("txtCodFisc"), QStringLiteral("RSSMRA80A01H501U"));
    QWidget *mark = card->findChild<QWidget *>(QStringLiteral("mrkCliente"));
    QVERIFY(mark);
    // The mark beside the field is shown only when the text holds unstorable characters; the plain
    // Recapito text shows none.
    QCOMPARE(mark->isVisible(), !named.isEmpty());
    QCOMPARE(card->findChild<QWidget *>(QStringLiteral("mrkRecapito"))->isVisible(), false);
    if (!named.isEmpty())
        QCOMPARE(hints->text(), QStringLiteral("Caratteri che verranno salvati come \"?\": Cognome e nome: ") + named);

    // Yes (the first button) to the question, if there is one.
    Click(card, QStringLiteral("cmdSalva"));
    // The archive starts empty here, so the new card is inserted as record 1.
    const QString stored = RecordAt<C>(env, kFileClienti, 1).Get(C::Cliente);
    // With nothing to name, the save asks nothing and stores the text exactly as typed.
    if (named.isEmpty()) {
        QCOMPARE(Texts(), QStringList{kInserita});
        QCOMPARE(stored, typed);
        return;
    }
    const QString question = Msg::Test::Log().first().text;
    // Field label, then the named characters, then the line end.
    QVERIFY(question.startsWith(kMsgCaratteriNonConservabili + QStringLiteral("- Cognome e nome: ") + named + u'\r'));
    // Stored as the format's rule has it: what Windows-1252 cannot hold becomes "?".
    const QByteArray bytes = ShortText::ToWin1252(plain);
    // Expected text: plain taken through Windows-1252 and back. In the Czech row "Dvorák" fits, so
    // it is stored whole; letters with no storable form still end up as "?".
    QCOMPARE(stored, ShortText::FromWin1252(bytes.constData(), int(bytes.size())));
    // Yes also puts the stripped text back into the card's field.
    QCOMPARE(TextOf(card, QStringLiteral("txtCliente")), plain);
    QCOMPARE(Texts().last(), kInserita);
    // The mark stays visible only where the stripped text is still unstorable, as in the Cyrillic
    // and U+0081 rows.
    QCOMPARE(mark->isVisible(), !ShortText::Unstorable(plain).isEmpty());
}

void TestSalvataggio::charactersAnswers_data()
{
    QTest::addColumn<Msg::Button>("answer");
    QTest::addColumn<QString>("stored");   // "" when nothing is saved
    // Yes strips the marks, No stores each of Ș and Ł as "?", and Cancel saves nothing and leaves
    // the file untouched.
    QTest::newRow("Yes: letters without marks") << Msg::Button::Yes << QStringLiteral("Stefan Lukasiewicz");
    QTest::newRow("No: saved with ?") << Msg::Button::No << QStringLiteral("?tefan ?ukasiewicz");
    QTest::newRow("Cancel: back to the card") << Msg::Button::Cancel << QString();
}

void TestSalvataggio::charactersAnswers()
{
    QFETCH(Msg::Button, answer);
    QFETCH(QString, stored);
    TestEnv env(true);
    TfrmChiamate *card = frmChiamate();
    ShowActive(card);
    {
        TArchivio a;
        a.Open(kFileChiamate, K::Size);
        a.Seek(0);
        a.Write(Call(QStringLiteral("Preventivo")));
        a.Close();
    }
    Click(card, QStringLiteral("cmdPrimo"));
    SetTextOf(card, QStringLiteral("txtCliente"), QStringLiteral("\u0218tefan \u0141ukasiewicz"));
    QVERIFY(card->findChild<QWidget *>(QStringLiteral("mrkCliente"))->isVisible());
    const QByteArray before = env.Bytes(kFileChiamate);
    Msg::Test::PresetAnswers({answer});

    Click(card, QStringLiteral("cmdSalva"));

    // This question offers three buttons, unlike the two-answer question about another
    // workstation's save.
    QCOMPARE(Msg::Test::Log().first().buttons, (Msg::Buttons{Msg::Button::Yes, Msg::Button::No, Msg::Button::Cancel}));
    // Each character is shown with the letter it would become.
    QVERIFY(Msg::Test::Log().first().text.contains(QStringLiteral("(\u0218 \u2192 S, \u0141 \u2192 L)")));
    // Cancel: the question is the only message and the file is byte for byte as before.
    if (stored.isEmpty()) {
        QCOMPARE(Msg::Test::Log().size(), 1);
        QCOMPARE(env.Bytes(kFileChiamate), before);
    } else {
        QCOMPARE(RecordAt<K>(env, kFileChiamate, 1).Get(K::Cliente), stored);
        QCOMPARE(Msg::Test::Log().size(), 2);
    }
}

void TestSalvataggio::clearedDataLeavesTheFile()
{
    // A customer's IBAN emptied and a note shortened on the card: after the save only zeros
    // follow their texts in the file; so too in a duplicate built from the card.
    TestEnv env(true);
    {
        // As an older copy of the program left it: old bytes after every text.
        QByteArray bytes(C::Size, 'Z');
        // A record full of 'Z' stands for stale bytes left behind old texts.
        C r = C(C::View(bytes.constData()));
        for (int f = 0; f < C::FieldCount; ++f)
            r.Data()[C::Def(C::Field(f)).offset] = 0;
        // Each field is a length byte followed by the text: "Rossi Mario" gets length 11, and the
        // rest of the field's width keeps its 'Z' bytes.
        const auto put = [&r](C::Field f, const QByteArray &text) {
            char *at = r.Data() + C::Def(f).offset;
            at[0] = char(text.size());
            std::copy(text.cbegin(), text.cend(), at + 1);
        };
        put(C::Cliente, "Rossi Mario");
        put(C::Recapito, "06 1234567");
        put(C::CodFisc, "RSSMRA80A01H501U");
        put(C::Iban, "IT60X0542811101000000123456");
        put(C::Note, "Cliente affidabile, paga sempre in anticipo");
        // The file holds exactly this one record.
        env.WriteBytes(kFileClienti, QByteArray(r.Data(), C::Size));
    }
    TfrmClienti *card = frmClienti();
    ShowActive(card);
    Click(card, QStringLiteral("cmdPrimo"));
    SetTextOf(card, QStringLiteral("txtIban"), QString());
    // Shortened to 7 characters, so without zeroing "affidabile…" would remain after "Cliente".
    SetTextOf(card, QStringLiteral("txtNote"), QStringLiteral("Cliente"));
    Click(card, QStringLiteral("cmdSalva"));
    // Duplicate, then save, inserts a second record built from the card.
    Click(card, QStringLiteral("cmdDuplica"));
    Click(card, QStringLiteral("cmdSalva"));
    // The message the duplicate shows is taken as it is; the list's length still requires exactly
    // three messages.
    QCOMPARE(Texts(), (QStringList{kSalvata, Texts().at(1), kInserita}));

    const QByteArray file = env.Bytes(kFileClienti);
    QCOMPARE(file.size(), 2 * C::Size);
    QVERIFY(!file.contains("IT60"));
    QVERIFY(!file.contains("affidabile"));
    // No 'Z' anywhere means the save rewrote the whole record, including bytes outside any field's
    // text.
    QVERIFY(!file.contains('Z'));
    for (int n = 0; n < 2; ++n) {
        const char *record = file.constData() + n * C::Size;
        for (int f = 0; f < C::FieldCount; ++f) {
            const FieldDef &d = C::Def(C::Field(f));
            const int length = static_cast<unsigned char>(record[d.offset]);
            // For each field, the width minus the length bytes after the text must all be zero.
            // For the note, that is everything after offset + 1 + 7.
            QCOMPARE(QByteArray(record + d.offset + 1 + length, d.width - length), QByteArray(d.width - length, '\0'));
        }
    }
    // The literal is split because "\x07C" would be read as a single hex escape; the expected
    // bytes are length 7 followed by "Cliente".
    QCOMPARE(QByteArray(file.constData() + C::Def(C::Note).offset, 8), QByteArray("\x07" "Cliente"));
}

// Creates the application and runs every private slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSalvataggio)
#include "tst_salvataggio.moc"
