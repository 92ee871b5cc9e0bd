#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// The short text field of the record files: one length byte L, then N bytes of which
// the first L are the text in Windows-1252.
namespace ShortText {

// Decodes Windows-1252 bytes into out, which must have room for every byte; returns the end.
QChar *Decode(QByteArrayView bytes, QChar *out);
// The character a byte stands for, as FromWin1252 reads it.
QChar CharOf(unsigned char byte);
// The byte that reads back as c (FromWin1252), or -1 when no byte does.
int ByteOf(char16_t c);

// The bytes that read back as text (FromWin1252), or nothing when a character has no byte:
// what a field's stored bytes equal exactly when its text equals text.
std::optional<QByteArray> Exactly(const QString &text);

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

// A text looked for in stored fields, encoded and folded once: In(field) is what
// TextRules::LowerAscii(field's text).contains(TextRules::LowerAscii(text)) says, tested on the
// field's bytes. A text holding a character that no byte reads back as is found nowhere.
class TFilter
{
public:
    explicit TFilter(const QString &text);
    bool In(QByteArrayView field) const;

private:
    QByteArray m_folded;
    bool m_storable = true;
};

} // namespace ShortText
