// Appends records to an archive, as one instance of the program saving new cards.
// Usage: archive_appender <folder> <worker-id> <count> [clienti]
// Record k of worker w carries the text "w:k" in every field of a call record (of a
// customer record in Contatti.pro with "clienti").
#include "archive/Archivio.h"
#include "archive/SchedaChiamata.h"
#include "archive/SchedaCliente.h"
#include "base/ProgramFolder.h"

#include <QCoreApplication>

namespace {
// Appends count records of R to file, one save each: record k holds "worker:k" in every field.
template <typename R>
void AppendEach(const QString &file, const QString &worker, int count)
{
    for (int k = 0; k < count; ++k) {
        R record;
        for (int f = 0; f < R::FieldCount; ++f)
            record.Set(typename R::Field(f), worker + u':' + QString::number(k));
        TArchivio archive;
        archive.Open(file, R::Size);
        archive.Seek(archive.Count());
        archive.Write(record);
        archive.Close();
    }
}
} // namespace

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
        if (customers)
            AppendEach<TSchedaCliente>(kFileClienti, worker, count);
        else
            AppendEach<TSchedaChiamata>(kFileChiamate, worker, count);
    } catch (const EArchivio &) {
        return 1;
    }
    return 0;
}
