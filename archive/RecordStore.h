#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <memory>

// A filter a scan may hand to the store: the records whose field `field` contains `folded`
// once its ASCII letters are folded to lower case (the searches' matching rule; `folded` is
// folded already). A store may hand more records than pass (the file store hands them all):
// whoever scans still applies its own test. It must never hand fewer.
struct TFieldFilter {
    int field;
    QString folded;
};

// The record store behind an archive: the records of one archive, of fixed size, at 0-based
// indexes that never change (records are never deleted). Two kinds: the folder's file
// (TFileStore, the default) and a table on a PostgreSQL server (TServerStore), chosen by the
// settings file (archive/Impostazioni.h). Every failure is an EArchivio.
class TRecordStore
{
public:
    virtual ~TRecordStore() = default;

    virtual int Count() = 0;
    // Reads up to `count` whole records from `index` into buffer; returns how many were read,
    // fewer only at the end. `versions`, when given, receives each record's row version (0
    // where the store keeps none).
    virtual int Read(int index, char *buffer, int count, int *versions) = 0;
    // Appends the record at the end as it is when the store writes (another workstation may
    // have appended since this one looked); returns the index it got. `version` receives the
    // new record's row version.
    virtual int Append(const char *record, int *version) = 0;
    // Appends count records (laid end to end) in one go after whatever the end holds then;
    // *first receives the index of the first. Returns how many went in: count, or fewer when a
    // write failed part-way (error says why; the file store keeps the whole records written,
    // the server none). Throws when nothing can start.
    virtual int AppendMany(const char *records, int count, QString *error, int *first) = 0;
    // Rewrites the record at index only if it is unchanged since it was read at row version
    // *version (0: not known), or else if check (when given), handed the record as it is in
    // the store now, agrees; false, with nothing written, if not. *version receives the row
    // version the record has afterwards (the other one, when false).
    virtual bool Rewrite(int index, const char *record, int *version,
                         const std::function<bool(const char *stored)> &check) = 0;

    // For scans. Reads up to `max` records among the indexes [from, upTo) that may pass the
    // filters, in index order, with their 1-based positions; returns how many, 0 at the end.
    virtual int ReadMatching(int from, int upTo, const QList<TFieldFilter> &filters, char *buffer, int *positions,
                             int max);

    // How many bytes of records a scan had best ask for at once: a server pays a round trip
    // per request, a file a system call.
    virtual int ScanBlockBytes() const { return 256 * 1024; }

    // The store of archive `fileName` of the program folder as the settings choose it.
    static std::unique_ptr<TRecordStore> Open(const QString &fileName, int recordSize);
};
