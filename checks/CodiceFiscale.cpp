/*
 * Works with the tax code in both directions. LeggiCodFisc checks a code step by step: company
 * number, characters, check character, letter and digit places, month, date, then place. It stops
 * at the first failure and records it in errore. CalcolaCodFisc builds a code from birth data out
 * of CodiceCognome, CodiceNome, the month letter and the cadastral code, then appends the check
 * character. DividiCognomeNome prepares surname and name from the card's single text.
 * LettereCodFisc reduces names to the capitals both directions count.
 */
#include "checks/CodiceFiscale.h"

#include "checks/Algorithms.h"
#include "base/TextRules.h"

namespace Checks {

namespace {

// Index 0 is January, so the letter's position plus one is the month number.
const QString kMesi = QStringLiteral("ABCDEHLMPRST");
// The letters that stand for the digits 0-9 in the code of a homonym.
const QString kOmocodia = QStringLiteral("LMNPQRSTUV");
// The places (0-based) that hold digits: year, day and the three digits of the cadastral code.
constexpr int kCifre[] = {6, 7, 9, 10, 12, 13, 14};

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsCapital(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

bool IsVowel(QChar c)
{
    return c == u'A' || c == u'E' || c == u'I' || c == u'O' || c == u'U';
}

// Consonants "RSS" with vowel "O" give "RSSOXXX", cut to "RSS"; a surname of only "O" gives "OXX".
QString Tre(const QString &consonants, const QString &vowels)
{
    return (consonants + vowels + QStringLiteral("XXX")).left(3);
}

// Words that begin a surname and never stand alone as one.
const QStringList kParticelle = {
    QStringLiteral("DA"), QStringLiteral("DAL"), QStringLiteral("DALLA"), QStringLiteral("DALLE"),
    QStringLiteral("DE"), QStringLiteral("DEI"), QStringLiteral("DEGLI"), QStringLiteral("DEL"),
    QStringLiteral("DELLA"), QStringLiteral("DELLE"), QStringLiteral("DELLO"), QStringLiteral("DI"),
    QStringLiteral("DO"), QStringLiteral("LA"), QStringLiteral("LE"), QStringLiteral("LI"),
    QStringLiteral("LO"), QStringLiteral("SAN"), QStringLiteral("SANTA"), QStringLiteral("SANTO"),
    QStringLiteral("VAN"), QStringLiteral("VON"),
};

} // namespace

Nominativo DividiCognomeNome(const QString &text)
{
    const QString t = TextRules::Trim(text);
    const qsizetype comma = t.indexOf(u',');
    if (comma >= 0)
        return {TextRules::Trim(t.left(comma)), TextRules::Trim(t.mid(comma + 1))};
    // For "De Luca Mario" the particle "De" moves taken to 1 and "Luca" stops the loop; taken
    // becomes 2, giving surname "De Luca" and name "Mario".
    const QStringList words = t.split(u' ', Qt::SkipEmptyParts);
    int taken = 0;
    // Particles, and words ending in an apostrophe ("Dell'", "D'" written apart), join the next word.
    while (taken + 1 < words.size()) {
        const QString w = words.at(taken);
        if (!kParticelle.contains(TextRules::UpperAscii(w)) && !w.endsWith(u'\''))
            break;
        ++taken;
    }
    ++taken;
    // For "De Luca" taken would swallow both words, so it falls back to 1: surname "De", name
    // "Luca". A single word becomes the surname with an empty name.
    if (taken >= words.size() && words.size() > 1)
        taken = int(words.size()) - 1;   // a name stays
    return {words.mid(0, taken).join(u' '), words.mid(taken).join(u' ')};
}

LetturaCodFisc LeggiCodFisc(const QString &code, const QDate &today)
{
    LetturaCodFisc r;
    r.codice = TextRules::UpperAscii(TextRules::Trim(code));
    const QString &c = r.codice;
    // Eleven digits are tested before the length of 16, so a company number gets its own error
    // instead of Formato.
    if (c.size() == 11 && SoloCifre(c)) {
        r.errore = ErroreCodFisc::PartitaIva;
        return r;
    }
    bool chars = c.size() == 16;
    for (QChar ch : c)
        chars = chars && (IsDigit(ch) || IsCapital(ch));
    if (!chars) {
        r.errore = ErroreCodFisc::Formato;
        return r;
    }
    if (!ControllaCodFisc(c)) {
        r.errore = ErroreCodFisc::Controllo;
        return r;
    }

    // Letters where the letters go, digits (or the letters standing for them) where the digits go.
    QString plain = c;
    // An omocodia letter is replaced by its index in kOmocodia, so 'L' reads as 0 and 'V' as 9.
    // Only plain changes; codice keeps the letters as typed.
    for (int i : kCifre) {
        const QChar ch = c.at(i);
        if (IsDigit(ch))
            continue;
        const qsizetype digit = kOmocodia.indexOf(ch);
        if (digit < 0) {
            r.errore = ErroreCodFisc::Struttura;
            return r;
        }
        plain[i] = QChar(u'0' + int(digit));
        r.omocodico = true;
    }
    for (int i : {0, 1, 2, 3, 4, 5, 8, 11}) {
        if (!IsCapital(c.at(i))) {
            r.errore = ErroreCodFisc::Struttura;
            return r;
        }
    }
    // indexOf gives -1 for a letter that is not a month, so month is 0 exactly when the letter is
    // not in kMesi.
    const qsizetype month = kMesi.indexOf(c.at(8)) + 1;
    if (month == 0) {
        r.errore = ErroreCodFisc::Struttura;
        return r;
    }

    // Women have 40 added to the day, so "45" reads as the 5th and 'F'. A day of 0 or over 31
    // leaves every date invalid and leads to the Data error.
    int day = plain.mid(9, 2).toInt();
    r.sesso = day > 40 ? u'F' : u'M';
    if (day > 40)
        day -= 40;
    const int yy = plain.mid(6, 2).toInt();
    // The youngest of the centuries that give a date not after today and an age up to 120.
    for (int century = today.year() / 100 * 100; century >= today.year() / 100 * 100 - 200; century -= 100) {
        const QDate date(century + yy, int(month), day);
        if (!date.isValid() || date > today)
            continue;
        if (date.addYears(120) < today)
            break;
        r.nascita = date;
        break;
    }
    if (!r.nascita.isValid()) {
        // Sex is cleared so that a failed read returns no partial birth data.
        r.sesso = QChar();
        r.errore = ErroreCodFisc::Data;
        return r;
    }

    r.codiceCatastale = plain.mid(11, 4);
    const Comune *luogo = Comuni::PerCodice(r.codiceCatastale);
    if (!luogo) {
        r.errore = ErroreCodFisc::Luogo;
        return r;
    }
    r.luogo = *luogo;
    return r;
}

QString LettereCodFisc(const QString &text)
{
    // NFD splits an accented letter into its base letter plus a combining mark. The mark, like
    // apostrophes, blanks and anything outside A-Z and a-z, is then dropped.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    for (QChar ch : decomposed) {
        if (ch >= u'a' && ch <= u'z')
            out += QChar(ch.unicode() - 32);
        else if (IsCapital(ch))
            out += ch;
    }
    return out;
}

QString CodiceCognome(const QString &cognome)
{
    QString consonants;
    QString vowels;
    for (QChar ch : LettereCodFisc(cognome))
        (IsVowel(ch) ? vowels : consonants) += ch;
    return Tre(consonants, vowels);
}

QString CodiceNome(const QString &nome)
{
    QString consonants;
    QString vowels;
    for (QChar ch : LettereCodFisc(nome))
        (IsVowel(ch) ? vowels : consonants) += ch;
    // "Francesco" has the consonants FRNCSC, so it gives F, N and C, "FNC".
    if (consonants.size() >= 4)
        return QString(consonants.at(0)) + consonants.at(2) + consonants.at(3);
    return Tre(consonants, vowels);
}

QChar LetteraMese(int month)
{
    return month >= 1 && month <= 12 ? kMesi.at(month - 1) : QChar();
}

QString CalcolaCodFisc(const QString &cognome, const QString &nome, const QDate &nascita, QChar sesso,
                       const QString &codiceCatastale)
{
    if (LettereCodFisc(cognome).isEmpty() || LettereCodFisc(nome).isEmpty() || !nascita.isValid()
        || (sesso != u'M' && sesso != u'F'))
        return QString();
    const QString place = TextRules::UpperAscii(codiceCatastale);
    if (place.size() != 4 || !IsCapital(place.at(0)) || !SoloCifre(place.mid(1)))
        return QString();
    // Born on the 5th, a woman gets 45 and a man 05; the year keeps its last two digits, so 1985
    // gives "85".
    const int day = nascita.day() + (sesso == u'F' ? 40 : 0);
    QString code = CodiceCognome(cognome) + CodiceNome(nome)
                   + QString::asprintf("%02d", nascita.year() % 100) + LetteraMese(nascita.month())
                   + QString::asprintf("%02d", day) + place;
    return code + CarattereControlloCodFisc(code);
}

} // namespace Checks
