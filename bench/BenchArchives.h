#pragma once
// Archives for the benchmarks, written straight to the program folder in one go: the
// benchmarks measure the reading windows, not the writer.
#include "base/ProgramFolder.h"

#include <QFile>
#include <QString>

// Writes count records of Record to file; fill(record, i) sets record i's fields (the
// buffer is the same for all, so what fill leaves alone carries over).
template <typename Record, typename Fill>
void WriteArchive(const QString &file, int count, Fill fill)
{
    QFile out(ProgramFolder::File(file));
    out.open(QIODevice::WriteOnly);
    Record r;
    for (int i = 0; i < count; ++i) {
        fill(r, i);
        out.write(r.Data(), Record::Size);
    }
}
