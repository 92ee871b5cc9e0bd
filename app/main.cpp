#include "app/Application.h"
#include "app/Password.h"
#include "archive/Impostazioni.h"
#include "archive/ServerStore.h"
#include "archive/Trasferimento.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QCoreApplication>

#include <clocale>
#include <cstdio>

namespace {

void Say(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
}

// The commands for the archives on a server, run without windows:
//   --prepara-server              creates (or checks) the archive tables on the server of Telvarno.ini
//   --copia-sul-server            copies the folder's two archives into the server's empty database
//   --copia-dal-server CARTELLA   writes the server's archives as Contatti.pro and Registro_Chiamate.pro
// The exit status is 0 when the command succeeded.
int RunCommand(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_MESSAGES, "C"); // as in main: library messages in English
    const QString command = QString::fromLocal8Bit(argv[1]);
    const Archivio::TImpostazioni settings = Archivio::Impostazioni();
    if (!settings.errore.isEmpty()) {
        Say(settings.errore);
        return 1;
    }
    if (!settings.server) {
        Say(QStringLiteral("In %1 la sezione [Archivio] non indica un server (Tipo=postgresql): gli archivi sono i file "
                           "della cartella del programma.").arg(Archivio::kFileImpostazioni));
        return 1;
    }
    int lastPercent = -1;
    const Archivio::Progresso progress = [&](qint64 done, qint64 total) {
        const int percent = total > 0 ? int(done * 100 / total) : 100;
        if (percent / 5 != lastPercent / 5) {
            lastPercent = percent;
            Say(QStringLiteral("  %1 di %2 schede (%3%)").arg(done).arg(total).arg(percent));
        }
        return true;
    };
    if (command == QLatin1String("--prepara-server")) {
        const QString problem = Archivio::VerificaServer(settings);
        Say(problem.isEmpty() ? QStringLiteral("Gli archivi sul server %1 sono pronti.").arg(settings.Server()) : problem);
        return problem.isEmpty() ? 0 : 1;
    }
    Archivio::TEsito esito;
    if (command == QLatin1String("--copia-sul-server")) {
        Say(QStringLiteral("Copia degli archivi della cartella sul server %1...").arg(settings.Server()));
        esito = Archivio::CopiaSulServer(settings, progress);
    } else if (command == QLatin1String("--copia-dal-server") && argc == 3) {
        Say(QStringLiteral("Copia degli archivi del server %1 nella cartella...").arg(settings.Server()));
        esito = Archivio::CopiaDalServer(settings, QString::fromLocal8Bit(argv[2]), progress);
    } else {
        Say(QStringLiteral("Comandi: --prepara-server, --copia-sul-server, --copia-dal-server CARTELLA"));
        return 2;
    }
    Say(esito.messaggio);
    return esito.riuscito ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 2 && argv[1][0] == '-' && argv[1][1] == '-')
        return RunCommand(argc, argv);
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    // The toolkit took the system's locale. The libraries' own messages (the PostgreSQL
    // client's above all) stay in English, the form in which the program recognises what
    // failed before it tells the user in Italian; the program's texts do not depend on it.
    std::setlocale(LC_MESSAGES, "C");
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
