#include "app/Application.h"
#include "app/Password.h"
#include "ui/MessageBox.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    App::Initialise();
    App::CreateWindows();
    // Archives on a server that cannot be reached, or a settings file that cannot be used:
    // said at once; the cards stay closed until the cause is mended.
    const QString problem = App::ProblemaArchivi();
    if (!problem.isEmpty())
        Msg::Error(nullptr, problem);
    frmPassword()->show();
    const int rc = app.exec();
    App::DestroyWindows();
    return rc;
}
