// Shows one window of the program and saves a picture of the screen, to look at a window
// as a user sees it. Run under a virtual display, e.g.:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/tools/screenshot frmClienti /tmp/clienti.png
// Windows are named by objectName (frmPassword, frmAvvio, frmClienti, frmChiamate ...).
#include "app/Application.h"
#include "ui/Forms.h"

#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "base/ProgramFolder.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 3) {
        qWarning("usage: screenshot <window objectName> <file.png>");
        return 2;
    }
    QTemporaryDir folder;   // a fresh program folder: no archive of the user's is touched
    ProgramFolder::Test::Set(folder.path());
    App::Initialise();
    App::CreateWindows();
    QWidget *window = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(argv[1]))
            window = w;
    if (!window) {
        qWarning("no window named %s", argv[1]);
        return 1;
    }
    if (auto *main = qobject_cast<TMainWindow *>(window))
        main->ShowMaximised();
    else
        window->show();
    const QString file = QString::fromLocal8Bit(argv[2]);
    QTimer::singleShot(700, &app, [&] {
        QApplication::primaryScreen()->grabWindow(0).save(file);
        app.quit();
    });
    const int rc = app.exec();
    App::DestroyWindows();
    return rc;
}
