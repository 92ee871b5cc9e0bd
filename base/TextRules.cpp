/*
 * Text helpers on QString: trimming, case changes limited to ASCII letters, fixed-width columns,
 * and dd/mm/yyyy dates written and read. Trim works on raw UTF-16 code units up to 32, and
 * FixedColumn and ParseDate trim first through it. The case functions copy the text and shift only
 * a-z or A-Z by 32, so every other character, accented or not, passes unchanged.
 */
#include "base/TextRules.h"

#include <QStringList>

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

QDate ParseDate(const QString &text)
{
    const QString t = Trim(text);
    QChar separator;
    for (QChar c : t) {
        if (c >= u'0' && c <= u'9')
            continue;
        // The first /, - or . seen fixes the separator. Any other non-digit, or a second,
        // different separator, rejects the text: "1/2-1980" sets '/' and then meets '-', so it
        // gives an invalid date.
        if (separator.isNull() && (c == u'/' || c == u'-' || c == u'.'))
            separator = c;
        else if (c != separator)
            return QDate();
    }
    if (separator.isNull())
        return QDate();
    const QStringList parts = t.split(separator);
    // Day and month take one or two digits and the year exactly four, so "1/2/80" and "001/2/1980"
    // are both refused.
    if (parts.size() != 3 || parts.at(0).isEmpty() || parts.at(0).size() > 2 || parts.at(1).isEmpty()
        || parts.at(1).size() > 2 || parts.at(2).size() != 4)
        return QDate();
    // QDate makes an impossible day, such as 31/02/1980, an invalid date itself, so no range check
    // is needed here.
    return QDate(parts.at(2).toInt(), parts.at(1).toInt(), parts.at(0).toInt());
}

} // namespace TextRules
