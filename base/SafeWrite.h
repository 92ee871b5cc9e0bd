#pragma once
#include <QByteArray>
#include <QSaveFile>
#include <QString>

// Every whole-file write of the program (password file, exports, PDF, attached copies)
// goes through this one helper. The new content is written to a file beside the target and
// takes its place only once every byte has reached the disk: each write, the final flush and
// the sync are checked before the rename, so a full disk or a file-size limit leaves the
// previous file as it was and is reported as a failure, never as a success.
// (QSaveFile::commit alone does not report a failure of the last flush of its buffer.)
class TSafeWrite
{
public:
    enum Option {
        Atomic = 0,
        // Where the folder allows no new file but the file itself may be rewritten, the file
        // is rewritten in place. A failure then leaves it cut short, and is still reported.
        RewriteInPlace = 1,
        // A symbolic link at the target is refused instead of being written through.
        RefuseLinks = 2,
    };
    Q_DECLARE_FLAGS(Options, Option)

    explicit TSafeWrite(const QString &path, Options options = Atomic);
    ~TSafeWrite();
    TSafeWrite(const TSafeWrite &) = delete;
    TSafeWrite &operator=(const TSafeWrite &) = delete;

    // False when the file can be written neither aside nor (if allowed) in place.
    bool Open();
    // The device to write to, for writers that take a QIODevice; Commit checks it all.
    QIODevice &Device() { return m_file; }
    // Writes the bytes; false (and the commit will fail) when they were not all taken.
    bool Write(const QByteArray &bytes);
    // Flushes, syncs and puts the new file in place. False on any failure along the way,
    // including one of an earlier write; then the previous file is untouched (except after
    // a rewrite in place).
    bool Commit();
    // The file is being rewritten in place, not aside.
    bool InPlace() const { return m_inPlace; }

private:
    QSaveFile m_file;
    Options m_options;
    bool m_failed = false;
    bool m_inPlace = false;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TSafeWrite::Options)

namespace SafeWrite {

// The whole file at once: true when the new content is in place.
bool WriteFile(const QString &path, const QByteArray &bytes, TSafeWrite::Options options = TSafeWrite::Atomic);

enum class Copy { Done, SourceNotAFile, Failed };
// Copies the regular file source to target as a whole-file write. A source that is no
// regular file (a folder, a named pipe, a device) is refused before anything is read, so
// that a pipe without a writer never holds the program up.
Copy CopyFile(const QString &source, const QString &target, TSafeWrite::Options options = TSafeWrite::Atomic);

// Removes the temporaries that an interrupted write left beside fileName (its name followed
// by a dot and six letters or digits, as the writes aside name them). Returns how many.
int RemoveStaleTemporaries(const QString &fileName);

} // namespace SafeWrite
