#pragma once
#include "archive/RecordStore.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>

// The archive-access failure: any failure of the store. Windows catch it in the guard
// of each user action and show the archive-access message (ui/ArchiveAction.h).
class EArchivio : public std::runtime_error
{
public:
    explicit EArchivio(const QString &what) : std::runtime_error(what.toStdString()) {}
};

// A failure of the server store: besides the technical text, the Italian sentence that tells
// the user what failed (the server not reached, the access refused, the database or one of
// its tables or columns missing, the connection lost in the middle of an action).
class EArchivioServer : public EArchivio
{
public:
    explicit EArchivioServer(const QString &messaggio, const QString &dettaglio = QString())
        : EArchivio(dettaglio.isEmpty() ? messaggio : messaggio + QStringLiteral(" (") + dettaglio + QLatin1Char(')')),
          m_messaggio(messaggio)
    {
    }
    const QString &Messaggio() const { return m_messaggio; }

private:
    QString m_messaggio;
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

// An archive of fixed-length records, as the windows use it: a position in the record store
// that the settings choose (archive/RecordStore.h), the folder's file unless Telvarno.ini
// names a server. Indexes are 0-based. Every action opens, works and closes.
// With the folder's file (archive/FileStore.h), the file is shared for reading and writing
// with other instances of the program. Appends and rewrites hold an exclusive lock on one
// sentinel byte far past any real file size while they write, so that two instances
// appending at once both land, one after the other. Where the file system refuses locks
// as unsupported, the writes go on without them (the format never required them) and the
// windows tell the user once per run (Archivio::TakeLockWarning). A rewrite in place is
// journaled beside the file, so that one cut half-way is completed by the next instance.
// With a server, every write is one transaction and appends get their position there.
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


    // For scans: see TRecordStore::ScanBlockBytes and ReadMatching.
    int ScanBlockBytes() const;
    int ReadMatching(int from, int upTo, const QList<TFieldFilter> &filters, char *buffer, int *positions, int max);

private:
    void RequireOpen() const;

    std::unique_ptr<TRecordStore> m_store;
    QString m_fileName;
    // The row version of each record as this handle last read or wrote it, kept from one
    // opening to the next of the same archive (the stores that keep versions decide a
    // rewrite by it).
    QHash<int, int> m_versions;
    int m_recordSize = 0;
    int m_index = 0;
    mutable int m_lastCount = -1;   // the count last returned to the caller
    bool m_appending = false;   // the last Seek aimed at the end of the file
};
