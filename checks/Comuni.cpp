/*
 * Loads the tab-separated municipality table from the program's resources once, at the first call
 * of Tab, and keeps it for the life of the program; every function of Comuni reads that one table.
 * Carica sorts the entries by name and builds, for each one, a comparison key and the offsets
 * where its later words begin. PerCodice uses a hash from code to the index of that code's
 * first-listed name. PerNome compares keys exactly, CodiceDi narrows a name to a single code, and
 * Suggerimenti matches prefixes first and later words second.
 */
#include "checks/Comuni.h"

#include "base/TextRules.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace Checks {

namespace {

// The three lists share one index: entry i of elenco has key chiavi[i] and word offsets parole[i].
struct Tabella {
    QList<Comune> elenco;         // by name
    QList<QString> chiavi;        // the key of each name, same order
    QList<QList<int>> parole;     // where each later word of the name begins in its key
    // Holds indexes into the sorted elenco, not file positions.
    QHash<QString, int> perCodice;   // the name given to each code
};

// Marks the characters after which a new word starts; it is used only to find where later words
// begin.
bool IsWordBreak(QChar c)
{
    return c == u' ' || c == u'-' || c == u'\'' || c == u'(' || c == u'=' || c == u'/' || c == u'.';
}

// A missing resource stops the program; blank lines, lines starting with '#' and lines without
// exactly four tab-separated fields are skipped without notice.
Tabella Carica()
{
    Tabella t;
    QFile file(QStringLiteral(":/checks/Comuni.txt"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the municipality table is missing from the program");
    struct Riga {
        Comune comune;
        bool primaDelCodice;
    };
    QList<Riga> righe;
    QString codicePrecedente;
    const QList<QByteArray> lines = file.readAll().split('\n');
    righe.reserve(lines.size());
    for (const QByteArray &line : lines) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() != 4)
            continue;
        Comune c;
        c.codice = QString::fromLatin1(parts.at(0));
        c.provincia = QString::fromLatin1(parts.at(1));
        c.inVigore = parts.at(2) == "1";
        c.nome = QString::fromUtf8(parts.at(3));
        // Marks the first row of each run of equal codes, which is the row perCodice will point
        // to.
        const bool prima = c.codice != codicePrecedente;   // the file gives each code's name first
        codicePrecedente = c.codice;
        righe.append({c, prima});
    }
    // The sort is stable, so rows equal in name, standing and province keep their file order; in
    // force comes first because a.inVigore is true only for that side.
    std::stable_sort(righe.begin(), righe.end(), [](const Riga &a, const Riga &b) {
        if (a.comune.nome != b.comune.nome)
            return a.comune.nome < b.comune.nome;
        if (a.comune.inVigore != b.comune.inVigore)
            return a.comune.inVigore;
        return a.comune.provincia < b.comune.provincia;
    });
    t.elenco.reserve(righe.size());
    for (const Riga &r : righe) {
        // Inserted before the append, so the entry's index equals the current size of elenco.
        if (r.primaDelCodice)
            t.perCodice.insert(r.comune.codice, int(t.elenco.size()));
        t.elenco.append(r.comune);
        // The key and, for each later word, where it begins in the key.
        QList<int> starts;
        QString key;
        const QString &nome = r.comune.nome;
        for (int i = 0; i < nome.size(); ++i) {
            // Records the key length where a non-break character follows a break, only once the
            // key has something, and never twice at the same offset: "REGGIO NELL'EMILIA" gives
            // the key "REGGIONELLEMILIA" and starts [6, 10].
            if (i > 0 && IsWordBreak(nome.at(i - 1)) && !IsWordBreak(nome.at(i)) && !key.isEmpty()
                && (starts.isEmpty() || starts.last() != key.size()))
                starts.append(int(key.size()));
            const QChar c = nome.at(i);
            // Capitals go in as they are; lower-case letters, digits and non-ASCII characters pass
            // through Chiave so that accents drop; other ASCII signs add nothing.
            if (c >= u'A' && c <= u'Z')
                key += c;
            else if (c.unicode() >= 128 || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
                key += Comuni::Chiave(QString(c));
        }
        t.chiavi.append(key);
        t.parole.append(starts);
    }
    return t;
}

const Tabella &Tab()
{
    // A function-local static: built at the first call, and the language guarantees that
    // initialisation runs only once even when several threads make that first call.
    static const Tabella t = Carica();
    return t;
}

// One capital letter and three digits: "H501" passes, "h501" and "H50" do not.
bool IsCadastralCode(const QString &text)
{
    if (text.size() != 4 || text.at(0) < u'A' || text.at(0) > u'Z')
        return false;
    for (int i = 1; i < 4; ++i)
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return false;
    return true;
}

} // namespace

namespace Comuni {

const QList<Comune> &Elenco()
{
    return Tab().elenco;
}

const Comune *PerCodice(const QString &codice)
{
    const Tabella &t = Tab();
    const auto it = t.perCodice.constFind(codice);
    // The pointer points into the static table, so it stays valid for as long as the program runs.
    return it == t.perCodice.constEnd() ? nullptr : &t.elenco.at(*it);
}

QString Chiave(const QString &text)
{
    // Decomposition splits "ì" into "i" and a separate combining accent; the loop keeps the "i" as
    // "I" and drops the accent, so "Forlì" gives "FORLI".
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString key;
    key.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c >= u'a' && c <= u'z')
            key += QChar(c.unicode() - 32);
        else if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            key += c;
        // accents (left apart by the decomposition), apostrophes, blanks and signs are dropped
    }
    return key;
}

QList<const Comune *> PerNome(const QString &nome, const QString &provincia)
{
    const Tabella &t = Tab();
    const QString key = Chiave(nome);
    const QString prov = TextRules::UpperAscii(TextRules::Trim(provincia));
    QList<const Comune *> out;
    // A text whose key is empty, such as "'", matches nothing.
    if (key.isEmpty())
        return out;
    for (int i = 0; i < t.chiavi.size(); ++i)
        if (t.chiavi.at(i) == key && (prov.isEmpty() || t.elenco.at(i).provincia == prov))
            out.append(&t.elenco.at(i));
    return out;
}

QString CodiceDi(const QString &nome, const QString &provincia)
{
    const QString typed = TextRules::UpperAscii(TextRules::Trim(nome));
    // A typed code stands for itself only when the table holds it; otherwise it is looked up as a
    // name.
    if (IsCadastralCode(typed) && PerCodice(typed))
        return typed;
    const QList<const Comune *> found = PerNome(nome, provincia);
    QSet<QString> codes;
    QSet<QString> inForce;
    for (const Comune *c : found) {
        codes.insert(c->codice);
        if (c->inVigore)
            inForce.insert(c->codice);
    }
    // Sets count each code once, so several old names of one code still give that code; two codes
    // with one of them in force give that one, and two in force give the empty text.
    if (codes.size() == 1)
        return *codes.cbegin();
    if (inForce.size() == 1)
        return *inForce.cbegin();
    return QString();
}

QList<const Comune *> Suggerimenti(const QString &typed, bool conCessati, int massimo)
{
    const Tabella &t = Tab();
    const QString key = Chiave(typed);
    QList<const Comune *> out;
    // Below two key characters there are no suggestions; at two, only prefixes; from three on,
    // later words too.
    if (key.size() < 2)
        return out;
    QList<const Comune *> later;
    // The table is sorted by name, so prefix matches come out in name order; the scan stops once
    // massimo prefix matches are found.
    for (int i = 0; i < t.chiavi.size() && out.size() < massimo; ++i) {
        const Comune &c = t.elenco.at(i);
        if (!conCessati && !c.inVigore)
            continue;
        const QString &k = t.chiavi.at(i);
        if (k.startsWith(key)) {
            out.append(&c);
        } else if (key.size() >= 3) {
            for (int start : t.parole.at(i)) {
                // "EMIL" does not begin "REGGIONELLEMILIA", but it does begin the text from offset
                // 10, so that entry goes to the later list.
                if (QStringView(k).mid(start).startsWith(key)) {
                    later.append(&c);
                    break;
                }
            }
        }
    }
    // Later-word matches fill only the room left after the prefix matches.
    for (const Comune *c : later) {
        if (out.size() >= massimo)
            break;
        out.append(c);
    }
    return out;
}

} // namespace Comuni
} // namespace Checks
