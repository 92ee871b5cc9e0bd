#pragma once
#include "archive/Archivio.h"
#include "archive/Record.h"

#include <QByteArray>
#include <optional>

// The one way the program reads a whole archive, front to back: every list, search, grid
// and export goes through it. It opens the archive (creating it when missing), takes the
// count once, reads blocks of whole records in one call each and hands every record in
// place, without copying it. Records appended by another instance after the start are not
// part of the scan; a partial tail is never handed. The archive closes with the scan, also
// on failure. Every failure is an EArchivio.
// Filters, when given, let the store leave out records that cannot pass (a server answers
// with the matching rows only); the scan may still hand records that do not pass, so whoever
// scans applies its own test all the same. Position() is the record's own position.
class TArchiveScan
{
public:
    TArchiveScan(const QString &fileName, int recordSize, const QList<TFieldFilter> &filters = {});

    // The records the scan hands in all, as counted at its start.
    int Count() const { return m_count; }
    // The 1-based position of the record handed last (0 before the first).
    int Position() const { return m_position; }
    // The bytes of the next record, valid until the next call; nullptr after the last.
    const char *Next();

private:
    TArchivio m_archive;
    int m_recordSize;
    int m_count;
    int m_position = 0;
    QByteArray m_block;
    QList<int> m_positions;   // the 1-based position of each record of the block
    QList<TFieldFilter> m_filters;
    int m_blockNext = 0;      // the block's record handed next
    int m_blockCount = 0;
    bool m_done = false;
};

// A scan of an archive of Record: while (auto record = scan.Next()) { record->Get(...) }.
template <typename Record>
class TScan : public TArchiveScan
{
public:
    using View = typename Record::View;

    explicit TScan(const QString &fileName, const QList<TFieldFilter> &filters = {})
        : TArchiveScan(fileName, Record::Size, filters)
    {
    }

    // The next record, seen in place until the next call; nothing after the last.
    std::optional<View> Next()
    {
        const char *bytes = TArchiveScan::Next();
        return bytes ? std::optional<View>(View(bytes)) : std::nullopt;
    }
};

// Hands every record of the archive and its 1-based position to fn(const Record::View &, int).
// With filters, records that cannot pass them may be left out (see TArchiveScan).
template <typename Record, typename Fn>
void ScanArchive(const QString &fileName, Fn &&fn, const QList<TFieldFilter> &filters = {})
{
    TScan<Record> scan(fileName, filters);
    while (const auto record = scan.Next())
        fn(*record, scan.Position());
}
