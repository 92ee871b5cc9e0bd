// Appends records to an archive, as one instance of the program saving new cards.
// Usage: archive_appender <folder> <worker-id> <count> [clienti]
// Record k of worker w carries the text "w:k" in every field of a call record (of a
// customer record in Contatti.pro with "clienti").
#include "archive/Archivio.h"
#include "archive/SchedaChiamata.h"
#include "archive/SchedaCliente.h"
#include "base/ProgramFolder.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4 && argc != 5)
        return 2;
    ProgramFolder::Test::Set(QString::fromLocal8Bit(argv[1]));
    const QString worker = QString::fromLocal8Bit(argv[2]);
    const int count = QString::fromLocal8Bit(argv[3]).toInt();
    const bool customers = argc == 5 && QLatin1String(argv[4]) == QLatin1String("clienti");
    try {
        for (int k = 0; customers && k < count; ++k) {
            TSchedaCliente record;
            for (int f = 0; f < TSchedaCliente::FieldCount; ++f)
                record.Set(TSchedaCliente::Field(f), worker + u':' + QString::number(k));
            TArchivio archive;
            archive.Open(kFileClienti, TSchedaCliente::Size);
            archive.Seek(archive.Count());
            archive.Write(record);
            archive.Close();
        }
        for (int k = 0; !customers && k < count; ++k) {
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
