/*
 * Turns each character's low byte into two hexadecimal digits by XOR with the high byte of a
 * running 16-bit key. After each character the key is advanced from the output byte. Decode walks
 * the same key sequence over the stored bytes, so it reverses Encode exactly.
 */
#include "app/Crypt.h"

namespace {
constexpr quint16 kStartKey = 53917;

// The result is cast to 16 bits, so the arithmetic wraps and the key always stays within 0 to
// 65535.
quint16 NextKey(quint8 out, quint16 key)
{
    return quint16((quint32(out) + key) * 9786u + 37151u);
}

int HexValue(QChar c)
{
    if (c >= u'0' && c <= u'9') return c.unicode() - '0';
    if (c >= u'A' && c <= u'F') return c.unicode() - 'A' + 10;
    if (c >= u'a' && c <= u'f') return c.unicode() - 'a' + 10;
    return -1;
}
} // namespace

namespace Crypt {

QString Encode(const QString &text)
{
    QString result;
    quint16 key = kStartKey;
    const int n = int(text.size() % 256);
    for (int i = 0; i < n; ++i) {
        const quint8 out = quint8(text.at(i).unicode() & 0xFF) ^ quint8(key >> 8);
        result += QString::asprintf("%02X", out);
        key = NextKey(out, key);
    }
    return result;
}

QString Decode(const QString &hex)
{
    // An odd trailing digit is ignored, because only whole pairs are counted.
    const int n = int(hex.size() / 2) % 256;
    QString result;
    quint16 key = kStartKey;
    for (int i = 0; i < n; ++i) {
        const int hi = HexValue(hex.at(2 * i));
        const int lo = HexValue(hex.at(2 * i + 1));
        if (hi < 0 || lo < 0)
            throw std::invalid_argument("not a hexadecimal pair");
        const quint8 b = quint8(hi * 16 + lo);
        result += QChar(char16_t(b ^ quint8(key >> 8)));
        key = NextKey(b, key);
    }
    return result;
}

} // namespace Crypt
