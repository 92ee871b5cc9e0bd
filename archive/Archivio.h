#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <stdexcept>
#include <type_traits>

// The archive-access failure: any failure of the store. Windows catch it in the guard
// of each user action and show the archive-access message (ui/ArchiveAction.h).
class EArchivio : public std::runtime_error
{
public:
    explicit EArchivio(const QString &what) : std::runtime_error(what.toStdString()) {}
};


namespace Archivio {
// The file system refused the writers' lock as unsupported during this run.
bool LocksRefused();
// True once per run: the first time it is asked after a lock was refused.
bool TakeLockWarning();
namespace Test {
void ResetLocks();   // as at the start of a run
} // namespace Test
} // namespace Archivio

// A file of fixed-length records in the program folder. Indexes are 0-based.
// Every action opens, works and closes; the file is shared for reading and writing with
// other instances of the program. Appends and rewrites hold an exclusive lock on one
// sentinel byte far past any real file size while they write, so that two instances
// appending at once both land, one after the other. Where the file system refuses locks
// as unsupported, the writes go on without them (the format never required them) and the
// windows tell the user once per run (Archivio::TakeLockWarning). A rewrite in place is
// journaled beside the file, so that one cut half-way is completed by the next instance.
class TArchivio
{
public:
    TArchivio() = default;
    ~TArchivio();
    TArchivio(const TArchivio &) = delete;
    TArchivio &operator=(const TArchivio &) = delete;

    void Open(const QString &fileName, int recordSize);
    int Count() const;
    void Seek(int index);
    void Read(char *record);
    // Reads up to count whole records from the current position into buffer in one call;
    // returns how many were read, fewer only at the end of the file (a partial tail is never
    // read). Scans read this way; see archive/Scan.h.
    int ReadRecords(char *buffer, int count);
    void Write(const char *record);
    int Position() const { return m_index; }
    void Close();

    // Rewrites the record at the position only if check, handed the record as it is in the
    // file now (read under the writers' lock), agrees; false, with nothing written, if not.
    // An append is written without a check.
    bool WriteChecked(const char *record, const std::function<bool(const char *onDisk)> &check);

    // Appends count records (count x record size bytes, laid end to end) in one go under the
    // writers' lock, after whatever the end holds at that moment. Returns how many went in:
    // count, or fewer when a write failed part-way, in which case the file is cut back to
    // the last whole record written and error says why. Throws when nothing can start.
    int Append(const char *records, int count, QString *error = nullptr);

    template <typename R> void Read(R &record) { Read(record.Data()); }
    // Typed writes store each field followed by zeros, whatever the buffer held after its text.
    template <typename R> void Write(const R &record)
    {
        const R clean = R::Clean(record);
        Write(clean.Data());
    }
    // The rewrite of a record that a card loaded as `loaded`: written only if the record in
    // the file still holds the same texts; otherwise nothing is written and `current`
    // receives the record as another instance left it.
    template <typename R>
    bool WriteIfUnchanged(const R &record, const R &loaded, std::type_identity_t<R> *current = nullptr)
    {
        const R clean = R::Clean(record);
        return WriteChecked(clean.Data(), [&](const char *onDisk) {
            const R now{typename R::View(onDisk)};
            if (now.SameTexts(loaded))
                return true;
            if (current)
                *current = now;
            return false;
        });
    }


private:
    void RequireOpen() const;
    qint64 Size() const;
    // The number of whole records in a file of `size` bytes; a count no index can hold is a failure.
    int CountOf(qint64 size) const;
    // Under the writers' lock: completes a rewrite that an instance left half done (its journal).
    void CompleteRewrite();

    QByteArray m_one;   // the record Read reads, whole or not at all

    int m_fd = -1;
    QString m_path;
    int m_recordSize = 0;
    int m_index = 0;
    mutable int m_lastCount = -1;   // the count last returned to the caller
    bool m_appending = false;   // the last Seek aimed at the end of the file
};
