#include "archive/Scan.h"

namespace {
constexpr int kBlockBytes = 256 * 1024;
} // namespace

TArchiveScan::TArchiveScan(const QString &fileName, int recordSize) : m_recordSize(recordSize)
{
    m_archive.Open(fileName, recordSize);
    m_count = m_archive.Count();
    const int perBlock = qMax(1, qMin(m_count, kBlockBytes / recordSize));
    m_block.resize(qsizetype(perBlock) * recordSize);
}

const char *TArchiveScan::Next()
{
    if (m_position == m_count)
        return nullptr;
    if (m_position == m_blockFirst + m_blockCount) {
        const int perBlock = int(m_block.size() / m_recordSize);
        m_blockFirst = m_position;
        m_blockCount = m_archive.ReadRecords(m_block.data(), qMin(perBlock, m_count - m_position));
        // The file is shorter now than when it was counted.
        if (m_blockCount == 0)
            throw EArchivio(QStringLiteral("read beyond the end of the archive"));
    }
    return m_block.constData() + qsizetype(m_position++ - m_blockFirst) * m_recordSize;
}
