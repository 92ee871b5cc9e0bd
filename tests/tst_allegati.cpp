// The attachments window on its real widgets: copying a chosen file into Documenti_Allegati,
// the overwrite question, open, clear, the write-back into the customer card and the
// copies that cannot be made.
#include "app/Application.h"
#include "ui/OpenURL.h"
#include "customers/AllegaCartella.h"
#include "customers/Clienti.h"
#include "support/Archives.h"
#include "support/Controls.h"
#include "support/TestEnv.h"
#include "ui/Dialogs.h"
#include "ui/MessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <sys/stat.h>

namespace {

// The program's overwrite question, compared word for word, so any change to its text fails
// sameName and reattachingOnesOwnFileAsks.
const QString kDomanda = QStringLiteral(
    "Attenzione: nella cartella dei documenti allegati \u00E8 presente un file con lo stesso nome, "
    "che nessun'altra scheda utilizza.\r\n\r\n"
    "Si vuole sovrascrivere il file esistente?");
// The box shown when a copy into the attachments folder fails; copyThatCannotBeMade compares the
// last box of each case with it.
const QString kCopiaFallita = QStringLiteral(
    "Attenzione: non \u00E8 stato possibile copiare il file nella cartella dei documenti allegati.\r\n\r\n"
    "Il file non \u00E8 stato allegato.");

// A file outside the program folder's attachments, as the user picks it.
QString Source(const TestEnv &env, const QString &name, const QByteArray &bytes)
{
    // mkpath creates only Origine itself. A name with a subfolder, such as "a/documento.txt",
    // needs that subfolder made first, as customersWithTheSameFileName does. The result is an
    // absolute path, like one returned by a file dialog.
    QDir().mkpath(env.File(QStringLiteral("Origine")));
    const QString rel = QStringLiteral("Origine/") + name;
    env.WriteBytes(rel, bytes);
    return env.File(rel);
}

QString Allegato(const QString &name)
{
    // A path relative to the program folder, to pass to env.File or env.Bytes.
    return kCartellaAllegati + QLatin1Char('/') + name;
}

// A fresh window owned by the customer card, as the card opens it.
std::unique_ptr<TfrmAllegaCartella> NewWindow(const QString &mode = QStringLiteral("clienti"))
{
    // The window's parent is the card, as when the card opens it. The unique_ptr deletes it at the
    // end of the test; each test declares it after its TestEnv, so it is gone before the window
    // set is destroyed.
    std::unique_ptr<TfrmAllegaCartella> w(new TfrmAllegaCartella(frmClienti()));
    // lblMemory holds the mode; writeBackOnlyInClientiMode checks that only "clienti", blanks
    // allowed, sends the slots back to the card.
    w->lblMemory->setText(mode);
    // Connected as the customer card connects the windows it opens.
    QObject::connect(w.get(), &TfrmAllegaCartella::AllegatiApplicati, frmClienti(), &TfrmClienti::SetAllegati);
    return w;
}

bool ApriEnabled(QWidget *w, const QString &nn)
{
    // nn is a slot's two-digit number, from "01" to "03", as in the control names.
    return Control(w, QStringLiteral("btnApri") + nn)->isEnabled();
}

QList<Msg::Kind> Kinds()
{
    // The kinds of all boxes shown so far, in order, so a test can check both how many boxes
    // appeared and their sequence.
    QList<Msg::Kind> out;
    for (const Msg::Shown &s : Msg::Test::Log())
        out << s.kind;
    return out;
}

QString CardLabel(const QString &name)
{
    return TextOf(frmClienti(), QStringLiteral("lbl") + name);
}

QString NomeLibero(const QString &name)
{
    // The box that names the renamed copy; the chosen free name is appended after the last line
    // break.
    return QStringLiteral(
               "Attenzione: nella cartella dei documenti allegati \u00E8 gi\u00E0 presente un file con lo stesso nome, "
               "utilizzato da un'altra scheda o da un altro allegato di questa scheda: il file esistente non viene "
               "sostituito.\r\n\r\nIl file scelto \u00E8 stato copiato con il nome:\r\n")
           + name;
}

// On the customer card as it stands, opens "Allega file", picks `chosen` in slot `slot`
// (answering the boxes with `answers`) and applies. Returns the slot's file name.
QString AttachFromCard(const QString &chosen, const QString &slot, const QList<Msg::Button> &answers = {})
{
    // The preset file name is used by the Sfoglia click, and the preset answers go to the boxes
    // shown during it. If no attachments dialog opens, WithDialog's false is ignored and the empty
    // result fails the caller's comparison.
    QString shown;
    Dialogs::Test::PresetOpenFileNames({chosen});
    Msg::Test::PresetAnswers(answers);
    WithDialog<TfrmAllegaCartella>([] { Click(frmClienti(), QStringLiteral("cmdFile")); },
                                   [&](TfrmAllegaCartella &w) {
                                       Click(&w, QStringLiteral("btnSfoglia") + slot);
                                       shown = TextOf(&w, QStringLiteral("txtFile") + slot);
                                       Click(&w, QStringLiteral("btnApplica"));
                                   });
    return shown;
}

void SaveCard()
{
    Click(frmClienti(), QStringLiteral("cmdSalva"));
}

void NewCustomer(const QString &name)
{
    // A new card is started through cmdNuovoClick directly; the name, phone number and tax code
    // are then typed into it.
    frmClienti()->cmdNuovoClick();
    SetTextOf(frmClienti(), QStringLiteral("txtCliente"), name);
    SetTextOf(frmClienti(), QStringLiteral("txtRecapito"), QStringLiteral("06 1234567"));
    SetTextOf(frmClienti(), QStringLiteral("txtCodFisc"), QStringLiteral("RSSMRA80A01H501U"));
}

} // namespace

class TestAllegati : public QObject
{
    Q_OBJECT
private slots:
    void browseCopiesIntoANewFolderAndOpens();
    void cancelledBrowseChangesNothing();
    void sameName_data();
    void sameName();
    void copyThatCannotBeMade_data();
    void copyThatCannotBeMade();
    void namesTheRecordCannotHold_data();
    void namesTheRecordCannotHold();
    void openRefusesOtherFolders_data();
    void openRefusesOtherFolders();
    void cardOpensAndTakesTheSlotsBack_data();
    void cardOpensAndTakesTheSlotsBack();
    void writeBackOnlyInClientiMode_data();
    void writeBackOnlyInClientiMode();
    void customersWithTheSameFileName();
    void sameNameInAnotherSlot();
    void reattachingOnesOwnFileAsks_data();
    void reattachingOnesOwnFileAsks();
    void neverThroughALink_data();
    void neverThroughALink();
    void onlyRegularFilesAreCopied_data();
    void onlyRegularFilesAreCopied();
};

void TestAllegati::browseCopiesIntoANewFolderAndOpens()
{
    TestEnv env(true);
    // The explicit length keeps the embedded NUL and the 0xff byte: 10 bytes up to "\r\n", then 1
    // NUL, 1 byte 0xff and 7 for " binary", 19 in all.
    const QByteArray bytes("%PDF-1.4\r\n\0\xff binary", 19);
    const QString chosen = Source(env, QStringLiteral("Preventivo marzo.pdf"), bytes);
    // The attachments folder does not exist yet, so the browse itself must create it.
    QVERIFY(!QFileInfo::exists(env.File(kCartellaAllegati)));
    Dialogs::Test::PresetOpenFileNames({chosen});
    auto w = NewWindow();
    // Slot 02 is empty, so its Apri button starts disabled.
    QVERIFY(!ApriEnabled(w.get(), "02"));

    Click(w.get(), QStringLiteral("btnSfoglia02"));

    QCOMPARE(env.Bytes(Allegato(QStringLiteral("Preventivo marzo.pdf"))), bytes);
    QCOMPARE(env.Bytes(QStringLiteral("Origine/Preventivo marzo.pdf")), bytes);   // the original stays
    QCOMPARE(TextOf(w.get(), "txtFile02"), QStringLiteral("Preventivo marzo.pdf"));
    QVERIFY(ApriEnabled(w.get(), "02"));
    QVERIFY(!ApriEnabled(w.get(), "01"));
    QVERIFY(Msg::Test::Log().isEmpty());

    // The path goes to the shell in double quotes, blanks and all.
    Click(w.get(), QStringLiteral("btnApri02"));
    // The recorded call is what would have been handed to the shell: the absolute path of the
    // copy, not of the original, inside double quotes.
    QCOMPARE(TMisc::Test::Recorded(),
             QStringList{QLatin1Char('"') + env.File(Allegato(QStringLiteral("Preventivo marzo.pdf"))) + QLatin1Char('"')});
}

void TestAllegati::cancelledBrowseChangesNothing()
{
    TestEnv env(true);
    // An empty preset name stands for a cancelled file dialog.
    Dialogs::Test::PresetOpenFileNames({QString()});
    auto w = NewWindow();
    SetTextOf(w.get(), "txtFile01", QStringLiteral("contratto.pdf"));
    Click(w.get(), QStringLiteral("btnSfoglia01"));
    QCOMPARE(TextOf(w.get(), "txtFile01"), QStringLiteral("contratto.pdf"));
    // Apri follows the slot's text even when it was set directly, without a browse.
    QVERIFY(ApriEnabled(w.get(), "01"));
    QVERIFY(!QFileInfo::exists(env.File(kCartellaAllegati)));
    QVERIFY(Msg::Test::Log().isEmpty());
}

void TestAllegati::sameName_data()
{
    QTest::addColumn<bool>("pickedInFolder");
    QTest::addColumn<Msg::Button>("answer");
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("Yes replaces the folder's copy") << false << Msg::Button::Yes << QByteArray("nuovo");
    QTest::newRow("No keeps the folder's copy") << false << Msg::Button::No << QByteArray("vecchio");
    // A file picked inside the folder is its own target: it must survive either answer.
    QTest::newRow("picked in the folder, Yes") << true << Msg::Button::Yes << QByteArray("vecchio");
    QTest::newRow("picked in the folder, No") << true << Msg::Button::No << QByteArray("vecchio");
}

void TestAllegati::sameName()
{
    QFETCH(bool, pickedInFolder);
    QFETCH(Msg::Button, answer);
    QFETCH(QByteArray, content);
    TestEnv env(true);
    QDir().mkpath(env.File(kCartellaAllegati));
    env.WriteBytes(Allegato(QStringLiteral("documento.txt")), "vecchio");
    // When pickedInFolder is true, the chosen file is the target itself, so copying onto it would
    // destroy it; the data rows expect "vecchio" for either answer.
    const QString chosen = pickedInFolder ? env.File(Allegato(QStringLiteral("documento.txt")))
                                          : Source(env, QStringLiteral("documento.txt"), "nuovo");
    Dialogs::Test::PresetOpenFileNames({chosen});
    Msg::Test::PresetAnswers({answer});
    auto w = NewWindow();

    Click(w.get(), QStringLiteral("btnSfoglia03"));

    // Exactly one box: the overwrite question, with nothing before or after it.
    QCOMPARE(Msg::Test::Log().size(), 1);
    QCOMPARE(Msg::Test::Log().first().kind, Msg::Kind::Confirmation);
    QCOMPARE(Msg::Test::Log().first().text, kDomanda);
    QCOMPARE(env.Bytes(Allegato(QStringLiteral("documento.txt"))), content);
    QCOMPARE(TextOf(w.get(), "txtFile03"), QStringLiteral("documento.txt"));
    QVERIFY(ApriEnabled(w.get(), "03"));
}

void TestAllegati::copyThatCannotBeMade_data()
{
    QTest::addColumn<QString>("obstacle");     // what stands in the way
    QTest::addColumn<bool>("sourceExists");
    QTest::addColumn<QList<Msg::Kind>>("boxes");

    const QList<Msg::Kind> error{Msg::Kind::Error};
    QTest::newRow("a folder where the file goes") << QStringLiteral("folder-at-file") << true << error;
    QTest::newRow("a file where the folder goes") << QStringLiteral("file-at-folder") << true << error;
    // The folder's copy of the same name is asked about, and survives the failed copy.
    QTest::newRow("unreadable source over a copy")
        << QStringLiteral("existing-copy") << false << QList<Msg::Kind>{Msg::Kind::Confirmation, Msg::Kind::Error};
}

void TestAllegati::copyThatCannotBeMade()
{
    QFETCH(QString, obstacle);
    QFETCH(bool, sourceExists);
    QFETCH(QList<Msg::Kind>, boxes);
    TestEnv env(true);
    const QString target = Allegato(QStringLiteral("fattura.pdf"));
    if (obstacle == QLatin1String("folder-at-file")) {
        // A folder at the target's own path, so no file can be created there.
        QDir().mkpath(env.File(target));
    } else if (obstacle == QLatin1String("file-at-folder")) {
        // A regular file under the folder's name, so the attachments folder cannot be created.
        env.WriteBytes(kCartellaAllegati, "non una cartella");
    } else {
        QDir().mkpath(env.File(kCartellaAllegati));
        // A copy already in place: the existing-copy row expects the question first, then the
        // error when the missing source cannot be read.
        env.WriteBytes(target, "copia esistente");
    }
    const QString chosen = sourceExists ? Source(env, QStringLiteral("fattura.pdf"), "fattura")
                                        : env.File(QStringLiteral("Origine/fattura.pdf"));
    Dialogs::Test::PresetOpenFileNames({chosen});
    auto w = NewWindow();
    // A previous name in the slot, which must still be there after the failed copy.
    SetTextOf(w.get(), "txtFile01", QStringLiteral("precedente.pdf"));

    Click(w.get(), QStringLiteral("btnSfoglia01"));

    // The user is told, and the slot does not name a copy that was not made.
    QCOMPARE(Kinds(), boxes);
    QCOMPARE(Msg::Test::Log().last().text, kCopiaFallita);
    QCOMPARE(TextOf(w.get(), "txtFile01"), QStringLiteral("precedente.pdf"));
    if (obstacle == QLatin1String("existing-copy"))
        QCOMPARE(env.Bytes(target), QByteArray("copia esistente"));
    else if (obstacle == QLatin1String("file-at-folder"))
        QCOMPARE(env.Bytes(kCartellaAllegati), QByteArray("non una cartella"));
    else
        QVERIFY(QFileInfo(env.File(target)).isDir());
}

void TestAllegati::namesTheRecordCannotHold_data()
{
    QTest::addColumn<QString>("name");
    // 247 characters plus ".txt" make 251, one more than the card holds.
    QTest::newRow("251 characters") << QString(247, QLatin1Char('a')) + QStringLiteral(".txt");
    QTest::newRow("outside Windows-1252") << QStringLiteral("\u0434\u043E\u0433\u043E\u0432\u043E\u0440.txt");
}

void TestAllegati::namesTheRecordCannotHold()
{
    // The card stores the name in 250 characters of Windows-1252: a name cut or changed
    // there would point at another file, so it is refused before anything is copied.
    QFETCH(QString, name);
    TestEnv env(true);
    Dialogs::Test::PresetOpenFileNames({Source(env, name, "x")});
    auto w = NewWindow();
    Click(w.get(), QStringLiteral("btnSfoglia01"));
    QCOMPARE(Kinds(), QList<Msg::Kind>{Msg::Kind::Warning});
    QVERIFY(TextOf(w.get(), "txtFile01").isEmpty());
    QVERIFY(!QFileInfo::exists(env.File(Allegato(name))));

    // 250 characters still fit.
    Msg::Test::ClearLog();
    // 246 characters plus ".txt" make exactly 250, the longest name accepted.
    const QString longest = QString(246, QLatin1Char('b')) + QStringLiteral(".txt");
    Dialogs::Test::PresetOpenFileNames({Source(env, longest, "y")});
    Click(w.get(), QStringLiteral("btnSfoglia01"));
    QVERIFY(Msg::Test::Log().isEmpty());
    QCOMPARE(TextOf(w.get(), "txtFile01"), longest);
}

void TestAllegati::openRefusesOtherFolders_data()
{
    QTest::addColumn<QString>("name");
    // Each name would leave the attachments folder, or enter a subfolder of it, once joined to the
    // folder's path; the backslash row covers the Windows separator.
    QTest::newRow("parent folder") << QStringLiteral("../Contatti.pro");
    QTest::newRow("just the parent") << QStringLiteral("..");
    QTest::newRow("sub-folder") << QStringLiteral("privato/estratto.pdf");
    QTest::newRow("backslash") << QStringLiteral("..\\Contatti.pro");
}

void TestAllegati::openRefusesOtherFolders()
{
    // A stored name that leads out of the attachments folder is never handed to the shell.
    QFETCH(QString, name);
    TestEnv env(true);
    auto w = NewWindow();
    SetTextOf(w.get(), "txtFile02", name);
    Click(w.get(), QStringLiteral("btnApri02"));
    // Nothing is handed to the shell, and only the warning is shown.
    QVERIFY(TMisc::Test::Recorded().isEmpty());
    QCOMPARE(Kinds(), QList<Msg::Kind>{Msg::Kind::Warning});
}

void TestAllegati::cardOpensAndTakesTheSlotsBack_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("written");
    QTest::newRow("Applica e chiudi") << QStringLiteral("btnApplica") << true;
    QTest::newRow("Annulla") << QStringLiteral("btnAnnulla") << false;
}

void TestAllegati::cardOpensAndTakesTheSlotsBack()
{
    QFETCH(QString, button);
    QFETCH(bool, written);
    TestEnv env(true);
    TfrmClienti *card = frmClienti();
    ShowActive(card);
    // Blanks around the card's texts show two things: the window trims what it receives, while
    // Annulla leaves the card's texts exactly as they were.
    SetTextOf(card, "lblFile01", QStringLiteral("  contratto.pdf "));
    SetTextOf(card, "lblDesc01", QStringLiteral(" Contratto firmato"));
    SetTextOf(card, "lblDesc02", QStringLiteral("Solo descrizione"));
    const QString chosen = Source(env, QStringLiteral("foto.jpg"), "jpeg");
    Dialogs::Test::PresetOpenFileNames({chosen});

    QString mode;
    bool ownedByCard = false;
    // The handler runs while the dialog is modal. Its checks sit in void lambdas called at once,
    // because QCOMPARE and QVERIFY return from the function they are in, and the handler must
    // return an int.
    Dialogs::Test::SetModalHandler([&](QDialog *d) {
        mode = TextOf(d, "lblMemory");
        ownedByCard = d->parent() == card;
        // What the card handed over, trimmed, and the Apri buttons that follow it.
        [&] {
            QCOMPARE(TextOf(d, "txtFile01"), QStringLiteral("contratto.pdf"));
            QCOMPARE(TextOf(d, "txtDesc01"), QStringLiteral("Contratto firmato"));
            QCOMPARE(TextOf(d, "txtDesc02"), QStringLiteral("Solo descrizione"));
            QVERIFY(ApriEnabled(d, "01"));
            QVERIFY(!ApriEnabled(d, "02"));
            QVERIFY(!ApriEnabled(d, "03"));
        }();
        // Clear slot 1 with its icon: the description stays.
        QTest::mouseClick(Control(d, "imgCancella01"), Qt::LeftButton);
        [&] {
            QVERIFY(TextOf(d, "txtFile01").isEmpty());
            QVERIFY(!ApriEnabled(d, "01"));
            QCOMPARE(TextOf(d, "txtDesc01"), QStringLiteral("Contratto firmato"));
        }();
        // The file box takes no typing; the description does.
        auto *file3 = static_cast<QLineEdit *>(Control(d, "txtFile03"));
        file3->setFocus();
        QTest::keyClicks(file3, "abc");
        [&] { QVERIFY(file3->text().isEmpty()); }();
        auto *desc3 = static_cast<QLineEdit *>(Control(d, "txtDesc03"));
        desc3->setFocus();
        // The trailing blanks are typed on purpose: after Applica the card expects "Foto del
        // sopralluogo" without them.
        QTest::keyClicks(desc3, "Foto del sopralluogo  ");
        Click(d, QStringLiteral("btnSfoglia03"));
        // Both buttons close the dialog, which the next check verifies before the handler returns.
        Click(d, button);
        [&] { QVERIFY(!d->isVisible()); }();
        return 0;
    });
    Click(card, QStringLiteral("cmdFile"));

    QCOMPARE(mode, QStringLiteral("clienti"));
    QVERIFY(ownedByCard);
    // The copy is made at browse time, before Applica or Annulla, so cancelling does not remove
    // it.
    QCOMPARE(env.Bytes(Allegato(QStringLiteral("foto.jpg"))), QByteArray("jpeg"));   // copied either way
    if (written) {
        // Slot 1 was cleared in the window, so the card's file label is empty while its
        // description stays.
        QCOMPARE(CardLabel("File01"), QString());
        QCOMPARE(CardLabel("Desc01"), QStringLiteral("Contratto firmato"));
        QCOMPARE(CardLabel("File02"), QString());
        QCOMPARE(CardLabel("Desc02"), QStringLiteral("Solo descrizione"));
        QCOMPARE(CardLabel("File03"), QStringLiteral("foto.jpg"));
        QCOMPARE(CardLabel("Desc03"), QStringLiteral("Foto del sopralluogo"));
    } else {
        QCOMPARE(CardLabel("File01"), QStringLiteral("  contratto.pdf "));
        QCOMPARE(CardLabel("Desc01"), QStringLiteral(" Contratto firmato"));
        QCOMPARE(CardLabel("File03"), QString());
        QCOMPARE(CardLabel("Desc03"), QString());
    }
    // Each opening is a fresh window, gone when it closes.
    QVERIFY(card->findChildren<TfrmAllegaCartella *>().isEmpty());
}

void TestAllegati::writeBackOnlyInClientiMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("written");
    QTest::newRow("clienti") << QStringLiteral("clienti") << true;
    // A mode with blanks around "clienti" still writes back, while a null mode does not.
    QTest::newRow("clienti with blanks") << QStringLiteral(" clienti ") << true;
    QTest::newRow("chiamate") << QStringLiteral("chiamate") << false;
    QTest::newRow("none") << QString() << false;
}

void TestAllegati::writeBackOnlyInClientiMode()
{
    QFETCH(QString, mode);
    QFETCH(bool, written);
    TestEnv env(true);
    SetTextOf(frmClienti(), "lblDesc02", QStringLiteral("prima"));
    auto w = NewWindow(mode);
    // The window is shown, so that isVisible tells whether applying closed it.
    w->show();
    SetTextOf(w.get(), "txtFile02", QStringLiteral("perizia.pdf"));
    SetTextOf(w.get(), "txtDesc02", QStringLiteral("dopo"));

    Click(w.get(), QStringLiteral("btnApplica"));

    QCOMPARE(CardLabel("File02"), written ? QStringLiteral("perizia.pdf") : QString());
    QCOMPARE(CardLabel("Desc02"), written ? QStringLiteral("dopo") : QStringLiteral("prima"));
    QCOMPARE(w->isVisible(), !written);   // in another mode the window stays open
}

void TestAllegati::customersWithTheSameFileName()
{
    // Scanners and phones give the same names to different documents: each customer keeps
    // their own file, and the card of each points at it.
    TestEnv env(true);
    ShowActive(frmClienti());
    QDir().mkpath(env.File(QStringLiteral("Origine/a")));
    NewCustomer(QStringLiteral("Rossi Mario"));
    // The source sits in Origine/a, so the name reaches the attachments folder unchanged on this
    // first use.
    QCOMPARE(AttachFromCard(Source(env, QStringLiteral("a/documento.txt"), "di Rossi"), "01"),
             QStringLiteral("documento.txt"));
    SaveCard();
    QCOMPARE(Kinds(), QList<Msg::Kind>{Msg::Kind::Information});   // saved, no question about the file

    // Each pass creates a new customer and picks a different file with the same name into slot 02.
    // The names in use are taken in turn, giving "(2)" and then "(3)".
    for (const auto &[customer, content, expected] :
         {std::tuple{QStringLiteral("Bianchi Anna"), QByteArray("di Bianchi"), QStringLiteral("documento (2).txt")},
          std::tuple{QStringLiteral("Verdi Luca"), QByteArray("di Verdi"), QStringLiteral("documento (3).txt")}}) {
        Msg::Test::ClearLog();
        NewCustomer(customer);
        // mkpath of a folder that already exists succeeds again, so every pass can make it.
        QDir().mkpath(env.File(QStringLiteral("Origine/b")));
        QCOMPARE(AttachFromCard(Source(env, QStringLiteral("b/documento.txt"), content), "02"), expected);
        // One box, which names the copy; no overwrite question.
        QCOMPARE(Msg::Test::Log().size(), 1);
        QCOMPARE(Msg::Test::Log().first().kind, Msg::Kind::Information);
        QCOMPARE(Msg::Test::Log().first().text, NomeLibero(expected));
        QCOMPARE(CardLabel("File02"), expected);
        SaveCard();
        // Each customer's copy holds that customer's bytes, checked after saving.
        QCOMPARE(env.Bytes(Allegato(expected)), content);
    }
    QCOMPARE(env.Bytes(Allegato(QStringLiteral("documento.txt"))), QByteArray("di Rossi"));
    // In the sorted listing, the space in "documento (2).txt" comes before the dot of
    // "documento.txt", which is why that name is listed last.
    QCOMPARE(QDir(env.File(kCartellaAllegati)).entryList(QDir::Files),
             (QStringList{"documento (2).txt", "documento (3).txt", "documento.txt"}));
    // The cards as saved.
    const QByteArray file = env.Bytes(kFileClienti);
    // Three saved cards, each TSchedaCliente::Size bytes long. The first record is the first
    // customer's, and the next record is the second customer's.
    QCOMPARE(file.size(), 3 * TSchedaCliente::Size);
    QCOMPARE(TSchedaCliente(TSchedaCliente::View(file.constData())).Get(TSchedaCliente::File01), QStringLiteral("documento.txt"));
    QCOMPARE(TSchedaCliente(TSchedaCliente::View(file.constData() + TSchedaCliente::Size)).Get(TSchedaCliente::File02),
             QStringLiteral("documento (2).txt"));
}

void TestAllegati::sameNameInAnotherSlot()
{
    // Two documents of one customer with the same name: the second does not replace the first.
    TestEnv env(true);
    QDir().mkpath(env.File(kCartellaAllegati));
    env.WriteBytes(Allegato(QStringLiteral("scan0001.pdf")), "carta d'identita");
    // A file used by no card still blocks its name: with "scan0001.pdf" in slot 01 and "(2)"
    // already on disk, the next free name is "(3)".
    env.WriteBytes(Allegato(QStringLiteral("scan0001 (2).pdf")), "di nessuno, ma presente");
    auto w = NewWindow();
    SetTextOf(w.get(), "txtFile01", QStringLiteral("scan0001.pdf"));
    Dialogs::Test::PresetOpenFileNames({Source(env, QStringLiteral("scan0001.pdf"), "contratto")});
    Click(w.get(), QStringLiteral("btnSfoglia03"));
    QCOMPARE(TextOf(w.get(), "txtFile03"), QStringLiteral("scan0001 (3).pdf"));
    QCOMPARE(Msg::Test::Log().size(), 1);
    QCOMPARE(Msg::Test::Log().first().text, NomeLibero(QStringLiteral("scan0001 (3).pdf")));
    QCOMPARE(env.Bytes(Allegato(QStringLiteral("scan0001.pdf"))), QByteArray("carta d'identita"));
    QCOMPARE(env.Bytes(Allegato(QStringLiteral("scan0001 (2).pdf"))), QByteArray("di nessuno, ma presente"));
    QCOMPARE(env.Bytes(Allegato(QStringLiteral("scan0001 (3).pdf"))), QByteArray("contratto"));
}

void TestAllegati::reattachingOnesOwnFileAsks_data()
{
    QTest::addColumn<Msg::Button>("answer");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("Yes: the new version") << Msg::Button::Yes << QByteArray("versione 2");
    QTest::newRow("No: the folder's copy") << Msg::Button::No << QByteArray("versione 1");
}

void TestAllegati::reattachingOnesOwnFileAsks()
{
    // A new version of a document that only this card uses: the question of before, which
    // now says that no other card uses the file.
    QFETCH(Msg::Button, answer);
    QFETCH(QByteArray, content);
    TestEnv env(true);
    // Another customer's card with another file, so only the Rossi card uses relazione.txt; both
    // records are appended before the card is browsed.
    AddCustomer({{TSchedaCliente::Cliente, "Altro Cliente"}, {TSchedaCliente::File01, "altro.txt"}});
    AddCustomer({{TSchedaCliente::Cliente, "Rossi Mario"}, {TSchedaCliente::File02, "relazione.txt"}});
    QDir().mkpath(env.File(kCartellaAllegati));
    env.WriteBytes(Allegato(QStringLiteral("relazione.txt")), "versione 1");
    ShowActive(frmClienti());
    // cmdUltimo moves to the last record, which is the Rossi card.
    Click(frmClienti(), QStringLiteral("cmdUltimo"));
    QCOMPARE(CardLabel("File02"), QStringLiteral("relazione.txt"));

    QCOMPARE(AttachFromCard(Source(env, QStringLiteral("relazione.txt"), "versione 2"), "02", {answer}),
             QStringLiteral("relazione.txt"));
    QCOMPARE(Msg::Test::Log().size(), 1);
    QCOMPARE(Msg::Test::Log().first().kind, Msg::Kind::Confirmation);
    QCOMPARE(Msg::Test::Log().first().text, kDomanda);
    QCOMPARE(env.Bytes(Allegato(QStringLiteral("relazione.txt"))), content);
    // Whatever the answer, no renamed copy is made; the folder keeps just the one file.
    QCOMPARE(QDir(env.File(kCartellaAllegati)).entryList(QDir::Files), QStringList{"relazione.txt"});
}

void TestAllegati::neverThroughALink_data()
{
    QTest::addColumn<bool>("broken");
    QTest::newRow("link to a file outside") << false;
    QTest::newRow("broken link") << true;
}

void TestAllegati::neverThroughALink()
{
    // A link sitting in the folder under the chosen name would carry the copy anywhere on
    // the machine: it is never written through, and the copy takes a free name.
    QFETCH(bool, broken);
    TestEnv env(true);
    QDir().mkpath(env.File(kCartellaAllegati));
    env.WriteBytes(QStringLiteral("fuori.txt"), "fuori dalla cartella");
    const QString outside = env.File(broken ? QStringLiteral("manca.txt") : QStringLiteral("fuori.txt"));
    // A symlink under the chosen name, pointing out of the folder. In the broken case its target
    // does not exist, so a copy written through the link would create manca.txt, which the checks
    // rule out.
    QVERIFY(QFile::link(outside, env.File(Allegato(QStringLiteral("nota.txt")))));
    Dialogs::Test::PresetOpenFileNames({Source(env, QStringLiteral("nota.txt"), "nuova nota")});
    auto w = NewWindow();

    Click(w.get(), QStringLiteral("btnSfoglia01"));

    QCOMPARE(TextOf(w.get(), "txtFile01"), QStringLiteral("nota (2).txt"));
    QCOMPARE(Kinds(), QList<Msg::Kind>{Msg::Kind::Information});
    // The information box's text speaks of the link and ends with the free name that the copy
    // took.
    QVERIFY(LastMessage().contains(QStringLiteral("collegamento")));
    QVERIFY(LastMessage().endsWith(QStringLiteral("nota (2).txt")));
    QCOMPARE(env.Bytes(Allegato(QStringLiteral("nota (2).txt"))), QByteArray("nuova nota"));
    QCOMPARE(env.Bytes(QStringLiteral("fuori.txt")), QByteArray("fuori dalla cartella"));
    QVERIFY(!QFileInfo::exists(env.File(QStringLiteral("manca.txt"))));
    // The link itself stays in place, not replaced or removed.
    QVERIFY(QFileInfo(env.File(Allegato(QStringLiteral("nota.txt")))).isSymLink());
}

void TestAllegati::onlyRegularFilesAreCopied_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << QStringLiteral("fifo");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("device") << QStringLiteral("device");
}

void TestAllegati::onlyRegularFilesAreCopied()
{
    // A named pipe without a writer would hold the window up for ever, a device would be
    // read without end: only regular files are copied, and the user is told why.
    QFETCH(QString, kind);
    TestEnv env(true);
    QDir().mkpath(env.File(QStringLiteral("Origine")));
    QString chosen = env.File(QStringLiteral("Origine/speciale"));
    // A FIFO with no writer: opening it for reading would block.
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(chosen).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(chosen));
    else
        chosen = QStringLiteral("/dev/zero");
    Dialogs::Test::PresetOpenFileNames({chosen});
    auto w = NewWindow();
    SetTextOf(w.get(), "txtFile02", QStringLiteral("precedente.pdf"));

    Click(w.get(), QStringLiteral("btnSfoglia02"));

    QCOMPARE(Kinds(), QList<Msg::Kind>{Msg::Kind::Warning});
    QCOMPARE(LastMessage(), QStringLiteral("Attenzione: l'elemento scelto non \u00E8 un file (\u00E8 una cartella, una "
                                           "periferica o un altro oggetto speciale) e non pu\u00F2 essere allegato.\r\n\r\n"
                                           "Scegliere un file."));
    QCOMPARE(TextOf(w.get(), "txtFile02"), QStringLiteral("precedente.pdf"));
    // The choice is refused before the attachments folder is even created.
    QVERIFY(!QFileInfo::exists(env.File(kCartellaAllegati)));
}

// QTEST_MAIN builds the QApplication that the windows need and runs every private slot, each _data
// function feeding the test of the same name.
QTEST_MAIN(TestAllegati)
#include "tst_allegati.moc"
