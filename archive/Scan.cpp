#include "archive/Scan.h"

TArchiveScan::TArchiveScan(const QString &fileName, int recordSize, const QList<TFieldFilter> &filters)
    : m_recordSize(recordSize), m_filters(filters)
{
    m_archive.Open(fileName, recordSize);
    m_count = m_archive.Count();
    const int perBlock = qMax(1, qMin(m_count, m_archive.ScanBlockBytes() / recordSize));
    m_block.resize(qsizetype(perBlock) * recordSize);
    m_positions.resize(perBlock);
}

const char *TArchiveScan::Next()
{
    if (m_done)
        return nullptr;
    if (m_blockNext == m_blockCount) {
        const int perBlock = int(m_block.size() / m_recordSize);
        // The next block starts after the last record handed (0-based index = position).
        m_blockCount = m_archive.ReadMatching(m_position, m_count, m_filters, m_block.data(), m_positions.data(), perBlock);
        m_blockNext = 0;
        if (m_blockCount == 0) {
            // Without filters every counted record must come: the file is shorter now than
            // when it was counted.
            if (m_filters.isEmpty() && m_position < m_count)
                throw EArchivio(QStringLiteral("read beyond the end of the archive"));
            m_done = true;
            return nullptr;
        }
    }
    m_position = m_positions.at(m_blockNext);
    return m_block.constData() + qsizetype(m_blockNext++) * m_recordSize;
}
