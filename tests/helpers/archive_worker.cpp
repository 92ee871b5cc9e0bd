// One instance of the program writing customer cards without pause, for the fault test that
// kills such instances with SIGKILL (tst_archivio_kill).
// Usage: archive_worker <folder> <worker-id> append|rewrite
//   append   saves new cards one after the other; card k of worker w carries "A<w>:<k>" in
//            the name and in every other field; after each save returns, prints "A <k>".
//   rewrite  changes a random card as the card does (only over the record as it loaded it):
//            the name stays, every other field becomes "R<w>:<j>"; after each save, prints "R <j>".
// Each line is written with one call, so what the test reads was acknowledged before the kill.
#include "archive/Archivio.h"
#include "archive/SchedaCliente.h"
#include "base/ProgramFolder.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <unistd.h>

namespace {

void Say(const QByteArray &line)
{
    const QByteArray out = line + '\n';
    if (::write(STDOUT_FILENO, out.constData(), size_t(out.size())) != out.size())
        ::_exit(3);
}

// Every field but the name carries tag.
TSchedaCliente Tagged(TSchedaCliente record, const QString &tag)
{
    for (int f = 0; f < TSchedaCliente::FieldCount; ++f)
        if (f != TSchedaCliente::Cliente)
            record.Set(TSchedaCliente::Field(f), tag);
    return record;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    ProgramFolder::Test::Set(QString::fromLocal8Bit(argv[1]));
    const QString worker = QString::fromLocal8Bit(argv[2]);
    const bool append = qstrcmp(argv[3], "append") == 0;
    QRandomGenerator random(worker.toUInt() * 7919u + 1u);
    try {
        for (int k = 0;; ++k) {
            TArchivio archive;
            archive.Open(kFileClienti, TSchedaCliente::Size);
            if (append) {
                const QString tag = QStringLiteral("A%1:%2").arg(worker).arg(k);
                TSchedaCliente record;
                record.Set(TSchedaCliente::Cliente, tag);
                archive.Seek(archive.Count());
                archive.Write(Tagged(record, tag));
                archive.Close();
                Say("A " + QByteArray::number(k));
                continue;
            }
            const int count = archive.Count();
            if (count == 0)
                continue;
            const int index = int(random.bounded(count));
            TSchedaCliente loaded;
            archive.Seek(index);
            archive.Read(loaded);
            archive.Seek(index);
            const bool written =
                archive.WriteIfUnchanged(Tagged(loaded, QStringLiteral("R%1:%2").arg(worker).arg(k)), loaded);
            archive.Close();
            if (written)
                Say("R " + QByteArray::number(k));
        }
    } catch (const EArchivio &) {
        return 1;
    }
}
