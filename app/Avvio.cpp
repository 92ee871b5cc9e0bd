/*
 * Builds the launcher's layout at fixed coordinates inside a main window: a header band, two large
 * tiles and a footer band of icons. It then routes clicks, the keyboard and shortcuts to its
 * handlers. Both tile handlers first ask App::ArchiviUtilizzabili. Only when the archives can be
 * used do they show the matching card maximised and hide the launcher. That card's Chiusa signal,
 * connected in ConnectWindows, brings the launcher back. The exit icon and the window's close box
 * both end the program through App::Terminate.
 */
#include "app/Avvio.h"

#include "app/Application.h"
#include "ui/Guida.h"
#include "app/Info.h"
#include "ui/OpenURL.h"
#include "app/Splash.h"
#include "calls/Chiamate.h"
#include "customers/Clienti.h"
#include "ui/Dialogs.h"
#include "ui/Widgets.h"

#include <QKeySequence>
#include <QShortcut>


TfrmAvvio::TfrmAvvio()
    : TMainWindow(QStringLiteral("frmAvvio"), QStringLiteral(" Telvarno"))
{
    QWidget *c = Container();
    auto *shpTop = new TShape(QStringLiteral("shpTop"), Theme::kWhite, c, Theme::kBordoArea, 6);
    shpTop->setGeometry(10, 10, 975, 150);
    auto *icoTitolo01 = new TPicture(QStringLiteral("icoTitolo01"), QStringLiteral(":/ui/images/titolo.svg"), shpTop);
    icoTitolo01->setGeometry(247, 14, 480, 84);
    auto *imgSottotitolo = new TPicture(QStringLiteral("imgSottotitolo"), QStringLiteral(":/ui/images/sottotitolo.svg"), shpTop);
    imgSottotitolo->setGeometry(137, 104, 700, 32);
    auto *imgInfo = new TPicture(QStringLiteral("imgInfo"), QStringLiteral(":/ui/images/info.svg"), shpTop, true);
    imgInfo->setGeometry(14, 14, 40, 40);
    auto *imgGuida = new TPicture(QStringLiteral("imgGuida"), QStringLiteral(":/ui/images/guida.svg"), shpTop, true);
    imgGuida->setGeometry(921, 14, 40, 40);

    // Builds one tile with its object names numbered from n. For example, n=1 gives "01",
    // producing shpApp01, imgApp01 and btnApp01. The tiles sit at x 10 and 508, each 477 wide,
    // leaving a 21-pixel gap between them.
    auto tile = [c](int n, int x, const QString &picture, const QString &button) {
        const QString num = QStringLiteral("0%1").arg(n);
        auto *shp = new TShape(QStringLiteral("shpApp") + num, Theme::kWhite, c, Theme::kBordoArea, 10);
        shp->setGeometry(x, 175, 477, 400);
        auto *img = new TPicture(QStringLiteral("imgApp") + num, picture, shp, true);
        img->setGeometry(113, 24, 250, 250);
        auto *btn = new TPicture(QStringLiteral("btnApp") + num, button, shp, true);
        btn->setGeometry(88, 304, 300, 60);
        // Both the large picture and the button picture are returned, because both are wired to
        // the same click handler below.
        return std::pair{img, btn};
    };
    auto [imgApp01, btnApp01] = tile(1, 10, QStringLiteral(":/ui/images/app01.svg"), QStringLiteral(":/ui/images/btn_app01.svg"));
    auto [imgApp02, btnApp02] = tile(2, 508, QStringLiteral(":/ui/images/app02.svg"), QStringLiteral(":/ui/images/btn_app02.svg"));

    auto *shpBottom = new TShape(QStringLiteral("shpBottom"), Theme::kWhite, c, Theme::kBordoArea, 6);
    shpBottom->setGeometry(10, 590, 975, 92);
    auto *imgSito = new TPicture(QStringLiteral("imgSito"), QStringLiteral(":/ui/images/sito.svg"), shpBottom, true);
    imgSito->setGeometry(237, 22, 500, 48);
    auto *imgCopyright = new TPicture(QStringLiteral("imgCopyright"), QStringLiteral(":/ui/images/copyright.svg"), shpBottom, true);
    imgCopyright->setGeometry(14, 26, 40, 40);
    auto *imgEsci = new TPicture(QStringLiteral("imgEsci"), QStringLiteral(":/ui/images/esci.svg"), shpBottom, true);
    imgEsci->setGeometry(921, 26, 40, 40);

    // Each tile answers on its picture and on its button alike.
    connect(imgApp01, &TPicture::clicked, this, &TfrmAvvio::imgApp01Click);
    connect(btnApp01, &TPicture::clicked, this, &TfrmAvvio::imgApp01Click);
    connect(imgApp02, &TPicture::clicked, this, &TfrmAvvio::imgApp02Click);
    connect(btnApp02, &TPicture::clicked, this, &TfrmAvvio::imgApp02Click);
    connect(imgInfo, &TPicture::clicked, this, &TfrmAvvio::imgInfoClick);
    connect(imgGuida, &TPicture::clicked, this, &TfrmAvvio::imgGuidaClick);
    connect(imgCopyright, &TPicture::clicked, this, &TfrmAvvio::imgCopyrightClick);
    connect(imgSito, &TPicture::clicked, this, &TfrmAvvio::imgSitoClick);
    connect(imgEsci, &TPicture::clicked, this, &TfrmAvvio::imgEsciClick);

    // The keyboard: Tab and the arrow keys go round the two tiles and the four icons,
    // Enter or Space opens; Alt+A and Alt+R open the tiles from anywhere in the window.
    const QList<TPicture *> keys = {btnApp01, btnApp02, imgInfo, imgGuida, imgCopyright, imgEsci};
    // imgSito is left out of this list, so the site link is reached only with the mouse.
    for (TPicture *p : keys)
        p->SetKeyboardReachable();
    // The tab order wraps around. For example, at i=5, (5+1)%6 = 0, so Tab from the exit icon
    // returns to the first tile.
    for (int i = 0; i < keys.size(); ++i)
        QWidget::setTabOrder(keys.at(i), keys.at((i + 1) % keys.size()));
    btnApp01->setToolTip(QStringLiteral("Archivio Clienti (Alt+A)"));
    btnApp02->setToolTip(QStringLiteral("Registro Chiamate (Alt+R)"));
    imgInfo->setToolTip(QStringLiteral("Informazioni"));
    imgGuida->setToolTip(QStringLiteral("Guida (F1)"));
    imgCopyright->setToolTip(QStringLiteral("Crediti"));
    imgEsci->setToolTip(QStringLiteral("Esci"));
    // Each row pairs a key text with the handler it triggers, so adding a shortcut needs only one
    // more row.
    const struct {
        const char *keys;
        void (TfrmAvvio::*click)();
    } shortcuts[] = {
        {"Alt+A", &TfrmAvvio::imgApp01Click},
        {"Alt+R", &TfrmAvvio::imgApp02Click},
        {"F1", &TfrmAvvio::imgGuidaClick},
    };
    for (const auto &k : shortcuts) {
        // PortableText parses the key names in their fixed English form, whatever the system
        // language.
        auto *shortcut = new QShortcut(QKeySequence(QString::fromLatin1(k.keys), QKeySequence::PortableText), this);
        // Without this, holding the keys down would fire the handler again on every key repeat and
        // open the card repeatedly.
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, k.click);
    }
}

// The lookup relies on the name "btnApp01" that the tile lambda builds; renaming the tile's
// objects would make findChild return null here.
void TfrmAvvio::FormShow()
{
    // The first tile has the focus until the user moves it; it keeps it the next time.
    if (!focusWidget())
        findChild<TPicture *>(QStringLiteral("btnApp01"))->setFocus(Qt::OtherFocusReason);
}

void TfrmAvvio::imgApp01Click()
{
    // The card is not opened at all when the archives are unusable; the message has already been
    // shown by ArchiviUtilizzabili.
    if (!App::ArchiviUtilizzabili(this))
        return;
    frmClienti()->ShowMaximised();
    // Hidden rather than closed, because closing would reach FormClose and end the program.
    hide();
}

void TfrmAvvio::imgApp02Click()
{
    if (!App::ArchiviUtilizzabili(this))
        return;
    frmChiamate()->ShowMaximised();
    hide();
}

void TfrmAvvio::imgInfoClick()
{
    // The dialog is created for this use with the launcher as its owner.
    Dialogs::RunPerUse<TfrmInfo>(this);
}

void TfrmAvvio::imgCopyrightClick()
{
    Dialogs::RunPerUse<TfrmSplash>(this);
}

void TfrmAvvio::imgGuidaClick()
{
    OpenHelpTopic(this, HelpTopic::Panoramica);
}

void TfrmAvvio::imgSitoClick()
{
    TMisc::Open(kSitoWeb);
}

void TfrmAvvio::imgEsciClick()
{
    App::Terminate();
}

// The close box leads here, so closing the launcher ends the whole program, just as the exit icon
// does.
void TfrmAvvio::FormClose()
{
    App::Terminate();
}
