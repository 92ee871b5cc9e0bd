// Appends records to an archive, as one instance of the program saving new cards.
// Usage: archive_appender <folder> <worker-id> <count>
// Record k of worker w carries the text "w:k" in every field of a call record.
#include "archive/Archivio.h"
#include "archive/SchedaChiamata.h"
#include "base/ProgramFolder.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    ProgramFolder::Test::Set(QString::fromLocal8Bit(argv[1]));
    const QString worker = QString::fromLocal8Bit(argv[2]);
    const int count = QString::fromLocal8Bit(argv[3]).toInt();
    try {
        for (int k = 0; k < count; ++k) {
            TSchedaChiamata record;
            for (int f = 0; f < TSchedaChiamata::FieldCount; ++f)
                record.Set(TSchedaChiamata::Field(f), worker + u':' + QString::number(k));
            TArchivio archive;
            archive.Open(kFileChiamate, TSchedaChiamata::Size);
            archive.Seek(archive.Count());
            archive.Write(record);
            archive.Close();
        }
    } catch (const EArchivio &) {
        return 1;
    }
    return 0;
}
