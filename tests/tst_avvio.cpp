// Start-up and the launcher: the window set, who is visible when, and how the cards come back.
#include "app/Application.h"
#include "app/Avvio.h"
#include "ui/OpenURL.h"
#include "app/Password.h"
#include "calls/Chiamate.h"
#include "customers/Clienti.h"
#include "support/TestEnv.h"
#include "ui/Dialogs.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLocale>
#include <QTest>

class TestAvvio : public QObject
{
    Q_OBJECT
private slots:
    void windowSetAndCaptions_data();
    void windowSetAndCaptions();
    void startShowsOnlyLogin();
    void windowIconFromTheArtwork();
    void tilesOpenTheCards_data();
    void tilesOpenTheCards();
    void launcherEndsTheProgram_data();
    void launcherEndsTheProgram();
    void smallIconsOpenDialogsAndSite();
    void decimalCommaWhateverTheLocale();
    void qtSpeaksItalian();
    void openTargets_data();
    void openTargets();
    void missingFontsMapToInstalledOnes_data();
    void missingFontsMapToInstalledOnes();
};

void TestAvvio::windowSetAndCaptions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("launcher") << "frmAvvio" << " Telvarno";
    QTest::newRow("change") << "frmCambiaPassword" << " Cambia password";
    QTest::newRow("customers") << "frmClienti" << " Telvarno - Archivio Clienti";
    QTest::newRow("calls") << "frmChiamate" << " Telvarno - Registro Chiamate";
    QTest::newRow("tax code") << "frmCodFisc" << " Controllo codice fiscale";
    QTest::newRow("call search") << "frmTrovaChiamate" << " Trova schede in registro chiamate";
    QTest::newRow("history") << "frmStoricoChiamate" << " Storico chiamate cliente";
}

void TestAvvio::windowSetAndCaptions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    TestEnv env(true);
    QWidget *found = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            found = w;
    QVERIFY(found);
    QCOMPARE(found->windowTitle(), caption);
    QVERIFY(frmPassword()->windowTitle().startsWith(QStringLiteral(" Telvarno - ")));
}

// Only the login window is shown; then every visible top-level widget is collected. The list must
// hold exactly that one name, so any other window left visible after start-up fails the case.
void TestAvvio::startShowsOnlyLogin()
{
    TestEnv env(true);
    env.InstallPasswordFile();
    frmPassword()->show();
    QStringList visible;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            visible << w->objectName();
    QCOMPARE(visible, QStringList{QStringLiteral("frmPassword")});
}

void TestAvvio::windowIconFromTheArtwork()
{
    // Every window carries the program's icon, drawn from its own SVG artwork, and names the
    // desktop entry that the run command installs.
    TestEnv env(true);
    // The icon is rendered at 64x64. The centre pixel (32,32) must be fully opaque and the corner
    // (0,0) fully transparent, so a blank image or a filled square fails.
    const QImage icon = QApplication::windowIcon().pixmap(64, 64).toImage();
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.size(), QSize(64, 64));
    QVERIFY(icon.pixelColor(32, 32).alpha() == 255);   // the disc fills the middle
    QVERIFY(icon.pixelColor(0, 0).alpha() == 0);       // transparent corners
    // Each of the four main windows must have a non-null icon of its own.
    for (QWidget *w : {static_cast<QWidget *>(frmAvvio()), static_cast<QWidget *>(frmClienti()),
                       static_cast<QWidget *>(frmChiamate()), static_cast<QWidget *>(frmPassword())})
        QVERIFY(!w->windowIcon().isNull());
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("telvarno"));
}

// Both the picture and the button of a tile are listed. Rows ending in 01 must open the customers
// card and rows ending in 02 the calls card.
void TestAvvio::tilesOpenTheCards_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("customers");
    QTest::newRow("imgApp01") << "imgApp01" << true;
    QTest::newRow("btnApp01") << "btnApp01" << true;
    QTest::newRow("imgApp02") << "imgApp02" << false;
    QTest::newRow("btnApp02") << "btnApp02" << false;
}

// A click at the centre of the tile must leave the card visible and maximized and the launcher
// hidden.
void TestAvvio::tilesOpenTheCards()
{
    QFETCH(QString, picture);
    QFETCH(bool, customers);
    TestEnv env(true);
    TfrmAvvio *launcher = frmAvvio();
    ShowActive(launcher);
    auto *tile = launcher->findChild<TPicture *>(picture);
    QVERIFY(tile);
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    QWidget *card = customers ? static_cast<QWidget *>(frmClienti()) : static_cast<QWidget *>(frmChiamate());
    QVERIFY(card->isVisible());
    QVERIFY(card->windowState() & Qt::WindowMaximized);
    QVERIFY(!launcher->isVisible());
    // Closing the card brings the launcher back and never ends the program.
    card->close();
    QVERIFY(!card->isVisible());
    QVERIFY(launcher->isVisible());
    // The card's close must not raise the terminate flag, or going back to the launcher would end
    // the program.
    QVERIFY(!App::TerminateRequested());
}

void TestAvvio::launcherEndsTheProgram_data()
{
    QTest::addColumn<bool>("byIcon");
    QTest::newRow("close box") << false;
    QTest::newRow("exit icon") << true;
}

// The flag is checked false before and true after, so it is the close box or the exit icon that
// raises it, not start-up.
void TestAvvio::launcherEndsTheProgram()
{
    QFETCH(bool, byIcon);
    TestEnv env(true);
    TfrmAvvio *launcher = frmAvvio();
    ShowActive(launcher);
    QVERIFY(!App::TerminateRequested());
    if (byIcon) {
        auto *icon = launcher->findChild<TPicture *>(QStringLiteral("imgEsci"));
        QTest::mouseClick(icon, Qt::LeftButton, {}, icon->rect().center());
    } else {
        launcher->close();
    }
    QVERIFY(App::TerminateRequested());
}

// The modal handler stands in for running each dialog. It records the dialog's object name, notes
// a wrong owner, and returns 0 as the dialog's result.
void TestAvvio::smallIconsOpenDialogsAndSite()
{
    TestEnv env(true);
    TfrmAvvio *launcher = frmAvvio();
    ShowActive(launcher);
    QStringList opened;
    Dialogs::Test::SetModalHandler([&](QDialog *d) {
        opened << d->objectName();
        // A per-use instance owned by the launcher, not the start-up one.
        if (d->parentWidget() != launcher)
            opened << QStringLiteral("wrong owner");
        return 0;
    });
    // Four icons are clicked but only three dialogs are expected. The site icon opens no dialog;
    // it records kSitoWeb in TMisc::Test::Recorded instead.
    for (const char *name : {"imgInfo", "imgCopyright", "imgGuida", "imgSito"}) {
        auto *icon = launcher->findChild<TPicture *>(QLatin1String(name));
        QTest::mouseClick(icon, Qt::LeftButton, {}, icon->rect().center());
    }
    QCOMPARE(opened, (QStringList{"frmInfo", "frmSplash", "frmGuida"}));
    QCOMPARE(TMisc::Test::Recorded(), QStringList{kSitoWeb});
    // The dialogs were destroyed when they closed.
    QVERIFY(launcher->findChildren<QDialog *>().isEmpty());
}

// The default locale is forced to US English before TestEnv is built. For 1.5 to print as "1,5",
// TestEnv's setup must replace that locale.
void TestAvvio::decimalCommaWhateverTheLocale()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TestEnv env(true);
    QCOMPARE(QLocale().toString(1.5), QStringLiteral("1,5"));
}

// Rows cover surrounding quotes being stripped, a path with blanks becoming a local-file URL,
// mailto forms, and an unquoted web address taken as it is. Blanks in the query need
// QUrl::TolerantMode on the expected side.
void TestAvvio::openTargets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QUrl>("url");
    QTest::newRow("quoted path with blanks") << "\"/home/user/Telvarno 2/Guida.pdf\""
                                             << QUrl::fromLocalFile("/home/user/Telvarno 2/Guida.pdf");
    QTest::newRow("quoted mailto") << "\"mailto:mario@rossi.it\"" << QUrl("mailto:mario@rossi.it");
    QTest::newRow("empty mailto") << "\"mailto:\"" << QUrl("mailto:");
    QTest::newRow("mailto with subject and body")
        << "\"mailto:info@telvarno.example?subject=Software Telvarno&body=Salve, desidererei\""
        << QUrl("mailto:info@telvarno.example?subject=Software Telvarno&body=Salve, desidererei", QUrl::TolerantMode);
    QTest::newRow("web") << "https://www.telvarno.example" << QUrl("https://www.telvarno.example");
}

// UrlFor is compared directly with the expected QUrl; no window or dialog is involved.
void TestAvvio::openTargets()
{
    QFETCH(QString, text);
    QFETCH(QUrl, url);
    QCOMPARE(TMisc::UrlFor(text), url);
}

// This passes only if a plain TestEnv has installed Italian translations for Qt's own strings in
// the QPlatformTheme context.
void TestAvvio::qtSpeaksItalian()
{
    TestEnv env;
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&S\u00EC"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
}

void TestAvvio::missingFontsMapToInstalledOnes_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("fixedPitch");
    QTest::newRow("Verdana") << "Verdana" << false;
    QTest::newRow("Tahoma") << "Tahoma" << false;
    QTest::newRow("Arial") << "Arial" << false;
    QTest::newRow("Courier New") << "Courier New" << true;
}

// QFontInfo reports the family the request actually resolved to. That family must be installed,
// and only the Courier New row must resolve to a fixed-pitch font.
void TestAvvio::missingFontsMapToInstalledOnes()
{
    QFETCH(QString, family);
    QFETCH(bool, fixedPitch);
    TestEnv env;
    const QFontInfo info{QFont(family, 12)};
    // On failure, the resolved family name is printed.
    QVERIFY2(QFontDatabase::families().contains(info.family()), qPrintable(info.family()));
    QCOMPARE(info.fixedPitch(), fixedPitch);
}

QTEST_MAIN(TestAvvio)
#include "tst_avvio.moc"
