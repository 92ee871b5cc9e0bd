// The record actions of the customer card on Contatti.pro: moves, new, duplicate, save,
// what they show and what they write, and how a failing archive is reported.
#include "app/Application.h"
#include "archive/Archivio.h"
#include "ui/ArchiveAction.h"
#include "ui/CardKit.h"
#include "customers/Clienti.h"
#include "support/Controls.h"
#include "support/TestEnv.h"
#include "ui/MessageBox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using F = TSchedaClienteLayout;
constexpr int kSize = TSchedaCliente::Size;

const QString kInserita = QStringLiteral("La scheda corrente \u00E8 stata inserita in archivio.");
const QString kSalvata = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");

// Customer k of a test archive: every field tells its name and k; odd customers are to
// be called back; each has two attachments.
TSchedaCliente Sample(int k)
{
    TSchedaCliente r;
    for (int f = 0; f < TfrmClienti::kBoxCount; ++f)
        r.Set(TSchedaCliente::Field(f), QStringLiteral("%1 %2").arg(QLatin1String(TSchedaCliente::Def(TSchedaCliente::Field(f)).name)).arg(k));
    r.Set(F::Ricontatta, k % 2 ? kSi : kNo);
    r.Set(F::File01, QStringLiteral("contratto%1.pdf").arg(k));
    r.Set(F::Desc01, QStringLiteral("Contratto %1").arg(k));
    r.Set(F::File02, QStringLiteral("foto%1.jpg").arg(k));
    r.Set(F::Desc02, QStringLiteral("Foto %1").arg(k));
    return r;
}

void WriteArchive(const QList<TSchedaCliente> &records)
{
    TArchivio a;
    a.Open(kFileClienti, kSize);
    for (const TSchedaCliente &r : records) {
        a.Seek(a.Count());
        a.Write(r);
    }
    a.Close();
}

void WriteSamples(int count)
{
    QList<TSchedaCliente> records;
    for (int k = 1; k <= count; ++k)
        records << Sample(k);
    WriteArchive(records);
}

TSchedaCliente RecordAt(const QByteArray &file, int position)
{
    TSchedaCliente r;
    const QByteArray bytes = file.mid((position - 1) * kSize, kSize);
    std::copy(bytes.cbegin(), bytes.cend(), r.Data());
    return r;
}

// Open descriptors of this process on a file: every action must close the archive again.
int OpenHandles(const QString &path)
{
    int n = 0;
    const QString target = QFileInfo(path).canonicalFilePath();
    for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (!target.isEmpty() && fd.symLinkTarget() == target)
            ++n;
    return n;
}

QLineEdit *Edit(TfrmClienti *w, TSchedaCliente::Field f)
{
    return qobject_cast<QLineEdit *>(w->Box(f));
}


// The card stands on record `position` (1-based) through the arrows, or on a new card for 0.
void GoTo(TfrmClienti *w, int position)
{
    if (position == 0) {
        Click(w, "cmdNuovo");
        return;
    }
    Click(w, "cmdPrimo");
    for (int i = 1; i < position; ++i)
        Click(w, "cmdAvanti");
    QCOMPARE(w->lblPosizione->text(), QString::number(position));
}

void TypeRequired(TfrmClienti *w, const QString &name, const QString &phone, const QString &taxCode)
{
    const std::pair<TSchedaCliente::Field, QString> typed[] = {{F::Cliente, name}, {F::Recapito, phone}, {F::CodFisc, taxCode}};
    for (const auto &[field, text] : typed) {
        w->Box(field)->setFocus();
        QTest::keyClicks(w->Box(field), text);
    }
}

QStringList Texts(const QList<Msg::Shown> &log)
{
    QStringList out;
    for (const Msg::Shown &m : log)
        out << m.text;
    return out;
}

TfrmClienti *OpenCard()
{
    TfrmClienti *w = frmClienti();
    ShowActive(w);
    return w;
}

} // namespace

class TestClientiRecords : public QObject
{
    Q_OBJECT
private slots:
    void emptyArchive_data();
    void emptyArchive();
    void moves_data();
    void moves();
    void loadingFollowsTheRecord();
    void checkBoxKeptForOtherValues();
    void saveNewCards();
    void saveRewritesInPlace();
    void requiredFields_data();
    void requiredFields();
    void duplicateNewCard();
    void duplicateAndSave();
    void archiveAccessError_data();
    void archiveAccessError();
    void recordNumberPastTheEnd();
};

void TestClientiRecords::emptyArchive_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("message");
    QTest::newRow("first") << "cmdPrimo" << "" << "" << true;
    QTest::newRow("last") << "cmdUltimo" << "" << "" << true;
    QTest::newRow("next") << "cmdAvanti" << "" << "" << true;
    QTest::newRow("previous") << "cmdIndietro" << "" << "" << true;
    // A number left from a file since emptied: only next forgets it.
    QTest::newRow("first, stale number") << "cmdPrimo" << "2" << "2" << true;
    QTest::newRow("last, stale number") << "cmdUltimo" << "2" << "2" << true;
    QTest::newRow("next, stale number") << "cmdAvanti" << "2" << "" << true;
    QTest::newRow("previous, stale number") << "cmdIndietro" << "2" << "2" << true;
    QTest::newRow("previous on 1") << "cmdIndietro" << "1" << "1" << false;
}

// On a fresh folder a move creates an empty Contatti.pro, says that the archive is empty
// and leaves what the card holds.
void TestClientiRecords::emptyArchive()
{
    QFETCH(QString, button);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, message);
    TestEnv env(true);
    TfrmClienti *w = OpenCard();
    QTest::keyClicks(w->Box(F::Cliente), "Rossi");
    w->chkRicontatta->setChecked(true);
    w->lblPosizione->setText(before);
    QVERIFY(!QFile::exists(env.File(kFileClienti)));
    Click(w, button);
    QVERIFY(QFile::exists(env.File(kFileClienti)));
    QCOMPARE(QFileInfo(env.File(kFileClienti)).size(), 0);
    QCOMPARE(OpenHandles(env.File(kFileClienti)), 0);
    if (message) {
        QCOMPARE(Msg::Test::Log().size(), 1);
        QCOMPARE(Msg::Test::Log().first().kind, Msg::Kind::Information);
        QCOMPARE(Msg::Test::Log().first().text, kMsgArchivioVuoto);
    } else {
        QVERIFY(Msg::Test::Log().isEmpty());
    }
    QCOMPARE(w->lblPosizione->text(), after);
    QCOMPARE(Edit(w, F::Cliente)->text(), QStringLiteral("Rossi"));
    QVERIFY(w->chkRicontatta->isChecked());
}

void TestClientiRecords::moves_data()
{
    QTest::addColumn<int>("from");   // 0: a new card
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("to");
    QTest::newRow("first") << 4 << "cmdPrimo" << 1;
    QTest::newRow("last") << 4 << "cmdUltimo" << 10;
    QTest::newRow("next") << 4 << "cmdAvanti" << 5;
    QTest::newRow("previous") << 4 << "cmdIndietro" << 3;
    QTest::newRow("next on the last") << 10 << "cmdAvanti" << 10;
    QTest::newRow("previous on the first") << 1 << "cmdIndietro" << 1;
    QTest::newRow("next on a new card") << 0 << "cmdAvanti" << 1;
    QTest::newRow("previous on a new card") << 0 << "cmdIndietro" << 1;
    QTest::newRow("first on a new card") << 0 << "cmdPrimo" << 1;
    QTest::newRow("last on a new card") << 0 << "cmdUltimo" << 10;
}

// Moves show the record they reach without a word; at either end they do nothing at all,
// and what was typed on the card stays.
void TestClientiRecords::moves()
{
    QFETCH(int, from);
    QFETCH(QString, button);
    QFETCH(int, to);
    TestEnv env(true);
    WriteSamples(10);
    const QByteArray file = env.Bytes(kFileClienti);
    TfrmClienti *w = OpenCard();
    GoTo(w, from);
    Edit(w, F::Note)->setText(QStringLiteral("typed"));
    Msg::Test::ClearLog();
    Click(w, button);
    QVERIFY(Msg::Test::Log().isEmpty());
    QCOMPARE(w->lblPosizione->text(), QString::number(to));
    const bool moved = from != to;
    QCOMPARE(Edit(w, F::Note)->text(), moved ? QStringLiteral("Note %1").arg(to) : QStringLiteral("typed"));
    QCOMPARE(Edit(w, F::Cliente)->text(), QStringLiteral("Cliente %1").arg(to));
    QCOMPARE(env.Bytes(kFileClienti), file);
    QCOMPARE(OpenHandles(env.File(kFileClienti)), 0);
}

// Loading puts every field, trimmed, into its control, the attachments into the hidden
// labels and the number into lblPosizione; focus and province selections stay.
void TestClientiRecords::loadingFollowsTheRecord()
{
    TestEnv env(true);
    QList<TSchedaCliente> records = {Sample(1), Sample(2)};
    // Blanks around a stored text (written by another program) are not shown.
    char *name = records[1].Data() + TSchedaCliente::Def(F::Cliente).offset;
    const QByteArray padded = "  Bianchi Anna \t";
    name[0] = char(padded.size());
    std::copy(padded.cbegin(), padded.cend(), name + 1);
    WriteArchive(records);
    TfrmClienti *w = OpenCard();
    w->Box(F::Email)->setFocus();
    Click(w, "cmdUltimo");
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("2"));
    for (int f = 0; f < TfrmClienti::kBoxCount; ++f) {
        const auto field = TSchedaCliente::Field(f);
        const QString expected = f == F::Cliente ? QStringLiteral("Bianchi Anna") : records[1].Get(field);
        QCOMPARE(w->BoxText(field), expected);
    }
    QCOMPARE(w->txtProvNasc->currentText(), QStringLiteral("Pr"));   // as stored, two characters
    QStringList attachments;
    for (QLabel *l : w->lblAllegati)
        attachments << l->text();
    QCOMPARE(attachments, (QStringList{"contratto2.pdf", "foto2.jpg", "", "Contratto 2", "Foto 2", ""}));
    QVERIFY(!w->chkRicontatta->isChecked());
    QCOMPARE(QApplication::focusWidget(), w->Box(F::Email));
    Click(w, "cmdIndietro");
    QVERIFY(w->chkRicontatta->isChecked());
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("1"));
}

// Only "Sì" and "No" move the check box; any other stored value leaves it as it was.
void TestClientiRecords::checkBoxKeptForOtherValues()
{
    TestEnv env(true);
    const QStringList values = {kSi, QString(), kNo, QStringLiteral("Si"), kSi, QStringLiteral("s\u00EC")};
    const bool expected[] = {true, true, false, false, true, true};
    QList<TSchedaCliente> records;
    for (const QString &v : values) {
        TSchedaCliente r = Sample(records.size() + 1);
        r.Set(F::Ricontatta, v);
        records << r;
    }
    WriteArchive(records);
    TfrmClienti *w = OpenCard();
    for (int i = 0; i < values.size(); ++i) {
        Click(w, i == 0 ? "cmdPrimo" : "cmdAvanti");
        QVERIFY2(w->chkRicontatta->isChecked() == expected[i], qPrintable(values.at(i)));
    }
}

// New cards are appended and take the next number; the call-back flag is stored as
// "Sì"/"No"; texts are stored trimmed while the screen keeps them as typed.
void TestClientiRecords::saveNewCards()
{
    TestEnv env(true);
    TfrmClienti *w = OpenCard();
    TypeRequired(w, " Rossi Mario", "333 1234567", "rssmra70e12c773x");
    w->chkRicontatta->setChecked(true);
    Click(w, "cmdSalva");
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(Msg::Test::Log().last().kind, Msg::Kind::Information);
    QCOMPARE(LastMessage(), kInserita);
    QCOMPARE(Edit(w, F::Cliente)->text(), QStringLiteral(" Rossi Mario"));

    Click(w, "cmdNuovo");
    QVERIFY(w->lblPosizione->text().isEmpty());
    TypeRequired(w, "Verdi Anna", "06 555", "VRDNNA80A41H501U");
    Click(w, "cmdSalva");
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(Texts(Msg::Test::Log()), (QStringList{kInserita, kInserita}));

    const QByteArray file = env.Bytes(kFileClienti);
    QCOMPARE(file.size(), 2 * kSize);
    QCOMPARE(file.mid(1863, 3), QByteArray("\x02\x53\xEC"));
    QCOMPARE(file.mid(kSize + 1863, 3), QByteArray("\x02\x4E\x6F"));
    const TSchedaCliente first = RecordAt(file, 1);
    QCOMPARE(first.Get(F::Cliente), QStringLiteral("Rossi Mario"));
    QCOMPARE(first.Get(F::CodFisc), QStringLiteral("RSSMRA70E12C773X"));
    QCOMPARE(first.Get(F::Note), QString());
    QCOMPARE(RecordAt(file, 2).Get(F::Cliente), QStringLiteral("Verdi Anna"));
    QCOMPARE(OpenHandles(env.File(kFileClienti)), 0);
}

// Saving record 7 of 10 rewrites exactly its 3372 bytes; the card stays on 7.
void TestClientiRecords::saveRewritesInPlace()
{
    TestEnv env(true);
    WriteSamples(10);
    const QByteArray before = env.Bytes(kFileClienti);
    TfrmClienti *w = OpenCard();
    GoTo(w, 7);
    Edit(w, F::Note)->setText(QStringLiteral("Richiamare luned\u00EC"));
    w->chkRicontatta->setChecked(false);
    Click(w, "cmdSalva");
    QCOMPARE(LastMessage(), kSalvata);
    QCOMPARE(Msg::Test::Log().last().kind, Msg::Kind::Information);
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("7"));

    const QByteArray after = env.Bytes(kFileClienti);
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.left(6 * kSize), before.left(6 * kSize));
    QCOMPARE(after.mid(7 * kSize), before.mid(7 * kSize));
    const TSchedaCliente saved = RecordAt(after, 7);
    QCOMPARE(saved.Get(F::Note), QStringLiteral("Richiamare luned\u00EC"));
    QCOMPARE(saved.Get(F::Ricontatta), kNo);
    QCOMPARE(saved.Get(F::File02), QStringLiteral("foto7.jpg"));
    for (int f = 0; f < TfrmClienti::kBoxCount; ++f)
        if (f != F::Note)
            QCOMPARE(saved.Get(TSchedaCliente::Field(f)), Sample(7).Get(TSchedaCliente::Field(f)));
}

void TestClientiRecords::requiredFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("taxCode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    const QString noName = QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare il nome del cliente.");
    const QString noPhone = QStringLiteral(
        "Attenzione: per salvare la scheda \u00E8 necessario indicare il numero di telefono preferenziale del cliente.");
    const QString noCode =
        QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare il codice fiscale del cliente.");
    QTest::newRow("nothing") << "" << "" << "" << noName << "txtCliente";
    QTest::newRow("name only") << "Rossi" << "" << "" << noPhone << "txtRecapito";
    QTest::newRow("no tax code") << "Rossi" << "333" << "" << noCode << "txtCodFisc";
    QTest::newRow("name of blanks") << "   " << "333" << "RSS" << noName << "txtCliente";
    QTest::newRow("phone of blanks") << "Rossi" << "  " << "RSS" << noPhone << "txtRecapito";
    QTest::newRow("only the tax code") << "" << "" << "RSS" << noName << "txtCliente";
}

// Only the first missing field is reported, the focus goes there, and nothing is written.
void TestClientiRecords::requiredFields()
{
    QFETCH(QString, name);
    QFETCH(QString, phone);
    QFETCH(QString, taxCode);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TestEnv env(true);
    TfrmClienti *w = OpenCard();
    TypeRequired(w, name, phone, taxCode);
    w->Box(F::Zona)->setFocus();
    Click(w, "cmdSalva");
    QCOMPARE(Msg::Test::Log().size(), 1);
    QCOMPARE(Msg::Test::Log().first().kind, Msg::Kind::Warning);
    QCOMPARE(Msg::Test::Log().first().text, message);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QVERIFY(!QFile::exists(env.File(kFileClienti)));
    QVERIFY(w->lblPosizione->text().isEmpty());
}

// A card not yet in the archive cannot be duplicated: a warning, and nothing changes.
void TestClientiRecords::duplicateNewCard()
{
    TestEnv env(true);
    TfrmClienti *w = OpenCard();
    Edit(w, F::Cliente)->setText(QStringLiteral("Rossi"));
    w->lblAllegati.first()->setText(QStringLiteral("a.pdf"));
    w->lblPosizione->setText(QStringLiteral("  "));
    Click(w, "cmdDuplica");
    QCOMPARE(Msg::Test::Log().size(), 1);
    QCOMPARE(Msg::Test::Log().first().kind, Msg::Kind::Warning);
    QCOMPARE(Msg::Test::Log().first().text,
             QStringLiteral("Attenzione: la duplicazione di una scheda pu\u00F2 avvenire soltanto dopo che questa \u00E8 "
                            "stata inserita in archivio."));
    QCOMPARE(Edit(w, F::Cliente)->text(), QStringLiteral("Rossi"));
    QCOMPARE(w->lblAllegati.first()->text(), QStringLiteral("a.pdf"));
    QVERIFY(!QFile::exists(env.File(kFileClienti)));
}

// The duplicate keeps the data but not the attachments; saving appends it and leaves the
// original byte for byte.
void TestClientiRecords::duplicateAndSave()
{
    TestEnv env(true);
    WriteSamples(5);
    const QByteArray before = env.Bytes(kFileClienti);
    TfrmClienti *w = OpenCard();
    GoTo(w, 3);
    w->Box(F::Zona)->setFocus();
    Click(w, "cmdDuplica");
    QCOMPARE(Msg::Test::Log().last().kind, Msg::Kind::Information);
    QCOMPARE(LastMessage(), QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                                           "Al termine premere Salva per inserire la scheda in archivio."));
    QVERIFY(w->lblPosizione->text().isEmpty());
    for (QLabel *l : w->lblAllegati)
        QVERIFY(l->text().isEmpty());
    QCOMPARE(Edit(w, F::Cliente)->text(), QStringLiteral("Cliente 3"));
    QVERIFY(w->chkRicontatta->isChecked());
    QCOMPARE(QApplication::focusWidget(), w->Box(F::Cliente));
    QCOMPARE(env.Bytes(kFileClienti), before);

    Click(w, "cmdSalva");
    QCOMPARE(LastMessage(), kInserita);
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("6"));
    const QByteArray after = env.Bytes(kFileClienti);
    QCOMPARE(after.size(), 6 * kSize);
    QCOMPARE(after.left(5 * kSize), before);
    const TSchedaCliente copy = RecordAt(after, 6);
    for (int f = 0; f <= F::Ricontatta; ++f)
        QCOMPARE(copy.Get(TSchedaCliente::Field(f)), Sample(3).Get(TSchedaCliente::Field(f)));
    for (int f = F::File01; f <= F::Desc03; ++f)
        QCOMPARE(copy.Get(TSchedaCliente::Field(f)), QString());
    // Nothing of another customer lingers in the new record's unused bytes.
    const QByteArray raw = after.mid(5 * kSize);
    QVERIFY(!raw.contains("contratto3"));
}

void TestClientiRecords::archiveAccessError_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("position");   // what lblPosizione holds before
    QTest::addColumn<QString>("after");      // and after
    for (const char *move : {"cmdPrimo", "cmdUltimo", "cmdAvanti", "cmdIndietro"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, new card").arg(move))) << move << "" << "";
        QTest::newRow(qPrintable(QStringLiteral("%1 on 1").arg(move))) << move << "1" << "1";
    }
    QTest::newRow("save new") << "cmdSalva" << "" << "";
    QTest::newRow("save over 2") << "cmdSalva" << "2" << "2";
    QTest::newRow("duplicate") << "cmdDuplica" << "2" << "";
}

// An archive that cannot be opened for writing: every action that touches it shows the
// archive-access error and the card keeps what it had.
void TestClientiRecords::archiveAccessError()
{
    QFETCH(QString, button);
    QFETCH(QString, position);
    QFETCH(QString, after);
    TestEnv env(true);
    QVERIFY(QDir(env.Folder()).mkdir(kFileClienti));
    TfrmClienti *w = OpenCard();
    TypeRequired(w, "Rossi", "333", "RSS");
    w->lblPosizione->setText(position);
    Click(w, button);
    QCOMPARE(Msg::Test::Log().size(), 1);
    QCOMPARE(Msg::Test::Log().first().kind, Msg::Kind::Error);
    QCOMPARE(Msg::Test::Log().first().text,
             QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                            "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del "
                            "programma."));
    QCOMPARE(w->lblPosizione->text(), after);
    QCOMPARE(Edit(w, F::Cliente)->text(), QStringLiteral("Rossi"));
    QCOMPARE(Edit(w, F::CodFisc)->text(), QStringLiteral("RSS"));
}

// A record number beyond the end (the file was replaced by another copy of the program)
// is not written: the save fails as an archive access and the file stays as it was.
void TestClientiRecords::recordNumberPastTheEnd()
{
    TestEnv env(true);
    WriteSamples(3);
    const QByteArray before = env.Bytes(kFileClienti);
    TfrmClienti *w = OpenCard();
    w->LoadRecord(Sample(9), 9);
    Click(w, "cmdSalva");
    QCOMPARE(Msg::Test::Log().size(), 1);
    QCOMPARE(Msg::Test::Log().first().kind, Msg::Kind::Error);
    QCOMPARE(env.Bytes(kFileClienti), before);
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("9"));
    QCOMPARE(OpenHandles(env.File(kFileClienti)), 0);
    // Next has nothing beyond it; previous cannot reach record 8 either.
    Msg::Test::ClearLog();
    Click(w, "cmdAvanti");
    QVERIFY(Msg::Test::Log().isEmpty());
    Click(w, "cmdIndietro");
    QCOMPARE(Msg::Test::Log().size(), 1);
    QCOMPARE(Msg::Test::Log().first().kind, Msg::Kind::Error);
    QCOMPARE(OpenHandles(env.File(kFileClienti)), 0);
}

QTEST_MAIN(TestClientiRecords)
#include "tst_clienti_records.moc"
