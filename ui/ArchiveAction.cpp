#include "ui/ArchiveAction.h"

#include "archive/Archivio.h"
#include "ui/MessageBox.h"

void RunArchiveAction(QWidget *window, TArchivio &archive, const std::function<void()> &work)
{
    try {
        work();
        archive.Close();
    } catch (const std::exception &) {
        archive.Close();
        Msg::Error(window, kMsgArchivio);
    }
    // The first write of the run that went on without the lock: the user learns it once.
    if (Archivio::TakeLockWarning())
        Msg::Warning(window, kMsgSenzaBlocchi);
}
