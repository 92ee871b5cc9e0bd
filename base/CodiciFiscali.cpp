#include "base/CodiciFiscali.h"

#include <array>

namespace CodiciFiscali {

namespace {

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsCapital(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

// Values of the tax code characters, indexed from "0" (48) to "Z" (90). The seven codes
// between "9" and "A" hold 0; they are never read (such a code is refused first).
constexpr int kFirstCode = '0';
constexpr std::array<int, 43> kValoriDispari = {
    1, 0, 5, 7, 9, 13, 15, 17, 19, 21,                                  // 0-9
    0, 0, 0, 0, 0, 0, 0,                                                // : ; < = > ? @
    1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12,  // A-S
    14, 16, 10, 22, 25, 24, 23,                                         // T-Z
};
constexpr std::array<int, 43> kValoriPari = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9,                                       // 0-9
    0, 0, 0, 0, 0, 0, 0,                                                // : ; < = > ? @
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18,  // A-S
    19, 20, 21, 22, 23, 24, 25,                                         // T-Z
};

} // namespace

bool ControllaCodFisc(const QString &code)
{
    if (code.size() != 16 || (!IsDigit(code.at(15)) && !IsCapital(code.at(15))))
        return false;
    const QChar check = CarattereControlloCodFisc(code);
    return !check.isNull() && code.at(15) == check;
}

QChar CarattereControlloCodFisc(const QString &code)
{
    if (code.size() < 15)
        return QChar();
    // Only "0"-"9" and "A"-"Z" have a value: a blank, a hyphen, a small or accented letter
    // (or one of the codes between "9" and "A") makes the code wrong.
    int sum = 0;
    for (int i = 0; i < 15; ++i) {
        const QChar c = code.at(i);
        if (!IsDigit(c) && !IsCapital(c))
            return QChar();
        const int index = c.unicode() - kFirstCode;
        // Position i + 1: odd positions are 1, 3, ... 15, that is even indexes.
        sum += (i % 2 == 0) ? kValoriDispari[index] : kValoriPari[index];
    }
    return QChar(u'A' + sum % 26);
}

bool SoloCifre(const QString &text)
{
    for (QChar c : text)
        if (!IsDigit(c))
            return false;
    return true;
}

bool ControllaPartitaIva(const QString &text)
{
    if (text.size() != 11 || !SoloCifre(text))
        return false;
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        const int digit = text.at(i).unicode() - '0';
        if (i % 2 == 0) {
            sum += digit;               // positions 1, 3, 5, 7, 9
        } else {
            const int twice = digit * 2;   // positions 2, 4, 6, 8, 10
            sum += twice / 10 + twice % 10;
        }
    }
    const int check = (10 - sum % 10) % 10;
    return text.at(10).unicode() - '0' == check;
}

} // namespace CodiciFiscali
