// The access password: the scrambler, the password file, and the login and change windows
// driven on their real widgets.
#include "app/Application.h"
#include "app/Avvio.h"
#include "app/CambiaPassword.h"
#include "app/Crypt.h"
#include "app/Password.h"
#include "app/PasswordFile.h"
#include "support/TestEnv.h"
#include "ui/MessageBox.h"

#include <QDir>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows that the
// slot of the same name without the suffix reads through QFETCH.
class TestPassword : public QObject
{
    Q_OBJECT
private slots:
    void encode_data();
    void encode();
    void decodeAcceptsSmallDigitsAndIgnoresOddTail();
    void decodeRejectsNonHex();
    void login_data();
    void login();
    void blankFieldKeepsOkDisabled();
    void unreadablePasswordFile();
    void changePassword_data();
    void changePassword();
    void changeRefusesCharactersAbove255();
    void changeReadFailureKeepsWindow();
    void writeKeepsTheRestOfTheFile();
    void enterInChangeWindowMovesAlong();
    void closingChangeWindowReturnsToLogin();
};

// Each row pairs a plain text with its expected capital hex. The accented row leaves the hex
// empty, so that row checks only the length, the digit set and the round trip, and not one exact
// encoding.
void TestPassword::encode_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("hex");
    // Worked by hand from the key schedule: key 53917 (0xD29D), out = c ^ (key >> 8).
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("A") << QStringLiteral("A") << QStringLiteral("93");
    QTest::newRow("initial password") << QStringLiteral("GIRASOLEMARINO") << QStringLiteral("9544E0D8CAA174D98E88ABFF07B7");
    QTest::newRow("accented") << QStringLiteral("CAFF\u00C8") << QString();
}

void TestPassword::encode()
{
    QFETCH(QString, plain);
    QFETCH(QString, hex);
    const QString encoded = Crypt::Encode(plain);
    // The exact comparison runs only when a hex is given, or for the empty row, where both sides
    // are empty. The "CAFFÈ" row skips it.
    if (!hex.isEmpty() || plain.isEmpty())
        QCOMPARE(encoded, hex);
    // Each character becomes exactly two hex digits, so "A" gives 2 digits and the 14-letter
    // password gives 28.
    QCOMPARE(encoded.size(), 2 * plain.size());
    // Only capital hex digits may appear. The anchored pattern also accepts the empty result of
    // the empty row.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]*$")).match(encoded).hasMatch());
    // Decoding must give back the exact text, including È, whose code (200) still fits in one
    // byte.
    QCOMPARE(Crypt::Decode(encoded), plain);
}

// Decode takes lowercase digits as well. A lone trailing digit is dropped, so "93F" reads as the
// single pair "93" and decodes to "A".
void TestPassword::decodeAcceptsSmallDigitsAndIgnoresOddTail()
{
    QCOMPARE(Crypt::Decode(QStringLiteral("959fa589c0aad881e7fe06818947")), QStringLiteral("GIRASOLEMARINO"));
    QCOMPARE(Crypt::Decode(QStringLiteral("93F")), QStringLiteral("A"));
}

// A pair that is not hex must raise std::invalid_argument instead of producing a character.
void TestPassword::decodeRejectsNonHex()
{
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Crypt::Decode(QStringLiteral("9Z")));
}

// The rows show that the check ignores case and blanks around the word, but not a blank inside it.
void TestPassword::login_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("as delivered") << QStringLiteral("girasolemarino") << true;
    QTest::newRow("other case, blanks after") << QStringLiteral("GirasoleMarino  ") << true;
    QTest::newRow("blanks before") << QStringLiteral("   GIRASOLEMARINO") << true;
    QTest::newRow("wrong") << QStringLiteral("girasole") << false;
    QTest::newRow("inner blank") << QStringLiteral("girasole marino") << false;
}

void TestPassword::login()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    TestEnv env(true);
    // The password file is put in place before the login window is built, so the window reads the
    // installed value.
    env.InstallPasswordFile();
    TfrmPassword *login = frmPassword();
    ShowActive(login);
    // The field must already have focus once the window is active, so the typed keys and Return
    // reach it directly.
    QVERIFY(login->txtPassword->hasFocus());
    QTest::keyClicks(login->txtPassword, typed);
    // Return in the field acts as OK, so no button is clicked on this path.
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
    if (accepted) {
        // Success shows no message at all, opens the launcher and hides the login window.
        QVERIFY(Msg::Test::Log().isEmpty());
        QVERIFY(frmAvvio()->isVisible());
        QVERIFY(!login->isVisible());
    } else {
        // Failure shows the wrong-password text as a plain message, keeps the window, empties the
        // field and gives it focus again for the next try.
        QCOMPARE(LastMessage(), kMsgPasswordErrata);
        QCOMPARE(Msg::Test::Log().last().kind, Msg::Kind::Plain);
        QVERIFY(login->isVisible());
        QVERIFY(!frmAvvio()->isVisible());
        QCOMPARE(login->txtPassword->text(), QString());
        QVERIFY(login->txtPassword->hasFocus());
    }
}

// A field holding only blanks keeps OK disabled, and Return then does nothing: no message and no
// launcher. One real character is enough to enable OK.
void TestPassword::blankFieldKeepsOkDisabled()
{
    TestEnv env(true);
    env.InstallPasswordFile();
    TfrmPassword *login = frmPassword();
    ShowActive(login);
    QVERIFY(!login->cmdOK->isEnabled());
    QTest::keyClicks(login->txtPassword, QStringLiteral("   "));
    QVERIFY(!login->cmdOK->isEnabled());
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
    QVERIFY(Msg::Test::Log().isEmpty());
    QVERIFY(!frmAvvio()->isVisible());
    QTest::keyClicks(login->txtPassword, QStringLiteral("x"));
    QVERIFY(login->cmdOK->isEnabled());
}

void TestPassword::unreadablePasswordFile()
{
    TestEnv env(true);
    // "ZZ" is not hex, so decoding the stored value fails. Login must report a read error, not a
    // wrong password, and stay open.
    env.WriteBytes(PasswordFile::kFileName, "[Accesso]\r\nValore=ZZ\r\n");
    TfrmPassword *login = frmPassword();
    ShowActive(login);
    QTest::keyClicks(login->txtPassword, QStringLiteral("x"));
    login->cmdOK->click();
    QCOMPARE(LastMessage(), kMsgErroreLettura);
    QVERIFY(login->isVisible());
}

void TestPassword::changePassword_data()
{
    // Columns: the old password, the new one, the confirmation, the expected message, and the name
    // of the field that is cleared and focused after a failure. An empty focus name marks the row
    // that succeeds.
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // The old password matches whatever its case, and the blanks around " nuova " are trimmed
    // before it is compared with "nuova".
    QTest::newRow("changed") << "GirasoleMarino" << " nuova " << "nuova" << kMsgPasswordCambiata << "";
    QTest::newRow("old wrong") << "girasole" << "nuova" << "nuova" << kMsgVecchiaErrata << "txtPasswordOld";
    // The confirmation must match the new password in case as well: "abc" against "ABC" is
    // refused.
    QTest::newRow("not confirmed, case differs") << "girasolemarino" << "abc" << "ABC" << kMsgNonConfermata << "txtPasswordNew";
}

void TestPassword::changePassword()
{
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TestEnv env(true);
    env.InstallPasswordFile();
    // The file's bytes are kept so that the failing rows can prove the file was not touched.
    const QByteArray before = env.Bytes(PasswordFile::kFileName);
    TfrmPassword *login = frmPassword();
    ShowActive(login);
    // This button hides the login window and shows the change window in its place.
    login->findChild<QPushButton *>(QStringLiteral("btnCambiaPassword"))->click();
    TfrmCambiaPassword *change = frmCambiaPassword();
    QVERIFY(change->isVisible());
    QVERIFY(!login->isVisible());
    ShowActive(change);
    QTest::keyClicks(change->txtPasswordOld, oldPassword);
    QTest::keyClicks(change->txtPasswordNew, newPassword);
    // OK stays disabled until all three fields hold text. Filling the old and new fields alone is
    // not enough.
    QVERIFY(!change->cmdOK->isEnabled());
    QTest::keyClicks(change->txtConferma, confirm);
    QVERIFY(change->cmdOK->isEnabled());
    change->cmdOK->click();
    QCOMPARE(LastMessage(), message);
    if (focus.isEmpty()) {
        // Written in capitals, trimmed, as exactly two hex digits per character.
        QCOMPARE(PasswordFile::ReadValue(), Crypt::Encode(QStringLiteral("NUOVA")));
        QVERIFY(!change->isVisible());
        QVERIFY(login->isVisible());
        QCOMPARE(login->txtPassword->text(), QString());
        // The new password now opens the launcher, the old one no more.
        QTest::keyClicks(login->txtPassword, QStringLiteral("Nuova"));
        login->cmdOK->click();
        QVERIFY(frmAvvio()->isVisible());
    } else {
        // On failure the file stays byte for byte the same, the window stays open, and only the
        // field named in the row is cleared and focused.
        QCOMPARE(env.Bytes(PasswordFile::kFileName), before);
        QVERIFY(change->isVisible());
        QCOMPARE(change->findChild<QLineEdit *>(focus)->text(), QString());
        QVERIFY(change->findChild<QLineEdit *>(focus)->hasFocus());
    }
}

void TestPassword::changeRefusesCharactersAbove255()
{
    TestEnv env(true);
    env.InstallPasswordFile();
    const QByteArray before = env.Bytes(PasswordFile::kFileName);
    TfrmCambiaPassword *change = frmCambiaPassword();
    ShowActive(change);
    change->txtPasswordOld->setText(QStringLiteral("girasolemarino"));
    // "è" fits in one byte but the euro sign does not. The change is refused with its own message,
    // and the file is left as it was.
    change->txtPasswordNew->setText(QStringLiteral("caff\u00E8\u20AC"));
    change->txtConferma->setText(QStringLiteral("caff\u00E8\u20AC"));
    change->cmdOK->click();
    QCOMPARE(LastMessage(), kMsgCaratteriNonAmmessi);
    QCOMPARE(env.Bytes(PasswordFile::kFileName), before);
    QVERIFY(change->isVisible());
}

void TestPassword::changeReadFailureKeepsWindow()
{
    TestEnv env(true);
    // A folder where the password file should be cannot be read (root ignores permissions).
    QVERIFY(QDir(env.Folder()).mkdir(PasswordFile::kFileName));
    TfrmCambiaPassword *change = frmCambiaPassword();
    ShowActive(change);
    change->txtPasswordOld->setText(QStringLiteral("girasolemarino"));
    change->txtPasswordNew->setText(QStringLiteral("nuova"));
    change->txtConferma->setText(QStringLiteral("nuova"));
    // Reading the folder fails, so the change is reported as failed, the window stays open and the
    // folder is left in place.
    change->cmdOK->click();
    QCOMPARE(LastMessage(), kMsgErroreModifica);
    QVERIFY(change->isVisible());
    QVERIFY(QFileInfo(env.File(PasswordFile::kFileName)).isDir());
}

void TestPassword::writeKeepsTheRestOfTheFile()
{
    // The change replaces only Valore under [Accesso]. The comment line, the Valore=1 of the other
    // section, the Extra key and the CRLF line ends all come through unchanged.
    TestEnv env;
    env.WriteBytes(PasswordFile::kFileName, "; intestazione\r\n[Altro]\r\nValore=1\r\n[Accesso]\r\nValore=AA\r\nExtra=2\r\n");
    PasswordFile::WriteValue(QStringLiteral("93"));
    QCOMPARE(env.Bytes(PasswordFile::kFileName),
             QByteArray("; intestazione\r\n[Altro]\r\nValore=1\r\n[Accesso]\r\nValore=93\r\nExtra=2\r\n"));
    QCOMPARE(QDir(env.Folder()).entryList(QDir::Files), QStringList{PasswordFile::kFileName});   // no temporary left

    // A missing file reads as an empty value and is created by a write.
    QFile::remove(env.File(PasswordFile::kFileName));
    QCOMPARE(PasswordFile::ReadValue(), QString());
    PasswordFile::WriteValue(QStringLiteral("93"));
    // A file created from nothing holds just the section and the key, with CRLF endings.
    QCOMPARE(env.Bytes(PasswordFile::kFileName), QByteArray("[Accesso]\r\nValore=93\r\n"));
}

// Return walks the focus from the old field to the new one, then to the confirmation, and then
// back to the old field, without pressing OK.
void TestPassword::enterInChangeWindowMovesAlong()
{
    TestEnv env(true);
    env.InstallPasswordFile();
    TfrmCambiaPassword *change = frmCambiaPassword();
    ShowActive(change);
    QVERIFY(change->txtPasswordOld->hasFocus());
    QTest::keyClicks(change->txtPasswordOld, QStringLiteral("girasolemarino"));
    QTest::keyClick(change->txtPasswordOld, Qt::Key_Return);
    QVERIFY(change->txtPasswordNew->hasFocus());
    QTest::keyClicks(change->txtPasswordNew, QStringLiteral("x"));
    QTest::keyClick(change->txtPasswordNew, Qt::Key_Return);
    QVERIFY(change->txtConferma->hasFocus());
    QTest::keyClicks(change->txtConferma, QStringLiteral("x"));
    QTest::keyClick(change->txtConferma, Qt::Key_Return);
    QVERIFY(change->txtPasswordOld->hasFocus());
    QVERIFY(Msg::Test::Log().isEmpty());   // Enter never presses OK here
    QVERIFY(change->isVisible());
}

// No password file is installed, so leaving through cmdEsci needs no file. It must bring back the
// login window with the typed "abc" gone and OK disabled again.
void TestPassword::closingChangeWindowReturnsToLogin()
{
    TestEnv env(true);
    TfrmPassword *login = frmPassword();
    ShowActive(login);
    QTest::keyClicks(login->txtPassword, QStringLiteral("abc"));
    login->findChild<QPushButton *>(QStringLiteral("btnCambiaPassword"))->click();
    TfrmCambiaPassword *change = frmCambiaPassword();
    change->findChild<QPushButton *>(QStringLiteral("cmdEsci"))->click();
    QVERIFY(!change->isVisible());
    QVERIFY(login->isVisible());
    QCOMPARE(login->txtPassword->text(), QString());
    QVERIFY(!login->cmdOK->isEnabled());
}

QTEST_MAIN(TestPassword)
#include "tst_password.moc"
