#pragma once
#include <QString>
#include <exception>
#include <functional>

class QWidget;
class TArchivio;

// The guard of one card action on its archive: the work runs, the file is closed whatever
// happens, and any failure ends the action with the archive-access error box. A write that
// had to go without the lock is told once per run (kMsgSenzaBlocchi).
void RunArchiveAction(QWidget *window, TArchivio &archive, const std::function<void()> &work);

inline const QString kMsgArchivio = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
// The text of the archive-access box for a failure: kMsgArchivio for the folder's files;
// for the server (or a settings file that cannot be used), the sentence that says what failed.
QString MessaggioArchivio(const std::exception &failure);
// Said once per run, after the first write that the folder's file system let through
// without the writers' lock (it keeps no locks).
inline const QString kMsgSenzaBlocchi = QStringLiteral(
    "Attenzione: la cartella dell'archivio non consente di bloccare i file durante il salvataggio.\n\r\n\r"
    "Le schede vengono salvate ugualmente, ma se due postazioni salvano nello stesso momento in questa "
    "cartella i loro salvataggi potrebbero sovrapporsi.");
