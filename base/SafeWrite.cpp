#include "base/SafeWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#ifndef Q_OS_WIN
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifndef Q_OS_WIN
// The open file is the target itself, not a file aside: the direct-write fallback was taken.
bool IsTarget(int fd, const QString &path)
{
    struct stat open {}, named {};
    return fd >= 0 && ::fstat(fd, &open) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0
           && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// The data reached the disk, or the file system cannot tell: a sync that is not supported
// is no failure, one that reports a lost write is.
bool Synced(int fd)
{
    int rc;
    do
        rc = ::fsync(fd);
    while (rc != 0 && errno == EINTR);
    return rc == 0 || errno == EINVAL || errno == EROFS || errno == ENOTSUP;
}
#endif

} // namespace

TSafeWrite::TSafeWrite(const QString &path, Options options) : m_file(path), m_options(options)
{
    m_file.setDirectWriteFallback(options.testFlag(RewriteInPlace));
}

bool TSafeWrite::Open()
{
    const QFileInfo target(m_file.fileName());
    if (m_options.testFlag(RefuseLinks) && target.isSymLink())
        return false;
    if (!m_file.open(QIODevice::WriteOnly))
        return false;
#ifndef Q_OS_WIN
    m_inPlace = IsTarget(m_file.handle(), m_file.fileName());
#endif
    return true;
}

bool TSafeWrite::Write(const QByteArray &bytes)
{
    if (m_failed || !m_file.isOpen() || m_file.write(bytes) != bytes.size())
        m_failed = true;
    return !m_failed;
}

bool TSafeWrite::Commit()
{
    if (!m_file.isOpen())
        return false;
    // The last piece may still sit in the device's buffer: it must reach the file, and be
    // seen to reach it, before the file may replace the old one.
    bool ok = !m_failed && m_file.error() == QFileDevice::NoError && m_file.flush();
#ifndef Q_OS_WIN
    ok = ok && Synced(m_file.handle());
#endif
    if (!ok) {
        m_failed = true;
        if (m_inPlace)
            m_file.commit();   // only closes: the file itself must not be removed as a temporary
        else
            m_file.cancelWriting();   // the file aside is dropped when this object goes
        return false;
    }
    return m_file.commit();
}

TSafeWrite::~TSafeWrite()
{
    // Rewritten in place and never committed: closing keeps what was written, where the
    // file device would otherwise remove the file as if it were a temporary one.
    if (m_inPlace && m_file.isOpen())
        m_file.commit();
}

namespace SafeWrite {

bool WriteFile(const QString &path, const QByteArray &bytes, TSafeWrite::Options options)
{
    TSafeWrite file(path, options);
    return file.Open() && file.Write(bytes) && file.Commit();
}

Copy CopyFile(const QString &source, const QString &target, TSafeWrite::Options options)
{
    QFile in;
#ifndef Q_OS_WIN
    // Opened without waiting (a pipe would wait for a writer), then checked on the open
    // file itself, so nothing can be swapped in between the check and the read.
    const int fd = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QFileInfo(source).exists() && !QFileInfo(source).isFile() ? Copy::SourceNotAFile : Copy::Failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Copy::SourceNotAFile;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Copy::Failed;
    }
#else
    if (!QFileInfo(source).isFile())
        return QFileInfo(source).exists() ? Copy::SourceNotAFile : Copy::Failed;
    in.setFileName(source);
    if (!in.open(QIODevice::ReadOnly))
        return Copy::Failed;
#endif
    TSafeWrite out(target, options);
    if (!out.Open())
        return Copy::Failed;
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (!out.Write(chunk))
            return Copy::Failed;   // the partial copy is dropped
    }
    if (in.error() != QFileDevice::NoError)
        return Copy::Failed;
    return out.Commit() ? Copy::Done : Copy::Failed;
}

int RemoveStaleTemporaries(const QString &fileName)
{
    const QFileInfo info(fileName);
    QDir folder = info.dir();
    const QRegularExpression temporary(QStringLiteral("^") + QRegularExpression::escape(info.fileName())
                                       + QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    int removed = 0;
    const QStringList names = folder.entryList({info.fileName() + QStringLiteral(".??????")},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (!temporary.match(name).hasMatch() || QFileInfo(folder.filePath(name)).isSymLink())
            continue;
        if (folder.remove(name))
            ++removed;
    }
    return removed;
}

} // namespace SafeWrite
