#pragma once
#include <QDate>
#include <QString>

// The text rules that every window applies to what the user typed.
namespace TextRules {

// Removes leading and trailing characters whose code is 32 or less.
QString Trim(const QString &text);
// Changes only the letters a-z / A-Z; accented letters keep their case.
QString UpperAscii(const QString &text);
QString LowerAscii(const QString &text);
// Case folding of a-z only, for comparisons and searches.
bool ContainsAsciiCI(const QString &haystack, const QString &needle);
// A list column: the text trimmed, padded with blanks and cut to exactly width characters.
QString FixedColumn(const QString &text, int width);
// Dates as the program writes them: dd/mm/yyyy, whatever the machine's locale.
QString DateText(const QDate &date);
// A date typed as day, month and year of four digits, separated by "/", "-" or ".",
// blanks around it allowed ("1/2/1980", "01-02-1980"); an invalid QDate for anything else.
QDate ParseDate(const QString &text);

} // namespace TextRules
