#include "lists/LineList.h"
#include "ui/Theme.h"

#include "base/ShortText.h"
#include "base/TextRules.h"

#include <QStyledItemDelegate>
#include <algorithm>
#include <numeric>

TLineLayout &TLineLayout::Text(const QString &text)
{
    m_pieces.append(Piece{text});
    return *this;
}

TLineLayout &TLineLayout::Column(const FieldDef &field, int width)
{
    Piece p;
    p.field = true;
    p.def = field;
    p.width = width;
    m_pieces.append(p);
    return *this;
}

TLineLayout &TLineLayout::Whole(const FieldDef &field)
{
    Column(field, -1);
    return *this;
}

QString TLineLayout::Line(const char *record) const
{
    qsizetype size = 0;
    for (const Piece &p : m_pieces) {
        if (p.width >= 0)
            size += p.width;
        else if (p.field)
            size += ShortText::Bytes(record + p.def.offset, p.def.width).size();
        else
            size += p.text.size();
    }
    QString line(size, Qt::Uninitialized);
    QChar *out = line.data();
    for (const Piece &p : m_pieces) {
        if (!p.field) {
            out = std::copy(p.text.cbegin(), p.text.cend(), out);
            continue;
        }
        QByteArrayView bytes = ShortText::Bytes(record + p.def.offset, p.def.width);
        if (p.width < 0) {
            out = ShortText::Decode(bytes, out);
            continue;
        }
        if (bytes.size() > p.width)
            bytes = bytes.first(p.width);
        out = ShortText::Decode(bytes, out);
        out = std::fill_n(out, p.width - bytes.size(), QChar(u' '));
    }
    return line;
}

namespace {
// Compares the characters of a line, handed one by one, with a trimmed text: the line is
// the text once its leading and trailing characters up to 32 are left out.
class TrimmedMatch
{
public:
    explicit TrimmedMatch(QStringView trimmed) : m_text(trimmed) {}
    // False as soon as the line can no longer be the text.
    bool Take(QChar c)
    {
        if (m_at == 0 && !m_begun) {
            if (c.unicode() <= 32)
                return true;
            m_begun = true;
        }
        if (m_at < m_text.size()) {
            if (m_text[m_at] != c)
                return false;
            ++m_at;
            return true;
        }
        return c.unicode() <= 32;
    }
    bool Whole() const { return m_at == m_text.size(); }

private:
    QStringView m_text;
    qsizetype m_at = 0;
    bool m_begun = false;
};
} // namespace

bool TLineLayout::Is(const char *record, QStringView trimmed) const
{
    TrimmedMatch match(trimmed);
    for (const Piece &p : m_pieces) {
        if (!p.field) {
            for (const QChar c : p.text)
                if (!match.Take(c))
                    return false;
            continue;
        }
        QByteArrayView bytes = ShortText::Bytes(record + p.def.offset, p.def.width);
        if (p.width >= 0 && bytes.size() > p.width)
            bytes = bytes.first(p.width);
        for (const char b : bytes)
            if (!match.Take(ShortText::CharOf(static_cast<unsigned char>(b))))
                return false;
        for (qsizetype i = bytes.size(); i < p.width; ++i)
            if (!match.Take(QChar(u' ')))
                return false;
    }
    return match.Whole();
}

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

namespace {
// The characters of list lines sorted in order of their codes with A-Z read as a-z, each
// given a byte in the same order: a line's bytes then compare as its characters do. Lines
// are made of stored fields and texts in Windows-1252 characters, which fit in a byte each.
struct SortBytes {
    std::vector<quint8> byteOf = std::vector<quint8>(65536, 0);
    std::vector<bool> known = std::vector<bool>(65536, false);
    SortBytes()
    {
        std::vector<char16_t> folded;
        for (int b = 0; b < 256; ++b) {
            char16_t c = ShortText::CharOf(quint8(b)).unicode();
            if (c >= u'A' && c <= u'Z')
                c += 32;
            folded.push_back(c);
        }
        std::sort(folded.begin(), folded.end());
        folded.erase(std::unique(folded.begin(), folded.end()), folded.end());
        for (std::size_t i = 0; i < folded.size(); ++i) {
            byteOf[folded[i]] = quint8(i);
            known[folded[i]] = true;
        }
        for (char16_t c = u'A'; c <= u'Z'; ++c) {
            byteOf[c] = byteOf[c + 32];
            known[c] = true;
        }
    }
};

// The sort key of a line; false when the line holds a character that has no byte.
bool SortKey(const SortBytes &table, const QString &line, QByteArray &key)
{
    key.resize(line.size());
    char *out = key.data();
    for (const QChar c : line) {
        if (!table.known[c.unicode()])
            return false;
        *out++ = char(table.byteOf[c.unicode()]);
    }
    return true;
}
} // namespace

void TLineList::SortLines(QStringList &lines)
{
    static const SortBytes table;
    std::vector<QByteArray> keys(lines.size());
    bool bytes = true;
    for (qsizetype i = 0; i < lines.size() && bytes; ++i)
        bytes = SortKey(table, lines.at(i), keys[i]);
    std::vector<int> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    if (bytes) {
        // Sort on the keys' bytes: the first eight in one number, then the rest.
        std::vector<quint64> head(lines.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            quint64 h = 0;
            const qsizetype n = qMin<qsizetype>(8, keys[i].size());
            for (qsizetype j = 0; j < 8; ++j)
                h = (h << 8) | (j < n ? quint8(keys[i][j]) : 0);
            head[i] = h;
        }
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            if (head[a] != head[b])
                return head[a] < head[b];
            return keys[a] < keys[b];
        });
    } else {
        // A line with other characters: their codes, on keys folded once per line.
        QStringList folded;
        folded.reserve(lines.size());
        for (const QString &l : lines)
            folded << TextRules::LowerAscii(l);
        std::stable_sort(order.begin(), order.end(), [&folded](int a, int b) {
            return QStringView(folded.at(a)).compare(QStringView(folded.at(b)), Qt::CaseSensitive) < 0;
        });
    }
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
