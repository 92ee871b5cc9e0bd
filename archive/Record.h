#pragma once
#include "base/ShortText.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <algorithm>
#include <array>

// One field of a record layout: its name (the card control's name without prefix),
// the offset of its length byte and its width N (the field takes N + 1 bytes).
struct FieldDef {
    const char *name;
    int offset;
    int width;
};

// Lays the fields end to end, from their widths.
template <std::size_t Count>
constexpr std::array<FieldDef, Count> LayFields(const std::array<std::pair<const char *, int>, Count> &widths)
{
    std::array<FieldDef, Count> out{};
    int offset = 0;
    for (std::size_t i = 0; i < Count; ++i) {
        out[i] = {widths[i].first, offset, widths[i].second};
        offset += widths[i].second + 1;
    }
    return out;
}

template <std::size_t Count>
constexpr int LayoutSize(const std::array<FieldDef, Count> &fields)
{
    return fields[Count - 1].offset + fields[Count - 1].width + 1;
}

// A record of a layout seen in place, for instance in a scan's block: the bytes belong to
// someone else and must outlive the view. Nothing is copied or decoded until asked for.
template <typename Layout>
class TRecordView : public Layout
{
public:
    using Field = typename Layout::Field;
    static constexpr int Size = LayoutSize(Layout::Fields);

    explicit TRecordView(const char *bytes) : m_bytes(bytes) {}

    // The field's stored Windows-1252 bytes, trimmed as Get trims; no QString is built.
    QByteArrayView Bytes(Field f) const
    {
        const FieldDef &d = Layout::Fields[f];
        return ShortText::Bytes(m_bytes + d.offset, d.width);
    }
    // The field's text, decoded and trimmed.
    QString Get(Field f) const { return ShortText::FromWin1252(Bytes(f)); }
    const char *Data() const { return m_bytes; }

private:
    const char *m_bytes;
};

// A record buffer of a layout: the bytes as they lie in the file, read and written whole.
// Set leaves zeros after a field's text; a record read from a file keeps whatever bytes
// the file held there until Clean, which every typed write of the archive applies.
template <typename Layout>
class TRecord : public Layout
{
public:
    using Field = typename Layout::Field;
    using View = TRecordView<Layout>;
    static constexpr int Size = LayoutSize(Layout::Fields);
    static constexpr int FieldCount = int(Layout::Fields.size());

    TRecord() = default;
    // A copy of the record a view shows.
    explicit TRecord(const View &view) { std::copy(view.Data(), view.Data() + Size, m_bytes.begin()); }

    // Seen as a view, as a string is seen as a string view: what takes a View takes a record.
    operator View() const { return View(Data()); }

    QByteArrayView Bytes(Field f) const { return View(Data()).Bytes(f); }
    QString Get(Field f) const { return View(Data()).Get(f); }
    void Set(Field f, const QString &text)
    {
        const FieldDef &d = Layout::Fields[f];
        ShortText::Store(m_bytes.data() + d.offset, d.width, text);
    }
    static const FieldDef &Def(Field f) { return Layout::Fields[f]; }

    // The record as written: each field's text kept, its length byte no larger than the
    // field, and zeros after the text, so nothing cleared or shortened survives in the file.
    static TRecord Clean(const TRecord &record)
    {
        TRecord out;
        for (const FieldDef &d : Layout::Fields) {
            const char *src = record.m_bytes.data() + d.offset;
            const int length = std::min(int(static_cast<unsigned char>(src[0])), d.width);
            out.m_bytes[d.offset] = char(length);
            std::copy(src + 1, src + 1 + length, out.m_bytes.begin() + d.offset + 1);
        }
        return out;
    }
    // Every field reads the same text in both records.
    bool SameTexts(const TRecord &other) const { return Differences(other).isEmpty(); }
    // The fields whose text differs between the two records, in file order.
    QList<Field> Differences(const TRecord &other) const
    {
        QList<Field> out;
        for (int f = 0; f < FieldCount; ++f)
            if (Get(Field(f)) != other.Get(Field(f)))
                out << Field(f);
        return out;
    }

    char *Data() { return m_bytes.data(); }
    const char *Data() const { return m_bytes.data(); }

private:
    std::array<char, Size> m_bytes{};
};
