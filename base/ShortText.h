#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The short text field of the record files: one length byte L, then N bytes of which
// the first L are the text in Windows-1252.
namespace ShortText {

// Windows-1252, one byte per character; a character it cannot represent becomes '?',
// and so do the five code points of the bytes it leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D), which read back as themselves.
QByteArray ToWin1252(const QString &text);
QString FromWin1252(const char *bytes, int length);
inline QString FromWin1252(QByteArrayView bytes) { return FromWin1252(bytes.data(), int(bytes.size())); }

// The characters of text that Windows-1252 cannot hold (each once, in order of appearance):
// stored, each becomes '?'.
QString Unstorable(const QString &text);
// The text with each character Windows-1252 cannot hold replaced by the same letter
// without its marks, where that letter can be held (Ș -> S, ő -> o, ǘ -> ü, Ł -> L);
// characters without such a letter stay as they are.
QString WithoutMarks(const QString &text);

// Stores text into a field of width N at dst (N + 1 bytes): trimmed, encoded, cut to N.
// The bytes after the text are set to zero.
void Store(char *dst, int width, const QString &text);
// The text of the field at src as it is stored, in place: its Windows-1252 bytes without the
// leading and trailing bytes up to 32 (in Windows-1252 exactly the characters that
// TextRules::Trim removes), so that decoding them gives the field's text, trimmed.
// A length byte above N is read as N.
QByteArrayView Bytes(const char *src, int width);

} // namespace ShortText
