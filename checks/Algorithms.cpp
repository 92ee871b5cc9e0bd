/*
 * Holds the identifier checks: a lookup of a VAT office by its three-digit code, the Luhn test on
 * a card number, and the IBAN remainder. The IBAN text is rearranged, its letters are turned into
 * numbers, and it is then divided by 97 piece by piece.
 */
#include "checks/Algorithms.h"

#include "base/TextRules.h"

#include <QList>

namespace Checks {

namespace {
// Only the ASCII capitals count; lower-case and accented letters are left as they are.
bool IsCapital(QChar c)
{
    return c >= u'A' && c <= u'Z';
}
} // namespace

const std::array<UfficioIva, 104> kUfficiIva = {{
    {"001", "Torino"}, {"002", "Vercelli"}, {"003", "Novara"}, {"004", "Cuneo"},
    {"005", "Asti"}, {"006", "Alessandria"}, {"007", "Aosta"}, {"008", "Imperia"},
    {"009", "Savona"}, {"010", "Genova 1"}, {"011", "La Spezia"}, {"012", "Varese"},
    {"013", "Como"}, {"014", "Sondrio"}, {"015", "Milano 1"}, {"016", "Bergamo"},
    {"017", "Brescia 1"}, {"018", "Pavia"}, {"019", "Cremona"}, {"020", "Mantova"},
    {"021", "Bolzano"}, {"022", "Trento"}, {"023", "Verona"}, {"024", "Vicenza"},
    {"025", "Belluno"}, {"026", "Treviso"}, {"027", "Venezia"}, {"028", "Padova"},
    {"029", "Rovigo"}, {"030", "Udine"}, {"031", "Gorizia"}, {"032", "Trieste"},
    {"033", "Piacenza"}, {"034", "Parma"}, {"035", "Reggio Emilia"}, {"036", "Modena"},
    {"037", "Bologna 1"}, {"038", "Ferrara"}, {"039", "Ravenna"}, {"040", "Forl\u00EC"},
    {"041", "Pesaro"}, {"042", "Ancona"}, {"043", "Macerata"}, {"044", "Ascoli Piceno"},
    {"045", "Massa Carrara"}, {"046", "Lucca"}, {"047", "Pistoia"}, {"048", "Firenze 1"},
    {"049", "Livorno"}, {"050", "Pisa"}, {"051", "Arezzo"}, {"052", "Siena"},
    {"053", "Grosseto"}, {"054", "Perugia"}, {"055", "Terni"}, {"056", "Viterbo"},
    {"057", "Rieti"}, {"058", "Roma 1"}, {"059", "Latina"}, {"060", "Frosinone"},
    {"061", "Caserta"}, {"062", "Benevento"}, {"063", "Napoli 1"}, {"064", "Avellino"},
    {"065", "Salerno"}, {"066", "Aquila"}, {"067", "Teramo"}, {"068", "Pescara"},
    {"069", "Chieti"}, {"070", "Campobasso"}, {"071", "Foggia"}, {"072", "Bari"},
    {"073", "Taranto"}, {"074", "Brindisi"}, {"075", "Lecce"}, {"076", "Potenza"},
    {"077", "Matera"}, {"078", "Cosenza"}, {"079", "Catanzaro"}, {"080", "Reggio Calabria"},
    {"081", "Trapani"}, {"082", "Palermo"}, {"083", "Messina"}, {"084", "Agrigento"},
    {"085", "Caltanissetta"}, {"086", "Enna"}, {"087", "Catania"}, {"088", "Ragusa"},
    {"089", "Siracusa"}, {"090", "Sassari"}, {"091", "Nuoro"}, {"092", "Cagliari"},
    {"093", "Pordenone"}, {"094", "Isernia"}, {"095", "Oristano"}, {"096", "Monza (Milano 2)"},
    {"097", "Prato (Firenze 2)"}, {"098", "Brescia 2"}, {"099", "Chiavari (Genova 2)"}, {"100", "Roma 2"},
    {"101", "Bologna 2"}, {"102", "Napoli 2"}, {"120", "Bologna 2"}, {"121", "Napoli 2"},
}};

QString UfficiIva(const QString &codice)
{
    // A linear walk comparing the whole code, so "15" or "015 " finds nothing.
    for (const UfficioIva &u : kUfficiIva)
        if (codice == QLatin1String(u.codice))
            return QString::fromUtf8(u.ufficio);
    return QString();
}

int ControllaCarta(const QString &text)
{
    // Each character becomes one single-byte character; at most 21 are kept and the
    // digits are read among the first 20 of them.
    const QList<uint> characters = text.toUcs4().mid(0, 21);
    QList<int> digits;
    for (int i = 0; i < characters.size() && i < 20; ++i)
        if (characters.at(i) >= '0' && characters.at(i) <= '9')
            digits.append(int(characters.at(i) - '0'));
    const int count = digits.size();
    if (count < 1)
        return 0;
    int sum = 0;
    // Every digit but the last is summed: the one next to the check digit, and every second one
    // leftwards from it, is doubled, and 9 is taken off a result of 10 or more.
    for (int p = count - 1; p >= 1; --p) {   // 1-based positions, right to left
        int v = digits.at(p - 1);
        if ((count - p) % 2 == 1) {
            v *= 2;
            if (v >= 10)
                v -= 9;
        }
        sum += v;
    }
    // The digit that brings the sum to a multiple of 10. Example: for "79927398713" the ten
    // payload digits sum to 67, so the check is 3, which matches the last digit.
    const int check = (10 - sum % 10) % 10;
    if (digits.at(count - 1) != check)
        return 0;
    // The character code of the first digit minus 50, which is the digit minus 2: "7" gives 5,
    // while "0" and "1" give -2 and -1.
    return ('0' + digits.at(0)) - 50;
}

bool ControllaIban(const QString &text)
{
    QString compact = text;
    // Only ordinary spaces are removed before the remainder is taken.
    compact.remove(QLatin1Char(' '));
    return ModuloIban(compact) == 1;
}

int ModuloIban(const QString &text)
{
    QString s = TextRules::UpperAscii(text);
    // The first "IBAN" found anywhere in the text is cut out, so a printed prefix takes no part in
    // the sum.
    const qsizetype iban = s.indexOf(QLatin1String("IBAN"));
    if (iban >= 0)
        s.remove(iban, 4);
    // The first four characters, which are the country code and check digits in a well-formed
    // IBAN, move to the end.
    s = s.mid(4) + s.left(4);
    s = ConvertiLettereIban(s);

    // The remainder is taken piece by piece so that no number has more than nine digits:
    // each piece is the previous remainder followed by as many digits as fit.
    qsizetype pos = 0;
    qsizetype n = 9;
    QString acc;
    int r = 0;
    while (pos < s.size()) {
        if (n > s.size())
            n = s.size();
        acc += s.mid(pos, n);
        // Only plain digits make a number: a sign, a blank or any other character left
        // in the text makes the whole IBAN unreadable.
        if (!SoloCifre(acc))
            return 0;
        r = int(acc.toLongLong() % 97);
        pos += n;
        acc = QString::number(r);
        // Example: a remainder of 45 takes two digits, so the next piece adds 7 more, which keeps
        // every number at nine digits at most.
        n = 9 - acc.size();
    }
    // An empty text never enters the loop and gives 0.
    return r;
}

QString ConvertiLettereIban(const QString &text)
{
    QString out;
    out.reserve(text.size() * 2);
    for (QChar c : text) {
        if (IsCapital(c))
            out += QString::number(c.unicode() - 'A' + 10);
        else
            out += c;
    }
    return out;
}

} // namespace Checks
