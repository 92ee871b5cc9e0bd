#include "lists/GridModel.h"
#include "ui/Theme.h"

#include "base/ShortText.h"

#include <QColor>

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
    m_cells.clear();
    m_rowStart.clear();
    m_typed.clear();
    m_published = 0;
    endResetModel();
}

void TGridModel::AddRow(const QList<QByteArrayView> &cells)
{
    m_rowStart.push_back(m_cells.size());
    for (int c = 0; c < m_columns.size(); ++c) {
        QByteArrayView bytes = c < cells.size() ? cells[c] : QByteArrayView();
        if (bytes.size() > 0xFFFF)
            bytes = bytes.first(0xFFFF);
        m_cells.append(char(bytes.size() & 0xFF));
        m_cells.append(char(bytes.size() >> 8));
        m_cells.append(bytes);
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
    const char *p = m_cells.constData() + m_rowStart[row];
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
