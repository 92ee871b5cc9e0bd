#include "base/TextRules.h"

namespace TextRules {

QString Trim(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

QString UpperAscii(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return out;
}

QString LowerAscii(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

bool ContainsAsciiCI(const QString &haystack, const QString &needle)
{
    return LowerAscii(haystack).contains(LowerAscii(needle));
}

QString FixedColumn(const QString &text, int width)
{
    return Trim(text).leftJustified(width, u' ', true);
}

QString DateText(const QDate &date)
{
    return QString::asprintf("%02d/%02d/%04d", date.day(), date.month(), date.year());
}

} // namespace TextRules
