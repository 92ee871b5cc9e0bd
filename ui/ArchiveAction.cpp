#include "ui/ArchiveAction.h"

#include "archive/Archivio.h"
#include "ui/MessageBox.h"

void RunArchiveAction(QWidget *window, TArchivio &archive, const std::function<void()> &work)
{
    try {
        work();
        archive.Close();
    } catch (const std::exception &e) {
        archive.Close();
        Msg::Error(window, MessaggioArchivio(e));
    }
    // The first write of the run that went on without the lock: the user learns it once.
    if (Archivio::TakeLockWarning())
        Msg::Warning(window, kMsgSenzaBlocchi);
}

QString MessaggioArchivio(const std::exception &failure)
{
    if (const auto *server = dynamic_cast<const EArchivioServer *>(&failure))
        return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r") + server->Messaggio();
    return kMsgArchivio;
}
