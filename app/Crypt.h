#pragma once
#include <QString>
#include <stdexcept>

// The reversible scrambler of the stored password: a byte stream cipher with a 16-bit key.
namespace Crypt {

// Two upper-case hexadecimal digits per character, for the first (length mod 256) characters.
QString Encode(const QString &text);
// The characters back; throws std::invalid_argument on a pair that is not hexadecimal.
QString Decode(const QString &hex);

} // namespace Crypt
