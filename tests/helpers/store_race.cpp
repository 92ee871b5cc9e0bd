// One workstation of the race test (tst_server): appends and rewrites customer cards at once
// with seven others, on whatever store the folder's Telvarno.ini names.
// Usage: store_race <folder> <worker> <rounds>
// Each round appends one card named "W<worker>:<round>" and rewrites a random card as the
// card does (only over the record as it loaded it): the rewrite adds one to the number in
// Note; refused because another workstation saved the card meanwhile, it takes that version
// and adds one to it instead. At the end it prints "<appends> <rewrites> <refusals>".
#include "archive/Archivio.h"
#include "archive/SchedaCliente.h"
#include "base/ProgramFolder.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    ProgramFolder::Test::Set(QString::fromLocal8Bit(argv[1]));
    const QString worker = QString::fromLocal8Bit(argv[2]);
    const int rounds = QByteArray(argv[3]).toInt();
    QRandomGenerator random(worker.toUInt() * 7919u + 17u);
    int appends = 0, rewrites = 0, refusals = 0;
    try {
        for (int k = 0; k < rounds; ++k) {
            TArchivio archive;
            archive.Open(kFileClienti, TSchedaCliente::Size);
            TSchedaCliente fresh;
            fresh.Set(TSchedaCliente::Cliente, QStringLiteral("W%1:%2").arg(worker).arg(k));
            fresh.Set(TSchedaCliente::Note, QStringLiteral("0"));
            archive.Seek(archive.Count());
            archive.Write(fresh);
            ++appends;
            archive.Close();

            archive.Open(kFileClienti, TSchedaCliente::Size);
            // The few first cards, so that the workstations meet on them.
            const int position = 1 + int(random.bounded(8));
            TSchedaCliente loaded;
            archive.Seek(position - 1);
            archive.Read(loaded);
            archive.Close();
            TSchedaCliente expected = loaded;
            for (;;) {
                TSchedaCliente edited = expected;
                edited.Set(TSchedaCliente::Note, QString::number(expected.Get(TSchedaCliente::Note).toInt() + 1));
                edited.Set(TSchedaCliente::Occupazione, QStringLiteral("W") + worker);
                TSchedaCliente current;
                archive.Open(kFileClienti, TSchedaCliente::Size);
                archive.Seek(position - 1);
                const bool written = archive.WriteIfUnchanged(edited, expected, &current);
                archive.Close();
                if (written)
                    break;
                ++refusals;
                expected = current;
            }
            ++rewrites;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%d %d %d\n", appends, rewrites, refusals);
    return 0;
}
