/*
 * Serves a list grid's cells straight from an archive file. The filling calls (Clear, then ListAll
 * or AddRecord, then Publish) fix which record each row shows. The view's data calls go through
 * Cell and Record to ReadBlock, which loads the block of rows around the row asked for into one
 * buffer. Cells cuts a loaded record into per-column byte views through the RowCells function and
 * puts the running number in column 0. Typed texts live in a hash keyed by row and column and are
 * looked up before any record is read, while RowBytes serves exports and, unlike the display path,
 * retries after a failed read and throws.
 */
#include "lists/GridModel.h"
#include "ui/Theme.h"

#include "base/ShortText.h"

#include <QColor>
#include <cstring>

TGridModel::TGridModel(const QList<Column> &columns, const QString &fileName, int recordSize, RowCells rowCells,
                       QObject *parent)
    : QAbstractTableModel(parent), m_columns(columns), m_fileName(fileName), m_recordSize(recordSize),
      m_rowCells(std::move(rowCells))
{
}

int TGridModel::ColumnOf(const QString &name) const
{
    // Returns the first column whose name matches, or -1 when none does.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name == name)
            return i;
    return -1;
}

void TGridModel::Clear()
{
    beginResetModel();
    m_all = -1;
    m_records.clear();
    // clear keeps the capacity; shrink_to_fit gives back the memory that a large listing took,
    // four bytes a row.
    m_records.shrink_to_fit();
    m_typed.clear();
    m_published = 0;
    m_blockRows = m_blockRead = 0;
    m_unreadable = false;
    m_block.clear();
    // The next block read opens the archive anew, since m_open is false from here on.
    m_archive.Close();
    m_open = false;
    endResetModel();
}

void TGridModel::ListAll(int count)
{
    m_records.clear();
    // A negative count lists no rows. The row-by-row list is emptied because RecordOf ignores it
    // while m_all is set.
    m_all = qMax(0, count);
}

void TGridModel::AddRecord(int index)
{
    // Rows added here stay hidden from the view until Publish.
    m_records.push_back(index);
}

void TGridModel::Publish()
{
    const int rows = AddedRows();
    // When no row was added since the last Publish, nothing changes for the view and no reset is
    // sent.
    if (rows == m_published)
        return;
    beginResetModel();
    m_published = rows;
    // The held block is dropped along with the reset, so rows are read again as they are shown.
    m_blockRows = m_blockRead = 0;
    m_unreadable = false;
    endResetModel();
}

void TGridModel::Reread()
{
    // With m_blockRead at zero every row misses the held block, and clearing m_unreadable lets
    // display reads try the archive again.
    m_blockRows = m_blockRead = 0;
    m_unreadable = false;
    // The signal covers rows 0 to m_published - 1 and every column; with no rows there is nothing
    // to signal.
    if (m_published > 0)
        emit dataChanged(index(0, 0), index(m_published - 1, int(m_columns.size()) - 1), {Qt::DisplayRole, Qt::EditRole});
}

void TGridModel::ReadBlock(int row) const
{
    m_blockRows = m_blockRead = 0;
    m_unreadable = false;
    try {
        if (!m_open) {
            // The archive is opened on the first read after Clear or after a failure. A block
            // holds as many records as fit in the archive's scan size, and at least one: 4096
            // bytes of 100-byte records give 40 rows a block.
            m_archive.Open(m_fileName, m_recordSize);
            m_open = true;
            m_rowsPerBlock = qMax(1, m_archive.ScanBlockBytes() / m_recordSize);
        }
    } catch (const std::exception &) {
        // A failed open leaves m_open false, so the loop below reads nothing and the whole block
        // is zeroed.
        m_archive.Close();
        m_unreadable = true;
    }
    // Blocks are aligned to multiples of m_rowsPerBlock. With 40 rows a block, row 95 falls in
    // rows 80 to 119, cut short at the last published row.
    m_blockFirst = row - row % m_rowsPerBlock;
    m_blockRows = qMin(m_rowsPerBlock, m_published - m_blockFirst);
    m_block.resize(qsizetype(m_blockRows) * m_recordSize);
    try {
        // Rows whose records lie one after another are read in one go.
        while (m_open && m_blockRead < m_blockRows) {
            // Example: rows whose records are 10, 11, 12 and 20 make a run of three read from
            // record 10, then a run of one.
            const int first = RecordOf(m_blockFirst + m_blockRead);
            int run = 1;
            while (m_blockRead + run < m_blockRows && RecordOf(m_blockFirst + m_blockRead + run) == first + run)
                ++run;
            m_archive.Seek(first);
            const int read = m_archive.ReadRecords(m_block.data() + qsizetype(m_blockRead) * m_recordSize, run);
            m_blockRead += read;
            // A short read leaves the later rows without a record; m_blockRead already counts the
            // ones that were read.
            if (read != run)
                throw EArchivio(QStringLiteral("a listed record is missing"));
        }
    } catch (const std::exception &) {
        // What was read stays; the archive is opened again for the next block.
        m_archive.Close();
        m_open = false;
        m_unreadable = true;
    }
    // The rows not read hold no texts.
    const qsizetype read = qsizetype(m_blockRead) * m_recordSize;
    std::memset(m_block.data() + read, 0, std::size_t(m_block.size() - read));
}

const char *TGridModel::Record(int row, bool retry) const
{
    // A row is held only when it lies in the read part of the block, so rows past a failed read
    // count as missing.
    const auto held = [this, row] { return row >= m_blockFirst && row - m_blockFirst < m_blockRead; };
    if (!held()) {
        // After a failure, showing rows does not try again (a server out of reach would be
        // asked at every repaint): the next export or reread does.
        if (m_unreadable && !retry)
            return nullptr;
        // ReadBlock refills m_block, so a pointer returned here is valid only until the next block
        // is read.
        ReadBlock(row);
        if (!held())
            return nullptr;
    }
    return m_block.constData() + qsizetype(row - m_blockFirst) * m_recordSize;
}

void TGridModel::Cells(int row, const char *record, QList<QByteArrayView> &cells) const
{
    const int columns = int(m_columns.size());
    if (cells.size() != columns)
        cells.resize(columns);
    if (m_scratch.size() != columns)
        m_scratch.resize(columns);
    // The digits of row + 1 are written backwards from the end of m_number, so row 41 shows "42".
    // The view into m_number is valid until the next call.
    char *end = m_number + sizeof m_number;
    char *at = end;
    for (unsigned n = unsigned(row) + 1; n; n /= 10)
        *--at = char('0' + n % 10);
    cells[0] = QByteArrayView(at, end - at);
    // RowCells fills columns 1 onward from the record, writing into m_scratch where a text must be
    // built.
    m_rowCells(record, cells, m_scratch);
}

void TGridModel::RowBytes(int row, QList<QByteArrayView> &cells, QList<QByteArray> &typed) const
{
    const int columns = int(m_columns.size());
    if (typed.size() != columns)
        typed.resize(columns);
    // Rows outside the published range give empty views without reading and without throwing.
    if (row < 0 || row >= m_published) {
        cells.resize(columns);
        std::fill(cells.begin(), cells.end(), QByteArrayView());
        return;
    }
    // retry is true, so an export reads again even after a display read has failed.
    const char *record = Record(row, true);
    if (!record)
        throw EArchivio(QStringLiteral("the record of grid row %1 cannot be read").arg(row));
    Cells(row, record, cells);
    // Without typed texts, the record's views are the whole answer.
    if (m_typed.isEmpty())
        return;
    for (int c = 0; c < columns; ++c) {
        const auto found = m_typed.constFind(Key(row, c));
        if (found != m_typed.constEnd()) {
            // The typed text is encoded into typed[c] and the cell views it, so typed must live as
            // long as cells are in use.
            typed[c] = ShortText::ToWin1252(*found);
            cells[c] = typed[c];
        }
    }
}

QString TGridModel::Cell(int row, int column) const
{
    if (row < 0 || row >= m_published || column < 0 || column >= m_columns.size())
        return {};
    // A typed text is returned before the record is touched, so it shows even when the record
    // cannot be read.
    if (!m_typed.isEmpty()) {
        const auto typed = m_typed.constFind(Key(row, column));
        if (typed != m_typed.constEnd())
            return *typed;
    }
    // Display reads do not retry after a failure, so an unreadable row shows empty cells.
    const char *record = Record(row, false);
    if (!record)
        return {};
    // Each call cuts the whole row into the reused m_cells and decodes only the column that was
    // asked for.
    Cells(row, record, m_cells);
    return ShortText::FromWin1252(m_cells[column]);
}

int TGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_published;
}

int TGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return Cell(index.row(), index.column());
    if (role == Qt::BackgroundRole)
        return index.row() % 2 ? Theme::kAzzurrino : Theme::kWhite;
    return {};
}

bool TGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_columns[index.column()].editable)
        return false;
    // Key packs the row into the high 32 bits and the column into the low ones, so row 3, column 2
    // gives 3 << 32 | 2. Typing into a cell again replaces its text.
    m_typed.insert(Key(index.row(), index.column()), value.toString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section].header;
    // UserRole gives the column's name rather than its header text.
    if (role == Qt::UserRole)
        return m_columns[section].name;
    return {};
}

Qt::ItemFlags TGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only columns marked editable can be edited in the view, and setData refuses the others as
    // well.
    if (m_columns[index.column()].editable)
        f |= Qt::ItemIsEditable;
    return f;
}
