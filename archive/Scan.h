#pragma once
#include "archive/Archivio.h"

// Reads a whole archive front to back in one action: opens it (creating it when missing),
// hands every record and its 1-based position to fn, and closes it, also on failure.
template <typename Record, typename Fn>
void ScanArchive(const QString &fileName, Fn &&fn)
{
    TArchivio archive;
    archive.Open(fileName, Record::Size);
    while (!archive.AtEnd()) {
        Record record;
        archive.Read(record);
        fn(record, archive.Position());
    }
    archive.Close();
}
