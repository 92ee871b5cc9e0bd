#pragma once
#include <QByteArray>
#include <QString>
#include <stdexcept>

// The archive-access failure: any failure of the store. Windows catch it in the guard
// of each user action and show the archive-access message (ui/ArchiveAction.h).
class EArchivio : public std::runtime_error
{
public:
    explicit EArchivio(const QString &what) : std::runtime_error(what.toStdString()) {}
};


// A file of fixed-length records in the program folder. Indexes are 0-based.
// Every action opens, works and closes; the file is shared for reading and writing with
// other instances of the program. Appends and rewrites hold an exclusive lock on one
// sentinel byte far past any real file size while they write, so that two instances
// appending at once both land, one after the other.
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

    template <typename R> void Read(R &record) { Read(record.Data()); }
    template <typename R> void Write(const R &record) { Write(record.Data()); }

private:
    void RequireOpen() const;
    qint64 Size() const;

    // Read-ahead for scans: a block of whole records read in one call, dropped on any write.
    QByteArray m_ahead;
    int m_aheadFirst = 0;
    int m_aheadCount = 0;

    int m_fd = -1;
    int m_recordSize = 0;
    int m_index = 0;
    mutable int m_lastCount = -1;   // the count last returned to the caller
    bool m_appending = false;   // the last Seek aimed at the end of the file
};
