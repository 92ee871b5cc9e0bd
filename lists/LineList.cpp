/*
 * Builds, stores, sorts and searches the text lines of the result lists. TLineLayout turns a
 * record's bytes into a line, either as a QString or straight into Windows-1252 bytes, and can
 * test a line against a trimmed text without building it. TLines keeps appended lines as one byte
 * buffer with end offsets, plus a side table for lines holding characters that have no byte, and
 * it sorts through a permutation instead of moving bytes. TLinesModel hands a TLines to the view
 * in one reset, and TLineList is the list view over it. TFindInList remembers the last text
 * searched for to decide where the next search starts.
 */
#include "lists/LineList.h"
#include "ui/Theme.h"

#include "base/ShortText.h"
#include "base/TextRules.h"

#include <QStyledItemDelegate>
#include <algorithm>
#include <numeric>

TLineLayout &TLineLayout::Text(const QString &text)
{
    Piece p;
    p.text = text;
    // A single text without exact bytes makes the whole layout unstorable for good. AppendBytes
    // then refuses every record, and its lines are built through Line.
    const std::optional<QByteArray> bytes = ShortText::Exactly(text);
    m_storable = m_storable && bytes.has_value();
    p.bytes = bytes.value_or(QByteArray());
    m_pieces.append(p);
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
    // Width -1 marks a field taken whole, at its own length.
    Column(field, -1);
    return *this;
}

qsizetype TLineLayout::Length(const char *record) const
{
    qsizetype length = 0;
    for (const Piece &p : m_pieces) {
        // A fixed column counts its width whether the field is longer or shorter.
        if (p.width >= 0)
            length += p.width;
        else if (p.field)
            length += ShortText::Bytes(record + p.def.offset, p.def.width).size();
        else
            length += p.text.size();
    }
    return length;
}

QString TLineLayout::Line(const char *record) const
{
    // The string gets exactly Length(record) characters, and each piece below writes exactly what
    // Length counted for it.
    QString line(Length(record), Qt::Uninitialized);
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
        // The field is cut to the column, then padded with blanks: ROSSI gives ROS in a column of
        // 3, and ROSSI plus three blanks in a column of 8.
        if (bytes.size() > p.width)
            bytes = bytes.first(p.width);
        out = ShortText::Decode(bytes, out);
        out = std::fill_n(out, p.width - bytes.size(), QChar(u' '));
    }
    return line;
}

bool TLineLayout::AppendBytes(const char *record, QByteArray &out) const
{
    // The return comes before out is touched, so a refused record leaves it as it was.
    if (!m_storable)
        return false;
    // One byte a character: the bytes are as many as the line's characters.
    const qsizetype at = out.size();
    // The buffer grows once to its final size and the pieces are copied into it.
    out.resize(at + Length(record));
    char *to = out.data() + at;
    for (const Piece &p : m_pieces) {
        if (!p.field) {
            to = std::copy(p.bytes.cbegin(), p.bytes.cend(), to);
            continue;
        }
        QByteArrayView bytes = ShortText::Bytes(record + p.def.offset, p.def.width);
        if (p.width >= 0 && bytes.size() > p.width)
            bytes = bytes.first(p.width);
        to = std::copy(bytes.begin(), bytes.end(), to);
        if (p.width > bytes.size())
            to = std::fill_n(to, p.width - bytes.size(), ' ');
    }
    return true;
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
        // Characters up to 32 that come before the first other character are skipped, as a trim
        // would drop them.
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
        // Past the end of the text only characters up to 32 may follow. For example, the line "
        // ab " matches "ab", while " abc" fails at c.
        return c.unicode() <= 32;
    }
    // A line that ends before the whole text was matched is not a match.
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
        // Bytes are turned into characters one at a time, so no string is built, and the test
        // stops at the first mismatch.
        for (const char b : bytes)
            if (!match.Take(ShortText::CharOf(static_cast<unsigned char>(b))))
                return false;
        // The blanks that pad a short field are tested too, since Line writes them.
        for (qsizetype i = bytes.size(); i < p.width; ++i)
            if (!match.Take(QChar(u' ')))
                return false;
    }
    return match.Whole();
}

TLines::TLines(const QStringList &lines)
{
    m_ends.reserve(std::size_t(lines.size()));
    for (const QString &line : lines)
        Append(line);
}

void TLines::Append(const QString &line)
{
    // A line with bytes goes into the shared buffer. Any other line is kept whole under its place,
    // which is size() before Ended adds it.
    if (const std::optional<QByteArray> bytes = ShortText::Exactly(line))
        m_bytes.append(*bytes);
    else
        m_other.insert(size(), line);
    // Every line adds an end, even a line kept aside, whose byte span is then empty.
    Ended();
}

void TLines::Append(const TLineLayout &layout, const char *record)
{
    // When the layout has a text with no bytes, the line is built as a string and kept aside.
    if (!layout.AppendBytes(record, m_bytes))
        m_other.insert(size(), layout.Line(record));
    Ended();
}

QByteArrayView TLines::BytesOf(qsizetype stored) const
{
    const qsizetype start = stored == 0 ? 0 : m_ends[std::size_t(stored) - 1];
    return QByteArrayView(m_bytes.constData() + start, m_ends[std::size_t(stored)] - start);
}

QString TLines::at(qsizetype i) const
{
    // i is the place shown; Stored maps it through the sort order to the place where the line was
    // appended.
    const qsizetype stored = Stored(i);
    if (!m_other.isEmpty()) {
        const auto other = m_other.constFind(stored);
        if (other != m_other.constEnd())
            return *other;
    }
    return ShortText::FromWin1252(BytesOf(stored));
}

QStringList TLines::ToList() const
{
    QStringList out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out << at(i);
    return out;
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

void TLinesModel::SetLines(TLines lines)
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
        // Every row reports the same size: 1600 wide, so the horizontal scroll bar covers long
        // lines, and the font's height plus two high.
        return QSize(1600, option.fontMetrics.height() + 2);
    }
};
} // namespace

TLineList::TLineList(QWidget *parent) : QListView(parent), m_model(new TLinesModel(this))
{
    setObjectName(QStringLiteral("lstRecords"));
    setModel(m_model);
    setItemDelegate(new FixedRowDelegate(this));
    // Uniform sizes let the view take one row's size for all rows, which the delegate makes true.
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
// The sort byte of each Windows-1252 byte: the characters the bytes stand for, A-Z read as
// a-z, ranked in order of their codes, so that a line's bytes mapped to their ranks compare
// as its characters do.
struct SortRanks {
    quint8 of[256];
    SortRanks()
    {
        // Folding changes only A to Z, so every other character keeps its code. The distinct
        // folded codes, sorted, then give each byte its rank, and A and a share a rank.
        char16_t folded[256];
        for (int b = 0; b < 256; ++b) {
            char16_t c = ShortText::CharOf(quint8(b)).unicode();
            folded[b] = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
        }
        std::vector<char16_t> distinct(folded, folded + 256);
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        for (int b = 0; b < 256; ++b)
            of[b] = quint8(std::lower_bound(distinct.begin(), distinct.end(), folded[b]) - distinct.begin());
    }
};
} // namespace

void TLines::Sort()
{
    const qsizetype n = size();
    std::vector<int> order = std::vector<int>(std::size_t(n));
    std::iota(order.begin(), order.end(), 0);
    // Byte ranks work only when every line is in the buffer; one line kept aside sends the sort
    // down the string path.
    if (m_other.isEmpty()) {
        // On the lines' bytes mapped to sort bytes: the first eight in one number, then the rest.
        static const SortRanks ranks;
        std::vector<quint64> head = std::vector<quint64>(std::size_t(n));
        for (qsizetype i = 0; i < n; ++i) {
            const QByteArrayView bytes = BytesOf(Stored(i));
            quint64 h = 0;
            // The first eight ranks are packed high byte first, and short lines are padded with 0:
            // "Ab" gives the rank of a, then the rank of b, then six zeros. Most pairs are told
            // apart by one number comparison.
            for (qsizetype j = 0; j < 8; ++j)
                h = (h << 8) | (j < bytes.size() ? ranks.of[quint8(bytes[j])] : 0);
            head[std::size_t(i)] = h;
        }
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            if (head[std::size_t(a)] != head[std::size_t(b)])
                return head[std::size_t(a)] < head[std::size_t(b)];
            // Equal heads fall back to comparing every byte's rank; when one line is a prefix of
            // the other, the shorter one comes first.
            const QByteArrayView x = BytesOf(Stored(a)), y = BytesOf(Stored(b));
            const qsizetype common = qMin(x.size(), y.size());
            for (qsizetype j = 0; j < common; ++j) {
                const quint8 rx = ranks.of[quint8(x[j])], ry = ranks.of[quint8(y[j])];
                if (rx != ry)
                    return rx < ry;
            }
            return x.size() < y.size();
        });
    } else {
        // A line with other characters: their codes, on keys folded once per line.
        QStringList folded;
        folded.reserve(n);
        for (qsizetype i = 0; i < n; ++i)
            folded << TextRules::LowerAscii(at(i));
        // stable_sort keeps lines that compare equal in their current order.
        std::stable_sort(order.begin(), order.end(), [&folded](int a, int b) {
            return QStringView(folded.at(a)).compare(QStringView(folded.at(b)), Qt::CaseSensitive) < 0;
        });
    }
    // The sorted positions are mapped to stored places, so sorting a TLines that was already
    // sorted builds on its earlier order.
    for (int &i : order)
        i = int(Stored(i));
    m_order = std::move(order);
}

void TLineList::SortLines(QStringList &lines)
{
    // The strings make the same round trip as a list's lines, so they end up in the order the
    // lists show.
    TLines held(lines);
    held.Sort();
    lines = held.ToList();
}

void TLineList::SetLines(TLines lines, bool sorted)
{
    if (sorted)
        lines.Sort();
    m_model->SetLines(std::move(lines));
}

int TLineList::Selected() const
{
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    // With single selection at most one row is selected; the first index is taken.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TLineList::Select(int row)
{
    // A row outside the list is ignored and the selection is left as it is.
    if (row < 0 || row >= Count())
        return;
    const QModelIndex index = m_model->index(row);
    // The current index is set as well as the selection, so keyboard moves start from this row,
    // and the row is scrolled into view.
    setCurrentIndex(index);
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

QString TLineList::SelectedText() const
{
    const int row = Selected();
    return row < 0 ? QString() : Lines().at(row);
}

int TFindInList::Next(const TLines &lines, int selected, const QString &text)
{
    const QString t = TextRules::LowerAscii(text);
    const int n = int(lines.size());
    // The texts are compared after folding, so a change only in the case of ASCII letters counts
    // as the same text.
    const bool repeated = t == m_previous;
    // The text is remembered even when it is empty or the list is empty.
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
