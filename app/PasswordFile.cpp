/*
 * Reads and rewrites one key of the INI-style password file in the program folder by walking its
 * lines, without an INI library. ReadLines loads the file as Latin-1 and splits it on any line
 * ending. SectionName and KeyName classify each line, and ReadValue and WriteValue use them to
 * track whether a line lies inside the [Accesso] section. WriteValue hands the joined text to
 * SafeWrite, which replaces the file as a whole. StoredPassword and Normalised prepare the two
 * texts a login compares.
 */
#include "app/PasswordFile.h"

#include "app/Crypt.h"
#include "base/ProgramFolder.h"
#include "base/SafeWrite.h"
#include "base/TextRules.h"

#include <QFile>
#include <QRegularExpression>

namespace {
const QString kSection = QStringLiteral("Accesso");
const QString kKey = QStringLiteral("Valore");

// The trimmed name inside a bracketed line; empty for any other line, so "[ ]" counts as no
// section.
QString SectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (t.startsWith(u'[') && t.endsWith(u']'))
        return t.mid(1, t.size() - 2).trimmed();
    return QString();
}

// The key name of a "key=value" line, or an empty text.
QString KeyName(const QString &line)
{
    const int eq = line.indexOf(u'=');
    // eq > 0 skips a line that starts with '=', since it has no key name.
    return eq > 0 ? line.left(eq).trimmed() : QString();
}

QStringList ReadLines(bool *exists)
{
    QFile f(ProgramFolder::File(PasswordFile::kFileName));
    *exists = f.exists();
    if (!*exists)
        return {};
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("password file not readable");
    // The \r\n alternative comes first, so a CRLF ending gives one split and no empty line
    // between.
    return QString::fromLatin1(f.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
}
} // namespace

namespace PasswordFile {

QString ReadValue()
{
    bool exists = false;
    const QStringList lines = ReadLines(&exists);
    bool inSection = false;
    for (const QString &line : lines) {
        const QString section = SectionName(line);
        if (!section.isEmpty()) {
            // Any later header of another name ends the match, and a repeated [Accesso] starts it
            // again; the first matching key wins.
            inSection = section.compare(kSection, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inSection && KeyName(line).compare(kKey, Qt::CaseInsensitive) == 0)
            return line.mid(line.indexOf(u'=') + 1).trimmed();
    }
    return QString();
}

void WriteValue(const QString &value)
{
    bool exists = false;
    QStringList lines = ReadLines(&exists);
    // Trailing empty lines are dropped so that an appended section or key follows the last line of
    // text.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QString entry = kKey + u'=' + value;
    int sectionAt = -1;
    bool written = false;
    for (int i = 0; i < lines.size() && !written; ++i) {
        const QString section = SectionName(lines.at(i));
        if (!section.isEmpty()) {
            if (sectionAt >= 0) {           // end of our section without the key
                // Example: for "[Accesso]", "X=1", "[Altro]" the entry goes in at index 2, still
                // inside our section.
                lines.insert(i, entry);
                written = true;
            } else if (section.compare(kSection, Qt::CaseInsensitive) == 0) {
                sectionAt = i;
            }
        } else if (sectionAt >= 0 && KeyName(lines.at(i)).compare(kKey, Qt::CaseInsensitive) == 0) {
            lines[i] = entry;
            written = true;
        }
    }
    if (!written) {
        // With no section, its header and the key are appended; a section that is last in the file
        // gets the key at its end.
        if (sectionAt < 0)
            lines << u'[' + kSection + u']';
        lines << entry;
    }

    // Never rewritten in place: a cut password file would open the program to no password.
    const QByteArray bytes = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
    if (!SafeWrite::WriteFile(ProgramFolder::File(kFileName), bytes))
        throw std::runtime_error("password file not written");
}

int RemoveStaleTemporaries()
{
    return SafeWrite::RemoveStaleTemporaries(ProgramFolder::File(kFileName));
}

QString StoredPassword()
{
    // A missing file or key decodes from an empty text.
    return TextRules::Trim(Crypt::Decode(ReadValue()));
}

QString Normalised(const QString &typed)
{
    return TextRules::Trim(TextRules::UpperAscii(typed));
}

} // namespace PasswordFile
