#include "archive/Archivio.h"
#include "archive/FileStore.h"
#include "archive/Impostazioni.h"
#include "archive/ServerStore.h"

#include "base/ProgramFolder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif


namespace {

// The byte that writers lock: far past any real archive, so no data byte is ever locked
// and readers (and shares that do not know about locks) are never held up.
constexpr qint64 kLockOffset = qint64(1) << 62;

QString SystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

#ifdef Q_OS_WIN
HANDLE H(int fd) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd)); }

int OpenFile(const QString &path, bool create)
{
    HANDLE h = CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, create ? CREATE_NEW : OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD e = GetLastError();
        errno = (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND) ? ENOENT : (e == ERROR_FILE_EXISTS ? EEXIST : EACCES);
        return -1;
    }
    return static_cast<int>(reinterpret_cast<intptr_t>(h));
}
void CloseFile(int fd) { CloseHandle(H(fd)); }
qint64 FileSize(int fd)
{
    LARGE_INTEGER size;
    return GetFileSizeEx(H(fd), &size) ? size.QuadPart : -1;
}
qint64 ReadAt(int fd, char *buf, qint64 len, qint64 off)
{
    OVERLAPPED ov{};
    ov.Offset = DWORD(off);
    ov.OffsetHigh = DWORD(off >> 32);
    DWORD done = 0;
    return ReadFile(H(fd), buf, DWORD(len), &done, &ov) || GetLastError() == ERROR_HANDLE_EOF ? qint64(done) : -1;
}
qint64 WriteAt(int fd, const char *buf, qint64 len, qint64 off)
{
    OVERLAPPED ov{};
    ov.Offset = DWORD(off);
    ov.OffsetHigh = DWORD(off >> 32);
    DWORD done = 0;
    return WriteFile(H(fd), buf, DWORD(len), &done, &ov) ? qint64(done) : -1;
}
bool TruncateTo(int fd, qint64 size)
{
    LARGE_INTEGER at;
    at.QuadPart = size;
    return SetFilePointerEx(H(fd), at, nullptr, FILE_BEGIN) && SetEndOfFile(H(fd));
}
// 0, or an errno value telling why the lock was not taken.
int LockWriter(int fd, bool lock)
{
    OVERLAPPED ov{};
    ov.Offset = DWORD(kLockOffset);
    ov.OffsetHigh = DWORD(kLockOffset >> 32);
    if (lock ? LockFileEx(H(fd), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &ov) : UnlockFileEx(H(fd), 0, 1, 0, &ov))
        return 0;
    const DWORD e = GetLastError();
    return e == ERROR_NOT_SUPPORTED || e == ERROR_INVALID_FUNCTION ? EOPNOTSUPP : EACCES;
}
#else
int OpenFile(const QString &path, bool create)
{
    const QByteArray native = QFile::encodeName(path);
    return create ? ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666)
                  : ::open(native.constData(), O_RDWR | O_CLOEXEC);
}
void CloseFile(int fd) { ::close(fd); }
qint64 FileSize(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 ? qint64(st.st_size) : -1;
}
qint64 ReadAt(int fd, char *buf, qint64 len, qint64 off)
{
    qint64 done = 0;
    while (done < len) {
        const ssize_t n = ::pread(fd, buf + done, size_t(len - done), off_t(off + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += n;
    }
    return done;
}
qint64 WriteAt(int fd, const char *buf, qint64 len, qint64 off)
{
    qint64 done = 0;
    while (done < len) {
        const ssize_t n = ::pwrite(fd, buf + done, size_t(len - done), off_t(off + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return -1;
        done += n;
    }
    return done;
}
bool TruncateTo(int fd, qint64 size)
{
    int rc;
    do
        rc = ::ftruncate(fd, off_t(size));
    while (rc != 0 && errno == EINTR);
    return rc == 0;
}
int SetLock(int fd, int cmd, bool lock)
{
    struct flock fl {};
    fl.l_type = lock ? F_WRLCK : F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(kLockOffset);
    fl.l_len = 1;
    int rc;
    do
        rc = ::fcntl(fd, cmd, &fl);
    while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

// 0, or the errno value telling why the lock was not taken.
int LockWriter(int fd, bool lock)
{
#ifdef F_OFD_SETLKW
    // Open-file-description locks belong to this open file, not to the whole process;
    // a kernel that does not know them takes the process-wide lock instead.
    const int error = SetLock(fd, F_OFD_SETLKW, lock);
    if (error != EINVAL)
        return error;
#endif
    return SetLock(fd, F_SETLKW, lock);
}
#endif

// Lock calls that fail this way say that the file system keeps no locks at all (a network
// share without a lock manager, for one), not that another instance holds the lock.
bool LockUnsupported(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP || error == ENOSYS || error == EINVAL;
}

bool g_locksRefused = false;
bool g_lockWarningGiven = false;

// The rewrite journal: a record being rewritten in place is first written whole, with its
// position and a digest, to a file beside the archive ("<archive>.riscrittura"), and the
// file goes once the record is in place. A program killed or cut off by a power failure
// in the middle of the rewrite leaves part of the new record over the old one; the next
// instance that opens or writes the archive finds the journal and completes the record.
// A journal that is not whole is the trace of a rewrite that had not begun: it is dropped.
constexpr char kJournalMagic[4] = {'T', 'V', 'R', '1'};
constexpr int kJournalHeader = 4 + 8 + 4;

QString JournalOf(const QString &path)
{
    return path + QStringLiteral(".riscrittura");
}

QByteArray JournalBytes(qint64 index, const char *record, int size)
{
    QByteArray out(kJournalMagic, 4);
    const qint64 position = qToLittleEndian(index);
    const qint32 length = qToLittleEndian(qint32(size));
    out.append(reinterpret_cast<const char *>(&position), 8);
    out.append(reinterpret_cast<const char *>(&length), 4);
    out.append(record, size);
    out += QCryptographicHash::hash(out, QCryptographicHash::Md5);
    return out;
}

// The record and its index, when the journal is whole and for records of this size.
bool ReadJournal(const QByteArray &bytes, int size, qint64 *index, QByteArray *record)
{
    const int digest = QCryptographicHash::hashLength(QCryptographicHash::Md5);
    if (bytes.size() != kJournalHeader + size + digest || !bytes.startsWith(QByteArray(kJournalMagic, 4)))
        return false;
    const QByteArray body = bytes.left(kJournalHeader + size);
    if (QCryptographicHash::hash(body, QCryptographicHash::Md5) != bytes.right(digest))
        return false;
    qint64 position;
    qint32 length;
    std::memcpy(&position, body.constData() + 4, 8);
    std::memcpy(&length, body.constData() + 12, 4);
    if (qFromLittleEndian(length) != size)
        return false;
    *index = qFromLittleEndian(position);
    *record = body.mid(kJournalHeader);
    return true;
}

// The bytes written so far reach the disk, where the file system can tell.
bool SyncData(int fd)
{
#ifdef Q_OS_WIN
    return FlushFileBuffers(H(fd));
#else
    int rc;
    do
        rc = ::fdatasync(fd);
    while (rc != 0 && errno == EINTR);
    return rc == 0 || errno == EINVAL || errno == EROFS;
#endif
}

// Writes the journal whole; false when it cannot be (a folder that takes no new file):
// the rewrite then goes on without it, as it always did.
bool WriteJournal(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    bool ok = f.write(bytes) == bytes.size() && f.flush();
#ifndef Q_OS_WIN
    ok = ok && SyncData(f.handle());
#endif
    f.close();
    if (!ok)
        QFile::remove(path);
    return ok;
}

// Holds the writers' lock for one scope; where locks are unsupported, holds nothing.
class WriterLock
{
public:
    explicit WriterLock(int fd) : m_fd(fd)
    {
        const int error = LockWriter(m_fd, true);
        if (error == 0) {
            m_locked = true;
        } else if (LockUnsupported(error)) {
            g_locksRefused = true;
        } else {
            errno = error;
            throw EArchivio(QStringLiteral("lock: ") + SystemError());
        }
    }
    ~WriterLock()
    {
        if (m_locked)
            LockWriter(m_fd, false);
    }

private:
    int m_fd;
    bool m_locked = false;
};

} // namespace

TFileStore::~TFileStore()
{
    if (m_fd >= 0)
        CloseFile(m_fd);
}

TFileStore::TFileStore(const QString &fileName, int recordSize)
{
    const QString path = ProgramFolder::File(fileName);
    int fd = OpenFile(path, false);
    // Only a missing file is created; one that exists but cannot be opened is a failure.
    if (fd < 0 && errno == ENOENT) {
        fd = OpenFile(path, true);
        if (fd < 0 && errno == EEXIST)
            fd = OpenFile(path, false);
    }
    if (fd < 0)
        throw EArchivio(path + QStringLiteral(": ") + SystemError());
    m_fd = fd;
    m_path = path;
    m_recordSize = recordSize;
    // A rewrite that another instance left half done is completed before anyone reads it.
    if (QFileInfo::exists(JournalOf(path))) {
        try {
            WriterLock lock(m_fd);
            CompleteRewrite();
        } catch (const EArchivio &) {
            // Read-only media and the like: the next writer completes it.
        }
    }
}

void TFileStore::CompleteRewrite()
{
    const QString journal = JournalOf(m_path);
    QFile f(journal);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = f.read(kJournalHeader + m_recordSize + 64);
    f.close();
    qint64 index = -1;
    QByteArray record;
    if (ReadJournal(bytes, m_recordSize, &index, &record) && index >= 0 && (index + 1) * m_recordSize <= Size()) {
        if (WriteAt(m_fd, record.constData(), m_recordSize, index * m_recordSize) != m_recordSize)
            throw EArchivio(QStringLiteral("interrupted rewrite not completed: ") + SystemError());
        SyncData(m_fd);
    }
    QFile::remove(journal);
}

qint64 TFileStore::Size() const
{
    const qint64 size = FileSize(m_fd);
    if (size < 0)
        throw EArchivio(SystemError());
    return size;
}

int TFileStore::CountOf(qint64 size) const
{
    const qint64 count = size / m_recordSize;
    if (count > std::numeric_limits<int>::max())
        throw EArchivio(QStringLiteral("archive larger than any record number"));
    return int(count);
}

int TFileStore::Count()
{
    return CountOf(Size());
}

int TFileStore::Read(int index, char *buffer, int count, int *versions)
{
    if (versions)
        std::fill(versions, versions + count, 0);
    if (count == 1) {
        // One record, read on its own: a card step reads what it shows and no more (scans read
        // blocks). The caller's buffer is touched only by a whole record.
        m_one.resize(m_recordSize);
        if (ReadAt(m_fd, m_one.data(), m_recordSize, qint64(index) * m_recordSize) != m_recordSize)
            return 0;
        std::copy(m_one.constData(), m_one.constData() + m_recordSize, buffer);
        return 1;
    }
    const qint64 n = ReadAt(m_fd, buffer, qint64(count) * m_recordSize, qint64(index) * m_recordSize);
    if (n < 0)
        throw EArchivio(QStringLiteral("read failed: ") + SystemError());
    return int(n / m_recordSize);
}

int TFileStore::Append(const char *record, int *version)
{
    if (version)
        *version = 0;
    WriterLock lock(m_fd);
    CompleteRewrite();
    // The end as it is now, under the lock: another instance may have appended since this
    // one looked. A cut append only leaves a partial tail, which the next append overwrites.
    const int index = CountOf(Size());
    if (WriteAt(m_fd, record, m_recordSize, qint64(index) * m_recordSize) != m_recordSize)
        throw EArchivio(QStringLiteral("write failed: ") + SystemError());
    return index;
}

bool TFileStore::Rewrite(int index, const char *record, int *version, const std::function<bool(const char *)> &check)
{
    *version = 0;
    WriterLock lock(m_fd);
    CompleteRewrite();
    // A rewrite in place goes through the journal.
    if (check) {
        QByteArray onDisk(m_recordSize, '\0');
        if (ReadAt(m_fd, onDisk.data(), m_recordSize, qint64(index) * m_recordSize) != m_recordSize)
            throw EArchivio(QStringLiteral("record to rewrite not readable: ") + SystemError());
        if (!check(onDisk.constData()))
            return false;
    }
    const bool journaled = WriteJournal(JournalOf(m_path), JournalBytes(index, record, m_recordSize));
    const qint64 n = WriteAt(m_fd, record, m_recordSize, qint64(index) * m_recordSize);
    if (n != m_recordSize)
        throw EArchivio(QStringLiteral("write failed: ") + SystemError());
    if (journaled) {
        SyncData(m_fd);
        QFile::remove(JournalOf(m_path));
    }
    return true;
}

// The archive as the windows see it: a position in the store chosen by the settings.

TArchivio::~TArchivio()
{
    Close();
}

void TArchivio::Open(const QString &fileName, int recordSize)
{
    Close();
    if (fileName != m_fileName)
        m_versions.clear();
    m_store = TRecordStore::Open(fileName, recordSize);
    m_fileName = fileName;
    m_recordSize = recordSize;
    m_index = 0;
    m_lastCount = -1;
    m_appending = false;
}

void TArchivio::RequireOpen() const
{
    if (!m_store)
        throw EArchivio(QStringLiteral("archive not open"));
}

int TArchivio::Count() const
{
    RequireOpen();
    m_lastCount = m_store->Count();
    return m_lastCount;
}

void TArchivio::Seek(int index)
{
    // Seek(Count()) aims at the end: the count the caller saw may be outdated by now if
    // another instance appended in between, so the end is taken again when writing.
    const int seen = m_lastCount;
    const int count = Count();
    if (index < 0 || index > count)
        throw EArchivio(QStringLiteral("seek outside the archive"));
    m_index = index;
    m_appending = index == count || index == seen;
}

void TArchivio::Read(char *record)
{
    RequireOpen();
    int version = 0;
    if (m_store->Read(m_index, record, 1, &version) != 1)
        throw EArchivio(QStringLiteral("read beyond the end of the archive"));
    m_versions.insert(m_index, version);
    ++m_index;
    m_appending = false;
}

int TArchivio::ReadRecords(char *buffer, int count)
{
    RequireOpen();
    const int records = m_store->Read(m_index, buffer, count, nullptr);
    m_index += records;
    m_appending = false;
    return records;
}

void TArchivio::Write(const char *record)
{
    WriteChecked(record, {});
}

bool TArchivio::WriteChecked(const char *record, const std::function<bool(const char *)> &check)
{
    RequireOpen();
    int version = 0;
    if (m_appending) {
        m_index = m_store->Append(record, &version);
    } else {
        version = m_versions.value(m_index, 0);
        const bool written = m_store->Rewrite(m_index, record, &version, check);
        // Either way the version now known is the stored one: after a refusal the user may
        // choose to write over the other workstation's version, and only over that one.
        m_versions.insert(m_index, version);
        if (!written)
            return false;
    }
    m_versions.insert(m_index, version);
    ++m_index;
    m_appending = false;
    return true;
}

int TArchivio::ScanBlockBytes() const
{
    RequireOpen();
    return m_store->ScanBlockBytes();
}

int TArchivio::ReadMatching(int from, int upTo, const QList<TFieldFilter> &filters, char *buffer, int *positions,
                            int max)
{
    RequireOpen();
    return m_store->ReadMatching(from, upTo, filters, buffer, positions, max);
}

void TArchivio::Close()
{
    m_store.reset();
}

std::unique_ptr<TRecordStore> TRecordStore::Open(const QString &fileName, int recordSize)
{
    const Archivio::TImpostazioni settings = Archivio::Impostazioni();
    // A settings file that cannot be used stops every archive: the cards never open on the
    // folder's files when the office meant a server.
    if (!settings.errore.isEmpty())
        throw EArchivioServer(settings.errore);
    if (settings.server)
        return std::make_unique<TServerStore>(fileName, recordSize, settings);
    return std::make_unique<TFileStore>(fileName, recordSize);
}

int TRecordStore::ReadMatching(int from, int upTo, const QList<TFieldFilter> &, char *buffer, int *positions, int max)
{
    const int n = from >= upTo ? 0 : Read(from, buffer, qMin(max, upTo - from), nullptr);
    for (int i = 0; i < n; ++i)
        positions[i] = from + i + 1;
    return n;
}

int TFileStore::AppendMany(const char *records, int count, QString *error, int *firstIndex)
{
    if (count <= 0)
        return 0;
    WriterLock lock(m_fd);
    CompleteRewrite();
    // The end as it is now, under the lock: records another instance appended stay before ours.
    const int first = CountOf(Size());
    *firstIndex = first;
    if (qint64(first) + count > std::numeric_limits<int>::max())
        throw EArchivio(QStringLiteral("archive larger than any record number"));
    const qint64 start = qint64(first) * m_recordSize;
    // Blocks of about a megabyte: few calls, and a failure loses at most the block it hit.
    const int perBlock = qMax(1, (1 << 20) / m_recordSize);
    int written = 0;
    while (written < count) {
        const int n = qMin(perBlock, count - written);
        const qint64 bytes = qint64(n) * m_recordSize;
        const qint64 at = start + qint64(written) * m_recordSize;
        if (WriteAt(m_fd, records + qint64(written) * m_recordSize, bytes, at) != bytes) {
            const QString why = SystemError();
            // Whole records only: the records of this block that reached the file whole stay,
            // a partial one goes, so that the next append does not land after half a record.
            const qint64 size = FileSize(m_fd);
            const qint64 reached = qBound(at, size, at + bytes);
            written += int((reached - at) / m_recordSize);
            const qint64 keep = start + qint64(written) * m_recordSize;
            if (size > keep && !TruncateTo(m_fd, keep))
                throw EArchivio(QStringLiteral("partial record not removed: ") + SystemError());
            if (error)
                *error = why;
            return written;
        }
        written += n;
    }
    return written;
}

int TArchivio::Append(const char *records, int count, QString *error)
{
    RequireOpen();
    if (count <= 0)
        return 0;
    int first = 0;
    const int written = m_store->AppendMany(records, count, error, &first);
    m_index = first + written;
    m_appending = false;
    return written;
}

namespace Archivio {

bool LocksRefused()
{
    return g_locksRefused;
}

bool TakeLockWarning()
{
    if (!g_locksRefused || g_lockWarningGiven)
        return false;
    g_lockWarningGiven = true;
    return true;
}

void Test::ResetLocks()
{
    g_locksRefused = false;
    g_lockWarningGiven = false;
}

} // namespace Archivio
