#include "base/ShortText.h"

#include "base/TextRules.h"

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
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return char(0x80 + i);
    return '?';
}
} // namespace

namespace ShortText {

QByteArray ToWin1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4())
        out.append(EncodeChar(c));
    return out;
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
