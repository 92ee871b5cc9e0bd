#pragma once
#include <QString>

// The check characters of the Italian tax code and VAT number: pure algorithms, used by the
// check windows and by anything that must tell a valid code from a wrong one (the import).
namespace CodiciFiscali {

// True when the 16th character of code is the check character of the first 15.
// code is expected in capitals and exactly 16 characters long (the window converts and
// measures it first); any other length, or a character other than "0"-"9" and "A"-"Z"
// anywhere in it, gives false.
bool ControllaCodFisc(const QString &code);
// The check character of the first 15 characters of a tax code ("A"-"Z"); a null QChar
// when there are fewer than 15, or one of them is not "0"-"9" or "A"-"Z".
QChar CarattereControlloCodFisc(const QString &code);

// True when every character of text is one of "0"-"9" (true for the empty text).
bool SoloCifre(const QString &text);

// True when text is 11 digits whose last one is the check digit of the first ten.
bool ControllaPartitaIva(const QString &text);

} // namespace CodiciFiscali
