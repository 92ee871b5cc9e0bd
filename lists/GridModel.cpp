#include "lists/GridModel.h"
#include "ui/Theme.h"

#include "base/ShortText.h"

#include <QColor>

namespace {
constexpr qsizetype kBuffer = 4 << 20;
constexpr int kOffsetBits = 40;
} // namespace

TGridModel::TGridModel(const QList<Column> &columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(columns)
{
}

int TGridModel::ColumnOf(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name == name)
            return i;
    return -1;
}

void TGridModel::Clear()
{
    beginResetModel();
    m_buffers.clear();
    m_rowStart.clear();
    m_rowStart.shrink_to_fit();
    m_typed.clear();
    m_published = 0;
    endResetModel();
}

void TGridModel::Reserve(int rows)
{
    m_rowStart.reserve(m_rowStart.size() + std::size_t(qMax(0, rows)));
}

void TGridModel::AddRow(const QList<QByteArrayView> &cells)
{
    const int columns = int(m_columns.size());
    qsizetype size = 0;
    for (int c = 0; c < columns; ++c)
        size += 2 + (c < cells.size() ? qMin<qsizetype>(cells[c].size(), 0xFFFF) : 0);
    if (m_buffers.empty() || m_buffers.back().capacity() - m_buffers.back().size() < size) {
        m_buffers.emplace_back();
        m_buffers.back().reserve(qMax(kBuffer, size));
    }
    QByteArray &buffer = m_buffers.back();
    m_rowStart.push_back((quint64(m_buffers.size() - 1) << kOffsetBits) | quint64(buffer.size()));
    const qsizetype at = buffer.size();
    buffer.resize(at + size);   // within the reserved room: never moves
    char *out = buffer.data() + at;
    for (int c = 0; c < columns; ++c) {
        QByteArrayView bytes = c < cells.size() ? cells[c] : QByteArrayView();
        if (bytes.size() > 0xFFFF)
            bytes = bytes.first(0xFFFF);
        *out++ = char(bytes.size() & 0xFF);
        *out++ = char(bytes.size() >> 8);
        out = std::copy(bytes.begin(), bytes.end(), out);
    }
}

const char *TGridModel::RowStart(int row) const
{
    const quint64 start = m_rowStart[row];
    return m_buffers[start >> kOffsetBits].constData() + qsizetype(start & ((quint64(1) << kOffsetBits) - 1));
}

void TGridModel::RowBytes(int row, QList<QByteArrayView> &cells, QList<QByteArray> &typed) const
{
    const int columns = int(m_columns.size());
    if (cells.size() != columns)
        cells.resize(columns);
    if (typed.size() != columns)
        typed.resize(columns);
    if (row < 0 || row >= m_published) {
        std::fill(cells.begin(), cells.end(), QByteArrayView());
        return;
    }
    const char *p = RowStart(row);
    for (int c = 0; c < columns; ++c) {
        const int length = quint8(p[0]) | (quint8(p[1]) << 8);
        cells[c] = QByteArrayView(p + 2, length);
        p += 2 + length;
    }
    if (m_typed.isEmpty())
        return;
    for (int c = 0; c < columns; ++c) {
        const auto found = m_typed.constFind(Key(row, c));
        if (found != m_typed.constEnd()) {
            typed[c] = ShortText::ToWin1252(*found);
            cells[c] = typed[c];
        }
    }
}

void TGridModel::Publish()
{
    const int rows = int(m_rowStart.size());
    if (rows == m_published)
        return;
    beginResetModel();
    m_published = rows;
    endResetModel();
}

QString TGridModel::Cell(int row, int column) const
{
    if (row < 0 || row >= m_published || column < 0 || column >= m_columns.size())
        return {};
    if (!m_typed.isEmpty()) {
        const auto typed = m_typed.constFind(Key(row, column));
        if (typed != m_typed.constEnd())
            return *typed;
    }
    const char *p = RowStart(row);
    for (int c = 0; c < column; ++c)
        p += 2 + (quint8(p[0]) | (quint8(p[1]) << 8));
    const int length = quint8(p[0]) | (quint8(p[1]) << 8);
    return ShortText::FromWin1252(p + 2, length);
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
    if (role == Qt::UserRole)
        return m_columns[section].name;
    return {};
}

Qt::ItemFlags TGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_columns[index.column()].editable)
        f |= Qt::ItemIsEditable;
    return f;
}
