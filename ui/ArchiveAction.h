#pragma once
#include <QString>
#include <functional>

class QWidget;
class TArchivio;

// The guard of one card action on its archive: the work runs, the file is closed whatever
// happens, and any failure ends the action with the archive-access error box.
void RunArchiveAction(QWidget *window, TArchivio &archive, const std::function<void()> &work);

inline const QString kMsgArchivio = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
