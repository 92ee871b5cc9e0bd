#include "app/Application.h"
#include "app/Password.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    App::Initialise();
    App::CreateWindows();
    frmPassword()->show();
    const int rc = app.exec();
    App::DestroyWindows();
    return rc;
}
