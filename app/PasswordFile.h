#pragma once
#include <QString>
#include <stdexcept>

// The password file unins000.dll of the program folder: INI text, section [Accesso], key Valore.
namespace PasswordFile {

inline const QString kFileName = QStringLiteral("unins000.dll");

// The key's value, or an empty text when the file or the key is missing.
// Throws std::runtime_error when the file exists but cannot be read.
QString ReadValue();
// Writes the key, keeping every other line of the file. The new file replaces the old one
// in one step (a temporary file renamed over it), so the old one stays whole on failure.
// Throws std::runtime_error on failure.
void WriteValue(const QString &value);
// Removes the temporary files that a rewrite interrupted half-way left beside the file.
int RemoveStaleTemporaries();

// The stored password as login compares it: decoded and trimmed (throws on a bad value).
QString StoredPassword();
// A typed password as login compares it: capitals for a-z only, then trimmed.
QString Normalised(const QString &typed);

} // namespace PasswordFile
