#include "lists/LineList.h"
#include "ui/Theme.h"

#include "base/TextRules.h"

#include <QStyledItemDelegate>
#include <algorithm>
#include <numeric>

int TLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant TLinesModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole && index.isValid() && index.row() < m_lines.size())
        return m_lines.at(index.row());
    return {};
}

void TLinesModel::SetLines(QStringList lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

namespace {
// Every row as wide as the list's scrolling width.
class FixedRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return QSize(1600, option.fontMetrics.height() + 2);
    }
};
} // namespace

TLineList::TLineList(QWidget *parent) : QListView(parent), m_model(new TLinesModel(this))
{
    setObjectName(QStringLiteral("lstRecords"));
    setModel(m_model);
    setItemDelegate(new FixedRowDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    QFont font = Theme::Monospace(12);
    setFont(font);
    QPalette pal = palette();
    pal.setColor(QPalette::Text, Qt::black);
    setPalette(pal);
}

void TLineList::SortLines(QStringList &lines)
{
    // Sort on precomputed keys: one ASCII fold per line, then character codes.
    QStringList keys;
    keys.reserve(lines.size());
    for (const QString &l : lines)
        keys << TextRules::LowerAscii(l);
    std::vector<int> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
        return QStringView(keys.at(a)).compare(QStringView(keys.at(b)), Qt::CaseSensitive) < 0;
    });
    QStringList sorted;
    sorted.reserve(lines.size());
    for (int i : order)
        sorted << lines.at(i);
    lines = std::move(sorted);
}

void TLineList::SetLines(QStringList lines, bool sorted)
{
    if (sorted)
        SortLines(lines);
    m_model->SetLines(std::move(lines));
}

int TLineList::Selected() const
{
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TLineList::Select(int row)
{
    if (row < 0 || row >= Count())
        return;
    const QModelIndex index = m_model->index(row);
    setCurrentIndex(index);
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

QString TLineList::SelectedText() const
{
    const int row = Selected();
    return row < 0 ? QString() : Lines().at(row);
}

int TFindInList::Next(const QStringList &lines, int selected, const QString &text)
{
    const QString t = TextRules::LowerAscii(text);
    const int n = int(lines.size());
    const bool repeated = t == m_previous;
    m_previous = t;
    if (t.isEmpty() || n == 0)
        return -1;
    const int start = repeated ? selected : 0;
    // A new text tests the first line first; a repeated one begins after the selected line.
    // The walk wraps around and tests the start line last.
    for (int step = repeated ? 1 : 0; step <= n; ++step) {
        const int row = (start + step) % n;
        if (TextRules::LowerAscii(lines.at(row)).contains(t))
            return row;
        if (!repeated && step == n - 1)
            break;
    }
    return -1;
}
