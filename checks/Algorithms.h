#pragma once
#include "base/CodiciFiscali.h"

#include <QString>
#include <array>

// The identifier checks themselves, free of any window: the tax code (codice fiscale),
// the VAT number (partita IVA) with its issuing office, the credit card number (Luhn)
// and the IBAN (remainder modulo 97).
namespace Checks {

// The tax code and VAT number checks live in base (base/CodiciFiscali.h), where every
// layer above can reach them.
using CodiciFiscali::CarattereControlloCodFisc;
using CodiciFiscali::ControllaCodFisc;
using CodiciFiscali::ControllaPartitaIva;
using CodiciFiscali::SoloCifre;

// One provincial VAT office: its 3-digit code (characters 8 to 10 of a VAT number)
// and its town as the messages name it.
struct UfficioIva {
    const char *codice;
    const char *ufficio;   // UTF-8
};
// Codes 001 to 102 in order, then 120 and 121 (the same offices as 101 and 102).
extern const std::array<UfficioIva, 104> kUfficiIva;
// The office of a 3-digit code, or the empty text for a code that is not in the table.
QString UfficiIva(const QString &codice);

// Family code of a card number: 0 when the Luhn test fails (or there is no digit),
// otherwise the character code of the first digit minus 50 ("3" gives 1, "4" 2,
// "5" 3, "6" 4, "2" 0). Only the digits among the first 20 characters are read;
// blanks, hyphens and other characters between them are skipped.
int ControllaCarta(const QString &text);

// True when text, with every blank removed, leaves remainder 1 modulo 97.
bool ControllaIban(const QString &text);
// The remainder (0-96) of the IBAN, rearranged and turned into digits, divided by 97;
// 0 for an empty text and for a text holding characters other than digits and letters.
int ModuloIban(const QString &text);
// text with every capital letter "A"-"Z" replaced by its value 10-35.
QString ConvertiLettereIban(const QString &text);

} // namespace Checks
