#pragma once
#include <QByteArray>
#include <QString>

// The short text field of the record files: one length byte L, then N bytes of which
// the first L are the text in Windows-1252.
namespace ShortText {

// Windows-1252, one byte per character; a character it cannot represent becomes '?'.
QByteArray ToWin1252(const QString &text);
QString FromWin1252(const char *bytes, int length);

// Stores text into a field of width N at dst (N + 1 bytes): trimmed, encoded, cut to N.
// The bytes after the text are left as they were.
void Store(char *dst, int width, const QString &text);
// Loads the field at src: decoded and trimmed. A length byte above N is read as N.
QString Load(const char *src, int width);

} // namespace ShortText
