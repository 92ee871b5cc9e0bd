// Faults a user must be told about, on the real windows: a full disk (a lowered file-size
// limit) while the password file, an export, Contatto.pdf or an attached copy is written;
// a folder that takes no new file; a network folder whose file system keeps no locks.
// The program runs with the fault library preloaded (tests/shim/fault_shim.cpp, see
// tests/CMakeLists.txt), which passes every call through and fails the chosen ones only
// while a test switches them on in the environment.
#include "app/Application.h"
#include "app/Avvio.h"
#include "app/CambiaPassword.h"
#include "app/Password.h"
#include "app/PasswordFile.h"
#include "archive/FoglioExcel.h"
#include "archive/SchedaChiamata.h"
#include "archive/SchedaCliente.h"
#include "base/Clock.h"
#include "calls/Chiamate.h"
#include "customers/AllegaCartella.h"
#include "customers/Clienti.h"
#include "lists/Esportazione.h"
#include "reports/CardPrinting.h"
#include "reports/ReportEngine.h"
#include "support/Archives.h"
#include "support/Controls.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnv.h"
#include "ui/ArchiveAction.h"
#include "ui/Dialogs.h"
#include "ui/MessageBox.h"
#include "ui/OpenURL.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <csignal>
#include <optional>
#include <dlfcn.h>
#include <sys/resource.h>

namespace {

using C = TSchedaCliente;
using K = TSchedaChiamata;

// A fault of the preloaded library, switched on for one scope.
class Fault
{
public:
    Fault(const char *name, const QByteArray &value) : m_name(name) { qputenv(name, value); }
    ~Fault() { qunsetenv(m_name); }

private:
    const char *m_name;
};

// The program folder as the preloaded library compares paths: no trailing separator.
QByteArray FolderOf(const TestEnv &env)
{
    return QFile::encodeName(QDir::cleanPath(env.Folder()));
}

// The limit that lets a file of `size` bytes be written all but its last `missing` bytes.
qint64 Short(qint64 size, qint64 missing)
{
    return qMax<qint64>(1, size - missing);
}

QStringList Texts()
{
    QStringList out;
    for (const Msg::Shown &s : Msg::Test::Log())
        out << s.text;
    return out;
}

// --- the password change ----------------------------------------------------------------

void ChangePassword(const QString &oldPassword, const QString &newPassword)
{
    TfrmCambiaPassword *change = frmCambiaPassword();
    ShowActive(change);
    change->txtPasswordOld->setText(oldPassword);
    change->txtPasswordNew->setText(newPassword);
    change->txtConferma->setText(newPassword);
    change->cmdOK->click();
}

bool LoginOpens(const QString &password)
{
    TfrmPassword *login = frmPassword();
    ShowActive(login);
    login->txtPassword->setText(password);
    login->cmdOK->click();
    const bool opened = frmAvvio()->isVisible();
    frmAvvio()->hide();
    return opened;
}

// --- the exports --------------------------------------------------------------------------

struct Esportazione {
    const char *window;
    const char *file;
};
const Esportazione kEsportazioni[] = {
    {"frmExpClienti", "Contatti.xls"},
    {"frmExpChiamate", "Registro_Chiamate.xls"},
    {"frmRiepChiamateOggi", "Chiamate_Odierne.xls"},
    {"frmStoricoChiamate", "Storico_Chiamate_Cliente.xls"},
};

const QString kCodFisc = QStringLiteral("RSSMRA80A01H501U");

// Enough customers and today's calls of one customer for files well past one buffer.
void FillArchives()
{
    Clock::Test::Set(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
    for (int k = 0; k < 40; ++k) {
        AddCustomer({{C::Cliente, QStringLiteral("Cliente numero %1").arg(k)}, {C::CodFisc, kCodFisc},
                     {C::Note, QStringLiteral("Note della scheda %1 ").arg(k).repeated(8)}});
        AddCall({{K::DataRit, "05/03/2026"}, {K::Oggetto, QStringLiteral("Chiamata %1").arg(k)}, {K::CodFisc, kCodFisc},
                 {K::Note, QStringLiteral("Note della chiamata %1 ").arg(k).repeated(8)}});
    }
}

// Opens the export window from its card and presses Esporta, answering the questions in turn.
void Export(const QString &window, const QList<Msg::Button> &answers)
{
    Msg::Test::PresetAnswers(answers);
    Dialogs::Test::SetModalHandler([](QDialog *d) {
        Click(d, QStringLiteral("cmdEsporta"));
        return 0;
    });
    if (window == QLatin1String("frmExpClienti")) {
        ShowActive(frmClienti());
        frmClienti()->cmdEsportaClick();
    } else if (window == QLatin1String("frmStoricoChiamate")) {
        ShowActive(frmClienti());
        C r;
        r.Set(C::Cliente, QStringLiteral("Cliente"));
        frmClienti()->LoadRecord(r, 1);
        SetTextOf(frmClienti(), QStringLiteral("txtCodFisc"), kCodFisc);
        frmClienti()->btnProveClick();
    } else if (window == QLatin1String("frmExpChiamate")) {
        ShowActive(frmChiamate());
        frmChiamate()->cmdEsportaClick();
    } else {
        ShowActive(frmChiamate());
        frmChiamate()->cmdRiepOggiClick();
    }
    Dialogs::Test::SetModalHandler(nullptr);
}

// --- Contatto.pdf -------------------------------------------------------------------------

void CustomerOnTheCard()
{
    Clock::Test::Set(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
    TfrmClienti *card = frmClienti();
    ShowActive(card);
    SetTextOf(card, QStringLiteral("txtCliente"), QStringLiteral("Rossi Mario"));
    SetTextOf(card, QStringLiteral("txtNote"), QStringLiteral("Cliente dal 2019"));
}

// --- the locks ----------------------------------------------------------------------------

void FillRequired(TfrmClienti *card, const QString &name)
{
    SetTextOf(card, QStringLiteral("txtCliente"), name);
    SetTextOf(card, QStringLiteral("txtRecapito"), QStringLiteral("06 1234567"));
    SetTextOf(card, QStringLiteral("txtCodFisc"), kCodFisc);
}

} // namespace

class TestGuasti : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void passwordChangeOnAFullDisk_data();
    void passwordChangeOnAFullDisk();
    void exportOnAFullDisk_data();
    void exportOnAFullDisk();
    void pdfOnAFullDisk_data();
    void pdfOnAFullDisk();
    void attachmentOverwriteOnAFullDisk_data();
    void attachmentOverwriteOnAFullDisk();
    void staleTemporariesRemovedAtStart();
    void folderThatTakesNoNewFile_data();
    void folderThatTakesNoNewFile();
    void rewriteInPlaceOnAFullDisk();
    void longExportOnAFullDisk_data();
    void longExportOnAFullDisk();
    void locksUnsupported_data();
    void locksUnsupported();
    void lockFailureIsAnArchiveFailure_data();
    void lockFailureIsAnArchiveFailure();
};

void TestGuasti::initTestCase()
{
    QVERIFY2(dlsym(RTLD_DEFAULT, "telvarno_fault_shim_loaded"),
             "run with the fault library preloaded (ctest sets LD_PRELOAD)");
}

// The limit falls inside the last 16 KB of each file: the part that the file device still
// holds in its buffer when the file is committed.
void TestGuasti::passwordChangeOnAFullDisk_data()
{
    QTest::addColumn<qint64>("missing");
    QTest::newRow("one byte short") << qint64(1);
    QTest::newRow("nothing written") << qint64(48);
}

void TestGuasti::passwordChangeOnAFullDisk()
{
    QFETCH(qint64, missing);
    TestEnv env(true);
    env.InstallPasswordFile();
    const QByteArray before = env.Bytes(PasswordFile::kFileName);
    QCOMPARE(before.size(), 48);   // the new file is as long: the same length of password

    {
        FileSizeLimit limit(Short(before.size(), missing));
        ChangePassword(QStringLiteral("girasolemarino"), QStringLiteral("primaveraxyzwk"));
    }

    QCOMPARE(Texts(), QStringList{kMsgErroreModifica});
    QCOMPARE(env.Bytes(PasswordFile::kFileName), before);
    QCOMPARE(QDir(env.Folder()).entryList(QDir::Files), QStringList{PasswordFile::kFileName});
    QVERIFY(frmCambiaPassword()->isVisible());
    frmCambiaPassword()->hide();
    // The old password still opens the program.
    QVERIFY(LoginOpens(QStringLiteral("girasolemarino")));
}

void TestGuasti::exportOnAFullDisk_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("missing");
    for (const Esportazione &e : kEsportazioni) {
        QTest::addRow("%s, one byte short", e.window) << QString::fromLatin1(e.window) << QString::fromLatin1(e.file) << qint64(1);
        QTest::addRow("%s, 12000 bytes short", e.window) << QString::fromLatin1(e.window) << QString::fromLatin1(e.file)
                                                         << qint64(12000);
    }
}

void TestGuasti::exportOnAFullDisk()
{
    QFETCH(QString, window);
    QFETCH(QString, file);
    QFETCH(qint64, missing);
    TestEnv env(true);
    FillArchives();
    // A first export shows how long the file is.
    Export(window, {Msg::Button::Yes, Msg::Button::No});
    const qint64 size = env.Bytes(file).size();
    QVERIFY2(size > 16384, qPrintable(QString::number(size)));
    const QByteArray before = "<html>the previous export</html>";
    env.WriteBytes(file, before);
    Msg::Test::ClearLog();

    {
        FileSizeLimit limit(Short(size, missing));
        Export(window, {Msg::Button::Yes, Msg::Button::Yes});
    }

    QCOMPARE(Texts(), (QStringList{FoglioExcel::kDomandaEsporta, FoglioExcel::kMsgErroreEsportazione}));
    QCOMPARE(env.Bytes(file), before);
    QVERIFY(TMisc::Test::Recorded().isEmpty());
    QVERIFY(!QDir(env.Folder()).entryList(QDir::Files).join(u'|').contains(file + u'.'));
}

void TestGuasti::pdfOnAFullDisk_data()
{
    QTest::addColumn<qint64>("missing");
    QTest::newRow("one byte short") << qint64(1);
    QTest::newRow("12000 bytes short") << qint64(12000);
}

void TestGuasti::pdfOnAFullDisk()
{
    QFETCH(qint64, missing);
    TestEnv env(true);
    CustomerOnTheCard();
    Msg::Test::PresetAnswers({Msg::Button::No});
    Click(frmClienti(), QStringLiteral("cmdPDF"));
    const QString path = env.File(Reports::kFileContattoPdf);
    const qint64 size = env.Bytes(Reports::kFileContattoPdf).size();
    QVERIFY(size > 16384);
    const QByteArray before = "%PDF-1.4 the previous sheet";
    env.WriteBytes(Reports::kFileContattoPdf, before);
    Msg::Test::ClearLog();

    {
        FileSizeLimit limit(Short(size, missing));
        Msg::Test::PresetAnswers({Msg::Button::Yes});
        Click(frmClienti(), QStringLiteral("cmdPDF"));
    }

    QCOMPARE(Texts(), QStringList{Reports::PdfWriteErrorText(path)});
    QCOMPARE(Msg::Test::Log().first().kind, Msg::Kind::Error);
    QCOMPARE(env.Bytes(Reports::kFileContattoPdf), before);
    QVERIFY(TMisc::Test::Recorded().isEmpty());
}

void TestGuasti::attachmentOverwriteOnAFullDisk_data()
{
    QTest::addColumn<qint64>("missing");
    QTest::newRow("one byte short") << qint64(1);
    QTest::newRow("half") << qint64(5000);
}

void TestGuasti::attachmentOverwriteOnAFullDisk()
{
    // Re-attaching a new version of one's own document over a disk that fills up: the
    // copy already in the folder stays as it was, and the user is told.
    QFETCH(qint64, missing);
    TestEnv env(true);
    QDir().mkpath(env.File(kCartellaAllegati));
    const QString inFolder = kCartellaAllegati + QStringLiteral("/documento.txt");
    env.WriteBytes(inFolder, "versione precedente");
    QDir().mkpath(env.File(QStringLiteral("Origine")));
    QByteArray content(10000, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = char('a' + i % 26);
    env.WriteBytes(QStringLiteral("Origine/documento.txt"), content);
    Dialogs::Test::PresetOpenFileNames({env.File(QStringLiteral("Origine/documento.txt"))});
    Msg::Test::PresetAnswers({Msg::Button::Yes});
    TfrmAllegaCartella window(frmClienti());
    window.lblMemory->setText(QStringLiteral("clienti"));
    SetTextOf(&window, QStringLiteral("txtFile01"), QStringLiteral("precedente.pdf"));

    {
        FileSizeLimit limit(Short(content.size(), missing));
        Click(&window, QStringLiteral("btnSfoglia01"));
    }

    const QList<Msg::Shown> &log = Msg::Test::Log();
    QCOMPARE(log.size(), 2);
    QCOMPARE(log.at(0).kind, Msg::Kind::Confirmation);   // the overwrite question, answered Yes
    QCOMPARE(log.at(1).kind, Msg::Kind::Error);
    QVERIFY(log.at(1).text.startsWith(QStringLiteral("Attenzione: non \u00E8 stato possibile copiare il file")));
    QCOMPARE(env.Bytes(inFolder), QByteArray("versione precedente"));
    QCOMPARE(TextOf(&window, QStringLiteral("txtFile01")), QStringLiteral("precedente.pdf"));
    QCOMPARE(QDir(env.File(kCartellaAllegati)).entryList(QDir::Files), QStringList{QStringLiteral("documento.txt")});
}

void TestGuasti::staleTemporariesRemovedAtStart()
{
    // A password change killed between writing its temporary file and renaming it leaves
    // the temporary beside the (whole) password file: the next start removes it.
    TestEnv env;
    env.InstallPasswordFile();
    const QByteArray password = env.Bytes(PasswordFile::kFileName);
    const QStringList stale = {QStringLiteral("unins000.dll.aB3xYz"), QStringLiteral("unins000.dll.000000")};
    const QStringList kept = {QStringLiteral("unins000.dll.bak"), QStringLiteral("unins000.dll.abcdefg"),
                              QStringLiteral("xunins000.dll.aB3xYz"), QStringLiteral("Contatti.pro")};
    for (const QString &name : stale + kept)
        env.WriteBytes(name, "x");

    App::CreateWindows();
    App::DestroyWindows();

    for (const QString &name : stale)
        QVERIFY2(!QFileInfo::exists(env.File(name)), qPrintable(name));
    for (const QString &name : kept)
        QVERIFY2(QFileInfo::exists(env.File(name)), qPrintable(name));
    QCOMPARE(env.Bytes(PasswordFile::kFileName), password);
}

// A folder where the user may rewrite the files already there but not create new ones
// (a share with such rights; as root, made by the preloaded library failing the creation of
// any new name in the folder with EACCES, as the system does for such a folder).
void TestGuasti::folderThatTakesNoNewFile_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("export, rewritten in place") << QStringLiteral("export");
    QTest::newRow("PDF, rewritten in place") << QStringLiteral("pdf");
    QTest::newRow("export without a file to rewrite") << QStringLiteral("new export");
    QTest::newRow("password, never rewritten in place") << QStringLiteral("password");
}

void TestGuasti::folderThatTakesNoNewFile()
{
    QFETCH(QString, what);
    TestEnv env(true);
    env.InstallPasswordFile();
    FillArchives();
    const QString file = what == QLatin1String("pdf") ? Reports::kFileContattoPdf
                         : what == QLatin1String("password") ? PasswordFile::kFileName
                                                             : QStringLiteral("Registro_Chiamate.xls");
    const QByteArray before = what == QLatin1String("password") ? env.Bytes(file) : QByteArray("previous");
    if (what != QLatin1String("new export"))
        env.WriteBytes(file, before);
    if (what == QLatin1String("pdf"))
        CustomerOnTheCard();
    const QStringList filesBefore = QDir(env.Folder()).entryList(QDir::Files);

    {
        Fault noNewFile("TELVARNO_FAULT_NOCREATE", FolderOf(env));
        if (what == QLatin1String("pdf")) {
            Msg::Test::PresetAnswers({Msg::Button::No});
            Click(frmClienti(), QStringLiteral("cmdPDF"));
        } else if (what == QLatin1String("password")) {
            ChangePassword(QStringLiteral("girasolemarino"), QStringLiteral("primavera"));
        } else {
            Export(QStringLiteral("frmExpChiamate"), {Msg::Button::Yes, Msg::Button::No});
        }
    }

    // No file appeared in the folder, whatever happened.
    QCOMPARE(QDir(env.Folder()).entryList(QDir::Files), filesBefore);
    if (what == QLatin1String("export")) {
        QCOMPARE(Texts(), (QStringList{FoglioExcel::kDomandaEsporta, FoglioExcel::kDomandaApri}));
        const QByteArray bytes = env.Bytes(file);
        QVERIFY(bytes.startsWith("<html") && bytes.endsWith("</html>"));
        QVERIFY(bytes.contains("Chiamata 39"));
    } else if (what == QLatin1String("pdf")) {
        QCOMPARE(Texts(), QStringList{Reports::kMsgPdfCreato});
        QVERIFY(env.Bytes(file).startsWith("%PDF-"));
        QVERIFY(env.Bytes(file).size() > 16384);
    } else if (what == QLatin1String("new export")) {
        QCOMPARE(Texts(), (QStringList{FoglioExcel::kDomandaEsporta, FoglioExcel::kMsgErroreEsportazione}));
    } else {
        // A password file cut half-way would lock the user out: it is only ever replaced whole.
        QCOMPARE(Texts(), QStringList{kMsgErroreModifica});
        QCOMPARE(env.Bytes(file), before);
    }
}

void TestGuasti::rewriteInPlaceOnAFullDisk()
{
    // Rewritten in place, a failed export cannot keep the previous file, but it is still
    // reported as a failure, never as a success.
    TestEnv env(true);
    FillArchives();
    Export(QStringLiteral("frmExpChiamate"), {Msg::Button::Yes, Msg::Button::No});
    const qint64 size = env.Bytes(QStringLiteral("Registro_Chiamate.xls")).size();
    Msg::Test::ClearLog();
    {
        Fault noNewFile("TELVARNO_FAULT_NOCREATE", FolderOf(env));
        FileSizeLimit limit(size - 1);
        Export(QStringLiteral("frmExpChiamate"), {Msg::Button::Yes, Msg::Button::Yes});
    }
    QCOMPARE(Texts(), (QStringList{FoglioExcel::kDomandaEsporta, FoglioExcel::kMsgErroreEsportazione}));
    QVERIFY(TMisc::Test::Recorded().isEmpty());
    QVERIFY(QFileInfo::exists(env.File(QStringLiteral("Registro_Chiamate.xls"))));
}

// A sheet of several megabytes is written block after block while the next block is formed:
// a write that fails in the first block, half-way or in the last one is still reported as a
// failure, and the previous file stays as it was (rewritten in place it is cut short).
void TestGuasti::longExportOnAFullDisk_data()
{
    QTest::addColumn<qint64>("limit");   // bytes that fit; negative: that many short of the whole file
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("first block") << qint64(1024 * 1024 + 100) << false;
    QTest::newRow("half-way") << qint64(2 * 1024 * 1024) << false;
    QTest::newRow("one byte short") << qint64(-1) << false;
    QTest::newRow("rewritten in place, half-way") << qint64(2 * 1024 * 1024) << true;
}

void TestGuasti::longExportOnAFullDisk()
{
    QFETCH(qint64, limit);
    QFETCH(bool, inPlace);
    TestEnv env(true);
    const QString file = QStringLiteral("Registro_Chiamate.xls");
    const auto cell = [](int row, int column) {
        return QStringLiteral("Riga %1 colonna %2 ").arg(row).arg(column).repeated(3);
    };
    const auto exportSheet = [&](const QList<Msg::Button> &answers) {
        Msg::Test::PresetAnswers(answers);
        FoglioExcel::Esporta(nullptr, file, QStringLiteral("Registro Chiamate"), FoglioExcel::ColonneChiamate(), 3000, cell);
    };
    exportSheet({Msg::Button::Yes, Msg::Button::No});
    const qint64 size = env.Bytes(file).size();
    QVERIFY2(size > 4 * 1024 * 1024, qPrintable(QString::number(size)));
    const QByteArray before = "<html>the previous export</html>";
    env.WriteBytes(file, before);
    Msg::Test::ClearLog();
    {
        std::optional<Fault> noNewFile;
        if (inPlace)
            noNewFile.emplace("TELVARNO_FAULT_NOCREATE", FolderOf(env));
        FileSizeLimit lowered(limit < 0 ? Short(size, -limit) : limit);
        exportSheet({Msg::Button::Yes, Msg::Button::Yes});
    }
    QCOMPARE(Texts(), (QStringList{FoglioExcel::kDomandaEsporta, FoglioExcel::kMsgErroreEsportazione}));
    QVERIFY(TMisc::Test::Recorded().isEmpty());
    if (inPlace)
        QVERIFY(env.Bytes(file).size() < size);
    else
        QCOMPARE(env.Bytes(file), before);
    QCOMPARE(QDir(env.Folder()).entryList(QDir::Files), QStringList{file});
}

// A network folder whose server keeps no locks: the lock call fails as unsupported.
void TestGuasti::locksUnsupported_data()
{
    QTest::addColumn<QByteArray>("error");
    QTest::newRow("ENOLCK") << QByteArray("ENOLCK");
    QTest::newRow("EOPNOTSUPP") << QByteArray("EOPNOTSUPP");
    QTest::newRow("ENOSYS") << QByteArray("ENOSYS");
    QTest::newRow("EINVAL") << QByteArray("EINVAL");
}

void TestGuasti::locksUnsupported()
{
    QFETCH(QByteArray, error);
    TestEnv env(true);
    Archivio::Test::ResetLocks();
    const QString inserita = QStringLiteral("La scheda corrente \u00E8 stata inserita in archivio.");
    const QString salvata = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
    TfrmClienti *card = frmClienti();
    ShowActive(card);
    {
        Fault noLocks("TELVARNO_FAULT_LOCK", error);
        // A new card, then a change to it: both saved; the warning comes once, after the first.
        FillRequired(card, QStringLiteral("Rossi Mario"));
        Click(card, QStringLiteral("cmdSalva"));
        SetTextOf(card, QStringLiteral("txtNote"), QStringLiteral("richiamare"));
        Click(card, QStringLiteral("cmdSalva"));
        card->cmdNuovoClick();
        FillRequired(card, QStringLiteral("Bianchi Anna"));
        Click(card, QStringLiteral("cmdSalva"));
    }

    QCOMPARE(Texts(), (QStringList{inserita, kMsgSenzaBlocchi, salvata, inserita}));
    QCOMPARE(Msg::Test::Log().at(1).kind, Msg::Kind::Warning);
    const QByteArray file = env.Bytes(kFileClienti);
    QCOMPARE(file.size(), 2 * C::Size);
    const C first = C(C::View(file.constData()));
    QCOMPARE(first.Get(C::Cliente), QStringLiteral("Rossi Mario"));
    QCOMPARE(first.Get(C::Note), QStringLiteral("richiamare"));
    QCOMPARE(C(C::View(file.constData() + C::Size)).Get(C::Cliente), QStringLiteral("Bianchi Anna"));
    QVERIFY(Archivio::LocksRefused());
}

void TestGuasti::lockFailureIsAnArchiveFailure_data()
{
    QTest::addColumn<QByteArray>("error");
    QTest::newRow("EDEADLK") << QByteArray("EDEADLK");
    QTest::newRow("EIO") << QByteArray("EIO");
}

void TestGuasti::lockFailureIsAnArchiveFailure()
{
    // Any other failure of the lock call is no sign of a lockless folder: nothing is written.
    QFETCH(QByteArray, error);
    TestEnv env(true);
    Archivio::Test::ResetLocks();
    TfrmClienti *card = frmClienti();
    ShowActive(card);
    {
        Fault failing("TELVARNO_FAULT_LOCK", error);
        FillRequired(card, QStringLiteral("Rossi Mario"));
        Click(card, QStringLiteral("cmdSalva"));
    }
    QCOMPARE(Texts(), QStringList{kMsgArchivio});
    QCOMPARE(env.Bytes(kFileClienti).size(), 0);
    QVERIFY(!Archivio::LocksRefused());
}

QTEST_MAIN(TestGuasti)
#include "tst_guasti.moc"
