#include "base/ShortText.h"

#include "base/TextRules.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace {
// Code points of the bytes 0x80-0x9F. The five bytes that Windows-1252 leaves
// undefined decode to the C1 control of the same value, as Windows does.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char EncodeChar(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    // The C1 controls that stand for the undefined bytes are no characters of the code page.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c && (c < 0x80 || c > 0x9F))
            return char(0x80 + i);
    return '?';
}
std::u32string Points(const QString &text)
{
    const QList<uint> ucs4 = text.toUcs4();
    return std::u32string(ucs4.cbegin(), ucs4.cend());
}

QString FromPoints(const std::u32string &points)
{
    return QString::fromUcs4(points.data(), qsizetype(points.size()));
}

bool Storable(char32_t c)
{
    return c == U'?' || EncodeChar(c) != '?';
}

// Letters whose stroke or bar is part of the letter itself, so that Unicode gives them
// no decomposition: the plain letter is what a Windows-1252 keyboard would type for them.
constexpr struct {
    char32_t letter;
    char plain;
} kStroked[] = {
    {U'\u0141', 'L'}, {U'\u0142', 'l'}, {U'\u0110', 'D'}, {U'\u0111', 'd'}, {U'\u0126', 'H'},
    {U'\u0127', 'h'}, {U'\u0131', 'i'}, {U'\u013F', 'L'}, {U'\u0140', 'l'}, {U'\u0166', 'T'},
    {U'\u0167', 't'}, {U'\u0180', 'b'}, {U'\u0197', 'I'}, {U'\u0268', 'i'}, {U'\u01B5', 'Z'},
    {U'\u01B6', 'z'}, {U'\u01E4', 'G'}, {U'\u01E5', 'g'},
};

// The letter without the marks that Windows-1252 cannot hold, or an empty text.
QString PlainLetter(char32_t c)
{
    for (const auto &s : kStroked)
        if (s.letter == c)
            return QString(QLatin1Char(s.plain));
    std::u32string points = Points(FromPoints(std::u32string(1, c)).normalized(QString::NormalizationForm_KD));
    // Marks are dropped from the last one back until what is left can be held, so that
    // a mark the code page has (the diaeresis of ǘ) stays when another one goes.
    while (!points.empty()) {
        const QString candidate = FromPoints(points).normalized(QString::NormalizationForm_C);
        const std::u32string composed = Points(candidate);
        if (!composed.empty() && !QChar::isMark(composed.front())
            && std::all_of(composed.cbegin(), composed.cend(), Storable))
            return candidate;
        if (points.size() == 1 || !QChar::isMark(points.back()))
            break;
        points.pop_back();
    }
    return QString();
}

} // namespace

namespace ShortText {

QString Unstorable(const QString &text)
{
    std::u32string out;
    for (char32_t c : Points(text))
        if (!Storable(c) && out.find(c) == std::u32string::npos)
            out += c;
    return FromPoints(out);
}

QString WithoutMarks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (char32_t c : Points(text)) {
        const QString plain = Storable(c) ? QString() : PlainLetter(c);
        out += plain.isEmpty() ? FromPoints(std::u32string(1, c)) : plain;
    }
    return out;
}

QByteArray ToWin1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4())
        out.append(EncodeChar(c));
    return out;
}

QChar CharOf(unsigned char b)
{
    return QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
}

QChar *Decode(QByteArrayView bytes, QChar *out)
{
    // Every byte's character, looked up.
    static const auto table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[b] = CharOf(quint8(b)).unicode();
        return t;
    }();
    for (const char c : bytes)
        *out++ = QChar(table[static_cast<unsigned char>(c)]);
    return out;
}

int ByteOf(char16_t c)
{
    if (c < 0x80 || c >= 0xA0) {
        if (c <= 0xFF)
            return c;
        for (int i = 0; i < 32; ++i)
            if (kHigh[i] == c)
                return 0x80 + i;
        return -1;
    }
    // Among the C1 controls only the five undefined bytes read back as themselves.
    return kHigh[c - 0x80] == c ? int(c) : -1;
}

std::optional<QByteArray> Exactly(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const int b = ByteOf(c.unicode());
        if (b < 0)
            return std::nullopt;
        out.append(char(b));
    }
    return out;
}

namespace {
// ASCII letters folded to lower case, every other byte as it is.
constexpr std::array<unsigned char, 256> kFold = [] {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = (i >= 'A' && i <= 'Z') ? (unsigned char)(i + 32) : (unsigned char)i;
    return t;
}();
} // namespace

TFilter::TFilter(const QString &text)
{
    m_folded.reserve(text.size());
    for (const QChar c : text) {
        const int b = ByteOf(c.unicode());
        if (b < 0) {
            m_storable = false;
            return;
        }
        m_folded.append(char(kFold[b]));
    }
}

bool TFilter::In(QByteArrayView field) const
{
    if (!m_storable)
        return false;
    const qsizetype n = m_folded.size();
    if (n == 0)
        return true;
    if (field.size() < n)
        return false;
    // A stored field is at most 255 bytes: folded into a buffer, then searched whole.
    const auto *src = reinterpret_cast<const unsigned char *>(field.data());
    unsigned char buffer[256];
    QByteArray large;
    unsigned char *folded = buffer;
    if (field.size() > qsizetype(sizeof buffer)) {
        large.resize(field.size());
        folded = reinterpret_cast<unsigned char *>(large.data());
    }
    for (qsizetype i = 0; i < field.size(); ++i)
        folded[i] = kFold[src[i]];
    return std::string_view(reinterpret_cast<const char *>(folded), size_t(field.size()))
               .find(std::string_view(m_folded.constData(), size_t(n)))
           != std::string_view::npos;
}

QString FromWin1252(const char *bytes, int length)
{
    QString out;
    out.reserve(length);
    for (int i = 0; i < length; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out.append(QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b)));
    }
    return out;
}

void Store(char *dst, int width, const QString &text)
{
    const QByteArray bytes = ToWin1252(TextRules::Trim(text)).left(width);
    dst[0] = char(static_cast<unsigned char>(bytes.size()));
    std::copy(bytes.cbegin(), bytes.cend(), dst + 1);
    std::fill(dst + 1 + bytes.size(), dst + 1 + width, '\0');
}

QByteArrayView Bytes(const char *src, int width)
{
    const char *begin = src + 1;
    const char *end = begin + qMin(int(static_cast<unsigned char>(src[0])), width);
    while (begin < end && static_cast<unsigned char>(*begin) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(end[-1]) <= 32)
        --end;
    return QByteArrayView(begin, end - begin);
}

} // namespace ShortText
