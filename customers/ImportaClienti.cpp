/*
 * Turns the bytes of a CSV or vCard file into a table of titled text columns, maps each column to
 * a customer-card field, and builds a candidate card from each row, with its problems and
 * duplicate status, before anything is stored. Data flows through Leggi or LeggiDati (encoding
 * detection and text checks, then LeggiVCard or LeggiCsv), then Corrispondenze for the default
 * mapping and LeggiArchivio for the tax codes and name-phone keys already stored. After that,
 * Esamina builds the Riga list, DaImportare picks rows, Scrivi appends them and Resoconto writes
 * the text report. Long loops call an optional progress callback with done and total counts; a
 * false return stops them, and a reading stopped this way returns false with an empty message. The
 * CSV reader's libcsv callbacks share one CsvStato.
 */
#include "customers/ImportaClienti.h"
#include "customers/RegoleClienti.h"

#include "archive/Archivio.h"
#include "archive/Scan.h"
#include "base/CodiciFiscali.h"
#include "base/ShortText.h"
#include "base/TextRules.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <csv.h>

namespace ImportaClienti {

namespace {

using F = TSchedaCliente;
using L = TSchedaClienteLayout;

// These are the messages returned through the error out-parameter. A read failure stores one of
// them, while a stop asked through the progress callback leaves the message empty.
const QString kMsgIlleggibile = QStringLiteral(
    "Non \u00E8 possibile leggere il file scelto.\n\nAccertarsi che il file esista e che non sia aperto in un altro programma.");
const QString kMsgVuoto = QStringLiteral("Il file scelto \u00E8 vuoto: non c'\u00E8 nessun cliente da importare.");
const QString kMsgGrande = QStringLiteral(
    "Il file scelto \u00E8 troppo grande: si possono importare file fino a 100 MB.\n\nDividere il file in parti pi\u00F9 piccole e importarle una alla volta.");
const QString kMsgNonTesto = QStringLiteral(
    "Il file scelto non \u00E8 un file CSV n\u00E9 un file vCard: contiene dati che non sono testo.");
const QString kMsgFormato = QStringLiteral(
    "Il file scelto non \u00E8 un file CSV n\u00E9 un file vCard.");
const QString kMsgUnaColonna = QStringLiteral(
    "Il file scelto ha una sola colonna: non \u00E8 un file CSV che si possa importare.\n\n"
    "Le colonne devono essere separate da punto e virgola, virgola o tabulazione.");
const QString kMsgSoloTitoli =
    QStringLiteral("Il file scelto contiene solo la riga dei titoli: non c'\u00E8 nessun cliente da importare.");
const QString kMsgVCardVuoto = QStringLiteral("Il file vCard scelto non contiene nessun contatto.");

// The column titles a vCard is read into; they match the card's fields by the same rules as
// the titles of a CSV file.
const QString kVcCognome = QStringLiteral("Cognome");
const QString kVcNome = QStringLiteral("Nome");
// Filled from FN, the formatted name. Its normalised title maps to the Cliente field, but Esamina
// replaces that value whenever Cognome or Nome is present.
const QString kVcNomeCompleto = QStringLiteral("Cognome e nome");
const QString kVcPreferenziale = QStringLiteral("Tel. preferenziale");
const QString kVcCasa = QStringLiteral("Tel. casa");
const QString kVcUfficio = QStringLiteral("Tel. ufficio");
const QString kVcCellulare = QStringLiteral("Tel. cellulare");
// Altri telefoni, Altre e-mail and Azienda all normalise to synonyms of Note, so by default all
// three land in the Note field, joined with " - ".
const QString kVcAltriTelefoni = QStringLiteral("Altri telefoni");
const QString kVcEmail = QStringLiteral("E-mail");
const QString kVcAltreEmail = QStringLiteral("Altre e-mail");
const QString kVcIndirizzo = QStringLiteral("Indirizzo");
const QString kVcCap = QStringLiteral("CAP");
const QString kVcComune = QStringLiteral("Comune");
const QString kVcProvincia = QStringLiteral("Provincia");
const QString kVcNascita = QStringLiteral("Data di nascita");
const QString kVcOccupazione = QStringLiteral("Occupazione");
const QString kVcAzienda = QStringLiteral("Azienda");
const QString kVcNote = QStringLiteral("Note");

// A null callback means carry on; otherwise a false return from the callback asks the caller to
// stop.
bool Progresso(const std::function<bool(qint64, qint64)> &progress, qint64 done, qint64 total)
{
    return !progress || progress(done, total);
}

// ---------------------------------------------------------------- text and encodings

bool IsUtf8(QByteArrayView bytes)
{
    // Stateless decoding of the whole buffer: any invalid or truncated sequence sets the error
    // flag. The result is therefore true only for bytes that are valid UTF-8 throughout. The
    // decoder has to be run over the bytes for hasError to report anything.
    QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = d(bytes);
    return !d.hasError();
}

QString Decodifica(QByteArrayView bytes, bool utf8)
{
    // Bytes that are not UTF-8 are read as Windows-1252. This is the fallback for every CSV field
    // and vCard value.
    return utf8 ? QString::fromUtf8(bytes) : ShortText::FromWin1252(bytes);
}

// ---------------------------------------------------------------- CSV (libcsv)

// The separator of the first record (the titles): the one of ";", "," and tab met most often outside
// quotes; a null QChar when none is.
QChar Separatore(QByteArrayView bytes)
{
    // The counts are for ';', ',' and tab, in that order. On a tie the earlier one wins, so a
    // title line with two semicolons and two commas is split at ';'.
    int counts[3] = {0, 0, 0};
    bool quoted = false;
    qsizetype start = 0;   // blank lines before the titles
    while (start < bytes.size() && static_cast<unsigned char>(bytes[start]) <= ' ')
        ++start;
    // Only the first 64 KiB after the leading blanks are scanned, so a huge title record without a
    // line end cannot make the count walk the whole file.
    const qsizetype end = qMin<qsizetype>(bytes.size(), start + (1 << 16));
    for (qsizetype i = start; i < end; ++i) {
        const char c = bytes[i];
        // A double quote toggles the quoted state, so separators and line ends inside a quoted
        // title are not counted. A doubled quote toggles twice and leaves the state unchanged.
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && c == ';')
            ++counts[0];
        else if (!quoted && c == ',')
            ++counts[1];
        else if (!quoted && c == '\t')
            ++counts[2];
    }
    const QChar chars[3] = {u';', u',', u'\t'};
    int best = 0;
    for (int k = 1; k < 3; ++k)
        if (counts[k] > counts[best])
            best = k;
    // All counts at zero mean the title line holds no separator; LeggiCsv then refuses the file as
    // having a single column.
    return counts[best] > 0 ? chars[best] : QChar();
}

// Given to libcsv as the space test when tab is the separator. Only spaces then count as blanks,
// so the separator itself is never taken for padding around a field.
int SpazioNonTab(unsigned char c)
{
    return c == ' ';
}
// The space test for the ';' and ',' separators, where spaces and tabs both count as blanks.
int Spazio(unsigned char c)
{
    return c == ' ' || c == '\t';
}

// State shared by the libcsv callbacks through their void pointer: the fields of the row being
// read, the rows completed so far, and the character that ended the last row.
struct CsvStato {
    bool utf8 = true;
    QStringList campi;
    QList<QStringList> righe;
    int fine = 0;   // the character that ended the last row
};

// Field callback. Each field libcsv reports is decoded at once with the file's encoding and
// appended to the current row.
void CsvCampo(void *data, size_t length, void *state)
{
    auto *s = static_cast<CsvStato *>(state);
    s->campi << Decodifica(QByteArrayView(static_cast<const char *>(data), qsizetype(length)), s->utf8);
}

// Every line counts, blank ones too, so that row numbers are those a spreadsheet shows:
// libcsv reports each line end outside a record (CSV_REPALL_NL), and the line feed of a
// CR LF pair is not a row of its own.
void CsvFineRiga(int c, void *state)
{
    auto *s = static_cast<CsvStato *>(state);
    // Trace for "a;b\r\n": '\r' closes the row [a, b], then '\n' arrives with no fields after '\r'
    // and is skipped. A blank "\r\n" line still adds one empty row through its '\r'.
    const bool crlf = s->campi.isEmpty() && c == '\n' && s->fine == '\r';
    s->fine = c;
    if (crlf)
        return;
    // Blank lines append an empty list, so they still take up an index in righe.
    s->righe << s->campi;
    s->campi.clear();
}

bool LeggiCsv(QByteArrayView bytes, bool utf8, Tabella *t, QString *errore,
              const std::function<bool(qint64, qint64)> &progress)
{
    // The separator is fixed from the title line and used for the whole file.
    const QChar sep = Separatore(bytes);
    if (sep.isNull()) {
        *errore = kMsgUnaColonna;
        return false;
    }
    t->separatore = sep;
    csv_parser parser;
    // CSV_REPALL_NL makes libcsv report every line end, which CsvFineRiga needs in order to count
    // blank lines.
    if (csv_init(&parser, CSV_REPALL_NL) != 0) {
        *errore = kMsgIlleggibile;
        return false;
    }
    csv_set_delim(&parser, static_cast<unsigned char>(sep.unicode()));
    csv_set_space_func(&parser, sep == u'\t' ? SpazioNonTab : Spazio);
    CsvStato stato;
    stato.utf8 = utf8;
    // The bytes go to libcsv in 1 MiB chunks so that the progress callback can be called between
    // them. libcsv keeps a field that is split across two chunks in its own state.
    constexpr qsizetype kPezzo = 1 << 20;
    for (qsizetype at = 0; at < bytes.size(); at += kPezzo) {
        const qsizetype n = qMin(kPezzo, bytes.size() - at);
        // csv_parse returns how many bytes it consumed. A count short of the chunk means it
        // stopped on an error, which is reported as a format problem.
        if (csv_parse(&parser, bytes.data() + at, size_t(n), CsvCampo, CsvFineRiga, &stato) != size_t(n)) {
            csv_free(&parser);
            *errore = kMsgFormato;
            return false;
        }
        // A stop from the callback frees the parser and returns false with an empty message. This
        // tells the caller the stop was the user's choice, not a bad file.
        if (!Progresso(progress, at + n, bytes.size())) {
            csv_free(&parser);
            errore->clear();
            return false;
        }
    }
    // csv_fini flushes the last field and row when the file does not end with a line end.
    csv_fini(&parser, CsvCampo, CsvFineRiga, &stato);
    csv_free(&parser);
    // The titles are the first line that holds anything.
    int titoli = 0;
    // Leading rows whose cells are all blank after trimming are skipped. If every row is like
    // that, the file is reported empty.
    while (titoli < stato.righe.size()
           && std::all_of(stato.righe[titoli].cbegin(), stato.righe[titoli].cend(),
                          [](const QString &c) { return TextRules::Trim(c).isEmpty(); }))
        ++titoli;
    if (titoli == stato.righe.size()) {
        *errore = kMsgVuoto;
        return false;
    }
    // The widest row, titles included, sets the column count. A data row longer than the title
    // line therefore still gets titled columns.
    int colonne = 0;
    for (const QStringList &r : std::as_const(stato.righe))
        colonne = qMax(colonne, int(r.size()));
    if (colonne < 2) {
        *errore = kMsgUnaColonna;
        return false;
    }
    t->titoli = stato.righe[titoli];
    for (QString &titolo : t->titoli)
        titolo = TextRules::Trim(titolo);
    while (t->titoli.size() < colonne)
        t->titoli << QString();
    // Missing or blank titles are numbered from 1; for example, a blank third title reads "Colonna
    // 3".
    for (int k = 0; k < colonne; ++k)
        if (t->titoli[k].isEmpty())
            t->titoli[k] = QStringLiteral("Colonna %1").arg(k + 1);
    // Data rows start after the title row. Blank ones are dropped, and short ones are padded with
    // empty cells to the column count.
    for (int i = titoli + 1; i < stato.righe.size(); ++i) {
        QStringList &r = stato.righe[i];
        bool vuota = true;
        for (const QString &c : std::as_const(r))
            if (!TextRules::Trim(c).isEmpty()) {
                vuota = false;
                break;
            }
        if (vuota)
            continue;
        while (r.size() < colonne)
            r << QString();
        t->righe << r;
        t->numeri << i + 1;
    }
    // Reached when only the title line and blank lines were found, leaving nothing to import.
    if (t->righe.isEmpty()) {
        *errore = kMsgSoloTitoli;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- vCard

struct Proprieta {
    QByteArray nome;                        // in capitals, without group
    QList<QPair<QByteArray, QByteArray>> parametri;   // name in capitals ("" for a bare 2.1 type), value
    // The raw bytes after the first unquoted colon, still encoded as they are in the file.
    QByteArray valore;
};

// Returns the value of the first parameter with this name, or an empty array when none has it. An
// absent parameter and an empty one therefore look the same.
QByteArray Parametro(const Proprieta &p, const QByteArray &nome)
{
    for (const auto &[n, v] : p.parametri)
        if (n == nome)
            return v;
    return {};
}

// The types of TEL, EMAIL, ADR in lower case: TYPE=a,b, TYPE="a,b", repeated TYPE, bare 2.1 types.
QSet<QByteArray> Tipi(const Proprieta &p)
{
    // Quotes are stripped and comma lists split, so TYPE="home,voice" and a bare 2.1 type HOME
    // both give "home". A PREF parameter of any value adds "pref".
    QSet<QByteArray> out;
    for (const auto &[n, v] : p.parametri) {
        if (n == "TYPE" || n.isEmpty()) {
            QByteArray value = v;
            value.replace('"', "");
            for (const QByteArray &t : value.split(','))
                out.insert(t.trimmed().toLower());
        } else if (n == "PREF") {
            out.insert("pref");
        }
    }
    return out;
}

// Each "=XY" with two hex digits becomes that byte. An "=" without two hex digits after it is kept
// as written, except a lone "=" as the last byte, which is a soft line break and is dropped.
QByteArray DecodificaQuotedPrintable(const QByteArray &in)
{
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '=' && i + 2 < in.size()) {
            bool ok = false;
            const int v = in.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += char(v);
                i += 2;
                continue;
            }
        }
        if (c == '=' && i + 1 >= in.size())
            break;   // a soft break left at the end
        out += c;
    }
    return out;
}

// The property's value as text: quoted-printable and base64 undone, then its charset (or the
// file's encoding) decoded.
QString Testo(const Proprieta &p, bool utf8)
{
    QByteArray raw = p.valore;
    const QByteArray encoding = Parametro(p, "ENCODING").toUpper();
    // Both the 3.0 form ENCODING=QUOTED-PRINTABLE and a bare 2.1 QUOTED-PRINTABLE parameter turn
    // the decoding on.
    bool qp = encoding == "QUOTED-PRINTABLE";
    for (const auto &[n, v] : p.parametri)
        if (n.isEmpty() && v.toUpper() == "QUOTED-PRINTABLE")
            qp = true;
    if (qp)
        raw = DecodificaQuotedPrintable(raw);
    const QByteArray charset = Parametro(p, "CHARSET");
    // A CHARSET that Qt knows decodes the bytes with that codec. The Windows-1252, CP1252 and
    // ISO-8859-15 names are read with the Windows-1252 table, and any other charset is ignored.
    if (!charset.isEmpty()) {
        if (auto enc = QStringConverter::encodingForName(charset.constData())) {
            QStringDecoder d(*enc);
            return d(raw);
        }
        const QByteArray c = charset.toUpper();
        if (c == "WINDOWS-1252" || c == "CP1252" || c == "ISO-8859-15")
            return ShortText::FromWin1252(raw);
    }
    // Without a usable charset, the file's encoding applies, but UTF-8 is used only if these bytes
    // are valid UTF-8 on their own. A quoted-printable value in Windows-1252 inside a UTF-8 file
    // is therefore still read.
    return Decodifica(raw, utf8 && IsUtf8(raw));
}

// Splits a structured value at its unescaped ";" and undoes the escapes of each part.
QStringList Parti(const QString &value)
{
    QStringList out;
    QString cur;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash takes the next character literally, except n or N, which becomes a line
        // break; so "Via Roma\, 1" stays one part with its comma. A lone trailing backslash is
        // kept.
        if (c == u'\\' && i + 1 < value.size()) {
            const QChar n = value[++i];
            cur += (n == u'n' || n == u'N') ? QChar(u'\n') : n;
        } else if (c == u';') {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The part after the last separator is always added, so an empty value gives one empty part
    // and "a;;b" gives three parts.
    out << cur;
    return out;
}

// Flattens a structured value into one line by joining its parts with spaces. Escaped line breaks
// stay in the result.
QString Semplice(const QString &value)
{
    return Parti(value).join(QLatin1Char(' '));
}

// A property line: [group.]NAME[;param[=value]]*:value. Colons inside quoted parameter values
// do not end the name.
bool Analizza(const QByteArray &line, Proprieta *p)
{
    // The first colon outside double quotes ends the name and parameters. A line without one is
    // not a property, and the caller skips it.
    bool quoted = false;
    qsizetype colon = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon < 0)
        return false;
    p->valore = line.mid(colon + 1);
    const QList<QByteArray> pieces = line.left(colon).split(';');
    QByteArray nome = pieces.first().trimmed().toUpper();
    // A group prefix is dropped at the last dot, so "item1.TEL" becomes "TEL".
    if (const qsizetype dot = nome.lastIndexOf('.'); dot >= 0)
        nome = nome.mid(dot + 1);
    p->nome = nome;
    p->parametri.clear();
    for (int k = 1; k < pieces.size(); ++k) {
        const QByteArray &piece = pieces[k];
        const qsizetype eq = piece.indexOf('=');
        // A piece without "=" is a bare 2.1 parameter stored with an empty name; for example,
        // ";CELL" gives ("", "CELL").
        if (eq < 0)
            p->parametri.append({QByteArray(), piece.trimmed()});
        else
            p->parametri.append({piece.left(eq).trimmed().toUpper(), piece.mid(eq + 1).trimmed()});
    }
    return true;
}

bool QuotedPrintable(const QByteArray &line)
{
    // Looks for QUOTED-PRINTABLE anywhere in the text before the first colon, which covers both
    // the 2.1 and the 3.0 form.
    const qsizetype colon = line.indexOf(':');
    return colon > 0 && line.left(colon).toUpper().contains("QUOTED-PRINTABLE");
}

// The logical lines of the file: folded lines joined (a line starting with a blank continues
// the one before), and quoted-printable values continued over a "=" at the end of a line.
QList<QByteArray> Linee(QByteArrayView bytes)
{
    // Splitting at line feeds alone and then dropping a trailing carriage return handles both LF
    // and CR LF files.
    QList<QByteArray> raw = QByteArray(bytes.data(), bytes.size()).split('\n');
    QList<QByteArray> out;
    bool qpContinues = false;
    for (QByteArray line : raw) {
        if (line.endsWith('\r'))
            line.chop(1);
        // While a quoted-printable value ends with "=", the next physical line continues it
        // verbatim: the "=" is removed and the line appended, leading blanks included.
        if (qpContinues && !out.isEmpty()) {
            out.last().chop(1);   // the soft break
            out.last() += line;
        } else if (!out.isEmpty() && !line.isEmpty() && (line[0] == ' ' || line[0] == '\t')) {
            out.last() += line.mid(1);
        } else {
            out << line;
        }
        // Recomputed after each append, so a value spread over several physical lines keeps
        // joining until one of them no longer ends with "=".
        qpContinues = !out.isEmpty() && out.last().endsWith('=') && QuotedPrintable(out.last());
    }
    return out;
}

QString DataVCard(const QString &value)
{
    // 1980-02-01, 19800201, 1980-02-01T00:00:00Z; --0201 (no year) is left as written.
    QString v = value.section(u'T', 0, 0).remove(u'-');
    // After the time part and the dashes are cut, eight digits are read as year, month and day and
    // rewritten as day/month/year; "1980-02-01T00:00:00Z" gives "01/02/1980". Anything else is
    // returned unchanged.
    if (v.size() == 8 && std::all_of(v.begin(), v.end(), [](QChar c) { return c.isDigit(); }))
        return v.mid(6, 2) + u'/' + v.mid(4, 2) + u'/' + v.left(4);
    return value;
}

bool LeggiVCard(QByteArrayView bytes, bool utf8, Tabella *t, QString *errore,
                const std::function<bool(qint64, qint64)> &progress)
{
    t->formato = Formato::VCard;
    t->titoli = {kVcCognome, kVcNome, kVcNomeCompleto, kVcPreferenziale, kVcCasa, kVcUfficio, kVcCellulare,
                 kVcAltriTelefoni, kVcEmail, kVcAltreEmail, kVcIndirizzo, kVcCap, kVcComune, kVcProvincia,
                 kVcNascita, kVcOccupazione, kVcAzienda, kVcNote};
    // The vCard columns are fixed. col maps each title to its position so that properties can be
    // stored by title.
    const QHash<QString, int> col = [&] {
        QHash<QString, int> h;
        for (int k = 0; k < t->titoli.size(); ++k)
            h.insert(t->titoli[k], k);
        return h;
    }();
    const QList<QByteArray> lines = Linee(bytes);
    QStringList row;
    bool inCard = false;
    int cards = 0;
    QStringList telefoni, email;
    QString preferito;
    // The first value for a box wins: a later property of the same kind never overwrites a filled
    // cell.
    auto put = [&](const QString &title, const QString &text) {
        QString &cell = row[col.value(title)];
        if (cell.isEmpty())
            cell = text;
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Progress is reported every 4096 logical lines, and a stop returns false with an empty
        // message.
        if (i % 4096 == 0 && !Progresso(progress, i, lines.size())) {
            errore->clear();
            return false;
        }
        const QByteArray &line = lines[i];
        // Blank lines are skipped; the Latin-1 conversion is used only for this test.
        if (TextRules::Trim(QString::fromLatin1(line)).isEmpty())
            continue;
        Proprieta p;
        if (!Analizza(line, &p))
            continue;
        // BEGIN:VCARD starts a fresh row and clears the per-card phone and e-mail lists.
        // Properties met outside a card are ignored.
        if (p.nome == "BEGIN" && p.valore.trimmed().toUpper() == "VCARD") {
            inCard = true;
            row = QStringList(t->titoli.size(), QString());
            telefoni.clear();
            email.clear();
            preferito.clear();
            continue;
        }
        if (!inCard)
            continue;
        // Any END property closes the card, whatever its value. The row is then completed and
        // appended, numbered by its 1-based position among the cards.
        if (p.nome == "END") {
            inCard = false;
            ++cards;
            // The preferred number, or the first one, is the preferential phone; the numbers
            // that found no box of their own go to "Altri telefoni", the e-mails after the
            // first to "Altre e-mail".
            if (!telefoni.isEmpty())
                row[col.value(kVcPreferenziale)] = preferito.isEmpty() ? telefoni.first() : preferito;
            // For example, with TEL;CELL:333, TEL;HOME:02 and TEL;FAX:06, 333 goes to Tel.
            // cellulare and, being first, also to Tel. preferenziale. 02 goes to Tel. casa, and
            // 06, kept out of the boxes as a fax, goes to Altri telefoni.
            QStringList altri;
            for (const QString &n : std::as_const(telefoni))
                if (n != row[col.value(kVcPreferenziale)] && n != row[col.value(kVcCasa)]
                    && n != row[col.value(kVcUfficio)] && n != row[col.value(kVcCellulare)])
                    altri << n;
            row[col.value(kVcAltriTelefoni)] = altri.join(QStringLiteral(", "));
            // A preferred address was put at the front of the list, so it becomes E-mail; the rest
            // stay in file order for Altre e-mail.
            if (!email.isEmpty())
                row[col.value(kVcEmail)] = email.takeFirst();
            row[col.value(kVcAltreEmail)] = email.join(QStringLiteral(", "));
            t->righe << row;
            t->numeri << cards;
            continue;
        }
        const QString value = Testo(p, utf8);
        // N is family;given;additional;…, so the family name goes to Cognome and the given and
        // additional names go to Nome.
        if (p.nome == "N") {
            const QStringList parts = Parti(value);
            put(kVcCognome, parts.value(0).simplified());
            put(kVcNome, (parts.value(1) + u' ' + parts.value(2)).simplified());
        } else if (p.nome == "FN") {
            put(kVcNomeCompleto, Semplice(value).simplified());
        } else if (p.nome == "TEL") {
            QString number = Semplice(value).trimmed();
            // A "tel:" URI prefix is removed, and numbers left empty are dropped.
            if (number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
                number = number.mid(4);
            if (number.isEmpty())
                continue;
            const QSet<QByteArray> types = Tipi(p);
            telefoni << number;
            // The first number marked as preferred, by a type or by a PREF parameter, is
            // remembered for Tel. preferenziale.
            if ((types.contains("pref") || !Parametro(p, "PREF").isEmpty()) && preferito.isEmpty())
                preferito = number;
            // A fax stays in the list of numbers but gets no box, so it can still become the
            // preferential phone or go to Altri telefoni.
            if (types.contains("fax"))
                continue;
            // Types are tried as cell, then home, then work, so a number typed both home and cell
            // fills Tel. cellulare.
            if (types.contains("cell"))
                put(kVcCellulare, number);
            else if (types.contains("home"))
                put(kVcCasa, number);
            else if (types.contains("work"))
                put(kVcUfficio, number);
        } else if (p.nome == "EMAIL") {
            const QString address = Semplice(value).trimmed();
            if (address.isEmpty())
                continue;
            if (Tipi(p).contains("pref"))
                email.prepend(address);
            else
                email << address;
        } else if (p.nome == "ADR") {
            // An ADR is skipped once Indirizzo is filled. Its parts are PO
            // box;extended;street;locality;region;code;country: extended and street make
            // Indirizzo, locality goes to Comune, region to Provincia and code to CAP.
            if (!row[col.value(kVcIndirizzo)].isEmpty())
                continue;
            const QStringList parts = Parti(value);
            const QString street = (parts.value(1) + u' ' + parts.value(2)).simplified();
            put(kVcIndirizzo, street);
            put(kVcComune, parts.value(3).simplified());
            put(kVcProvincia, parts.value(4).simplified());
            put(kVcCap, parts.value(5).simplified());
        } else if (p.nome == "BDAY") {
            put(kVcNascita, DataVCard(Semplice(value).trimmed()));
        } else if (p.nome == "TITLE" || p.nome == "ROLE") {
            put(kVcOccupazione, Semplice(value).simplified());
        } else if (p.nome == "ORG") {
            // ORG units are joined with commas, so "a;b" becomes "a, b".
            put(kVcAzienda, Parti(value).join(QStringLiteral(", ")).simplified());
        } else if (p.nome == "NOTE") {
            // NOTE keeps its escaped line breaks here; Esamina later flattens cells that span
            // several lines.
            put(kVcNote, Semplice(value));
        }
    }
    // A file that starts with BEGIN:VCARD but has no card closed by END yields no rows and is
    // refused.
    if (t->righe.isEmpty()) {
        *errore = kMsgVCardVuoto;
        return false;
    }
    return true;
}

bool InizioVCard(QByteArrayView bytes)
{
    qsizetype i = 0;
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) <= ' ')
        ++i;
    // Compares at most 11 bytes, case-insensitively, after any leading blanks and control bytes. A
    // file shorter than that after them can never match.
    return QByteArrayView(bytes.data() + i, qMin<qsizetype>(11, bytes.size() - i)).compare("BEGIN:VCARD", Qt::CaseInsensitive) == 0;
}

// ---------------------------------------------------------------- columns

QString Normalizza(const QString &title)
{
    // Decomposes to NFD so that an accented letter splits into a base letter and a mark, then
    // keeps only ASCII letters (lowered) and digits. "Città" and "CITTA'" both give "citta", and
    // "E-mail" gives "email".
    QString out;
    for (const QChar c : title.normalized(QString::NormalizationForm_D))
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            out += c;
        else if (c >= u'A' && c <= u'Z')
            out += QChar(c.unicode() + 32);
    return out;
}

// One destination with its accepted titles, written in the form Normalizza produces.
struct Sinonimi {
    int destinazione;
    const char *nomi;   // normalised titles, separated by blanks
};
// Cognome and Nome are the split-name destinations; every other entry is a TSchedaClienteLayout
// field. A title matching no listed name maps to Nessuna.
const Sinonimi kSinonimi[] = {
    {Cognome, "cognome surname lastname familyname"},
    {Nome, "nome name firstname givenname"},
    {L::Cliente, "cognomeenome cognomenome nomeecognome nominativo nomecompleto cliente ragionesociale fullname "
                 "displayname contatto"},
    {L::DataNasc, "datadinascita datanascita nascita natoil birthday birthdate dateofbirth compleanno"},
    {L::ComuneNasc, "comunedinascita comunenascita luogodinascita luogonascita birthplace placeofbirth"},
    {L::ProvNasc, "provdinascita provinciadinascita provnascita provincianascita"},
    {L::Sesso, "sesso sex gender genere"},
    {L::Recapito, "telpreferenziale telefonopreferenziale telefono tel telefono1 phone telephone phonenumber recapito "
                  "recapitotelefonico primaryphone"},
    {L::IndirizzoRes, "indirizzo via indirizzodiresidenza residentein indirizzoresidenza address street streetaddress "
                      "homestreet homeaddress address1"},
    {L::ProvRes, "provincia prov provdiresidenza provinciadiresidenza province state region homestate"},
    {L::ComuneRes, "comune citta localita comunediresidenza comuneresidenza city town homecity"},
    {L::CapRes, "cap zip zipcode postalcode postcode codicepostale homepostalcode"},
    {L::Estremi, "modalitadipagamento pagamento payment"},
    {L::TelCasa, "telcasa telefonocasa telefonoabitazione homephone casa"},
    {L::TelUff, "telufficio telefonoufficio telefonolavoro workphone businessphone officephone ufficio"},
    {L::TelCel, "telcellulare cellulare cell cellphone mobile mobilephone telefonocellulare"},
    {L::Fax, "pec postaelettronicacertificata indirizzopec emailpec"},
    {L::Email, "email mail emailaddress indirizzoemail posta postaelettronica email1 emailaddress1 email1value"},
    {L::CodFisc, "codicefiscale codfisc cf taxcode fiscalcode"},
    {L::Carta, "cartadicredito cartadicreditonumero cartadicreditan carta numerocarta creditcard cardnumber"},
    {L::ScadeCarta, "scadenza scadenzacarta expiry expirydate"},
    {L::PartitaIva, "partitaiva piva vat vatnumber"},
    {L::Iban, "iban"},
    {L::Documento, "estremidocumento documento document iddocument"},
    {L::Occupazione, "occupazione professione lavoro occupation job jobtitle title"},
    {L::Civile, "statocivile maritalstatus"},
    {L::Titoli, "titoliequalifiche titolieequalifiche titoli qualifiche"},
    {L::Prodotti, "prodottieservizidiinteresse prodottioservizidiinteresse prodotti interessi"},
    {L::Zona, "zona zonadiappartenenza area zone"},
    {L::Questioni, "questioniinsospeso questioni"},
    {L::Note, "note nota notes comment comments commenti altritelefoni altreemail azienda organizzazione company "
              "organization"},
};

// Captions indexed by field number from 0 to L::Note, used for the mapping choices and in the
// report. The static_assert keeps the count in step with the layout.
const char *const kDidascalie[] = {
    "Cognome e nome", "Data di nascita", "Comune di nascita", "Prov. di nascita", "Sesso", "Tel. preferenziale",
    "Indirizzo di residenza", "Prov. di residenza", "Comune di residenza", "CAP", "Modalit\u00E0 di pagamento",
    "Tel. casa", "Tel. ufficio", "Tel. cellulare", "PEC", "E-mail", "Codice fiscale", "Carta di credito n.",
    "Scadenza", "Partita IVA", "IBAN", "Estremi documento", "Occupazione", "Stato civile", "Titoli e qualifiche",
    "Prodotti o servizi di interesse", "Zona", "Questioni in sospeso", "Note",
};
static_assert(std::size(kDidascalie) == L::Note + 1);

// Keeps only the digits, so "+39 333-12" gives "3933312".
QString Cifre(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if (c.isDigit())
            out += c;
    return out;
}

} // namespace

// ---------------------------------------------------------------- reading

bool LeggiDati(const QByteArray &data, Tabella *t, QString *errore, const std::function<bool(qint64, qint64)> &progress)
{
    *t = Tabella();
    // The table was reset just above, so a failed read never leaves parts of an earlier file.
    errore->clear();
    QByteArrayView bytes(data);
    QByteArray converted;
    bool utf8 = true;
    // A UTF-8 byte order mark is dropped and fixes the encoding, so the UTF-8 test below is not
    // run.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes = bytes.sliced(3);
        t->codifica = QStringLiteral("UTF-8");
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // "Unicode text" as Excel and address books save it: made UTF-8 first.
        QStringDecoder d(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        // UTF-16 is converted before the text checks, because its zero bytes would otherwise fail
        // the NUL test below. After conversion the bytes are UTF-8, so utf8 stays true.
        converted = QString(d(bytes.sliced(2))).toUtf8();
        if (d.hasError()) {
            *errore = kMsgNonTesto;
            return false;
        }
        bytes = converted;
        t->codifica = QStringLiteral("UTF-16");
    }
    // A file made only of blanks and control bytes is reported as empty.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; })) {
        *errore = kMsgVuoto;
        return false;
    }
    // Text has no NUL and hardly any other control character.
    int controls = 0;
    // Only the first 64 KiB are probed. Any NUL refuses the file, and so do more control
    // characters than one in a hundred; in a full 65 536-byte probe that means over 655.
    const qsizetype probe = qMin<qsizetype>(bytes.size(), 1 << 16);
    for (qsizetype i = 0; i < probe; ++i) {
        const unsigned char c = bytes[i];
        if (c == 0) {
            *errore = kMsgNonTesto;
            return false;
        }
        if (c < 32 && c != '\n' && c != '\r' && c != '\t' && c != '\f')
            ++controls;
    }
    if (controls * 100 > probe) {
        *errore = kMsgNonTesto;
        return false;
    }
    if (t->codifica.isEmpty()) {
        // With no byte order mark, the whole buffer must be valid UTF-8 to be read as UTF-8. A
        // single invalid byte sends every field to Windows-1252.
        utf8 = IsUtf8(bytes);
        t->codifica = utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
    }
    // A vCard is recognised by its opening alone. Everything else goes through the markup check
    // and is then tried as CSV.
    if (InizioVCard(bytes))
        return LeggiVCard(bytes, utf8, t, errore, progress);
    // Markup and data files that are text but not a table.
    const QByteArray start = bytes.first(qMin<qsizetype>(256, bytes.size())).toByteArray().trimmed();
    // Files that open with '<', '{', %PDF or BEGIN:VCALENDAR after trimming are refused before
    // libcsv sees them.
    if (start.startsWith('<') || start.startsWith('{') || start.startsWith("%PDF")
        || start.toUpper().startsWith("BEGIN:VCALENDAR")) {
        *errore = kMsgFormato;
        return false;
    }
    return LeggiCsv(bytes, utf8, t, errore, progress);
}

bool Leggi(const QString &path, Tabella *t, QString *errore, const std::function<bool(qint64, qint64)> &progress)
{
    *t = Tabella();
    QFile f(path);
    const QFileInfo info(path);
    // A directory, or a file that will not open, is reported as unreadable. The size limit is
    // checked before any byte is read, so an oversize file is never loaded.
    if (info.isDir() || !f.open(QIODevice::ReadOnly)) {
        *errore = kMsgIlleggibile;
        return false;
    }
    if (f.size() > kDimensioneMassima) {
        *errore = kMsgGrande;
        return false;
    }
    const QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        *errore = kMsgIlleggibile;
        return false;
    }
    // An empty file is caught here, and LeggiDati also catches one made only of blanks.
    if (data.isEmpty()) {
        *errore = kMsgVuoto;
        return false;
    }
    return LeggiDati(data, t, errore, progress);
}

// ---------------------------------------------------------------- mapping

const QList<Scelta> &Scelte()
{
    // Built once: Nessuna first, then Cognome and Nome, then every card field in field order with
    // its caption.
    static const QList<Scelta> scelte = [] {
        QList<Scelta> out;
        out.append({Nessuna, QStringLiteral("(non importare)")});
        out.append({Cognome, QStringLiteral("Cognome (in Cognome e nome)")});
        out.append({Nome, QStringLiteral("Nome (in Cognome e nome)")});
        for (int f = 0; f <= L::Note; ++f)
            out.append({f, QString::fromUtf8(kDidascalie[f])});
        return out;
    }();
    return scelte;
}

// A linear search over the choices; an unknown destination gives an empty caption.
QString Didascalia(int destinazione)
{
    for (const Scelta &s : Scelte())
        if (s.destinazione == destinazione)
            return s.didascalia;
    return {};
}

int DestinazioneDi(const QString &titolo)
{
    // Built once from kSinonimi. A title is normalised and looked up, so "Data di nascita" becomes
    // "datadinascita" and maps to L::DataNasc; no match gives Nessuna.
    static const QHash<QString, int> table = [] {
        QHash<QString, int> h;
        for (const Sinonimi &s : kSinonimi)
            for (const QString &n : QString::fromLatin1(s.nomi).split(u' ', Qt::SkipEmptyParts))
                h.insert(n, s.destinazione);
        return h;
    }();
    return table.value(Normalizza(titolo), Nessuna);
}

// Only the first column for a destination keeps it; later columns with the same one get Nessuna,
// except Note, which may take many columns. For example, the titles "Telefono" and "Tel" give
// Recapito and Nessuna.
QList<int> Corrispondenze(const QStringList &titoli)
{
    QList<int> out;
    QSet<int> taken;
    for (const QString &t : titoli) {
        int d = DestinazioneDi(t);
        if (d != Nessuna && d != L::Note && taken.contains(d))
            d = Nessuna;
        taken.insert(d);
        out << d;
    }
    return out;
}

// ---------------------------------------------------------------- rows

bool LeggiArchivio(Esistenti *esistenti, const std::function<bool(qint64, qint64)> &progress)
{
    // Built in a local and moved out only at the end, so a stopped scan leaves the caller's
    // previous reading untouched.
    Esistenti a;
    TScan<TSchedaCliente> scan(kFileClienti);
    // Progress is reported every 1% of the records, clamped between 1 and 4096; 50 000 records
    // report every 500.
    const int passo = qBound(1, scan.Count() / 100, 4096);
    for (int fatti = 0;; ++fatti) {
        if (fatti % passo == 0 && !Progresso(progress, fatti, scan.Count()))
            return false;
        const auto r = scan.Next();
        if (!r)
            break;
        // Tax codes are stored as upper-case ASCII in Latin-1 bytes, the form Esamina looks them
        // up in.
        const QString cf = TextRules::UpperAscii(r->Get(L::CodFisc));
        if (!cf.isEmpty())
            a.codici.insert(cf.toLatin1());
        const QString key = ChiaveNomeTelefono(*r);
        if (!key.isEmpty())
            a.nomiTelefoni.insert(key);
    }
    *esistenti = std::move(a);
    return true;
}

QString ChiaveNomeTelefono(const TSchedaCliente::View &s)
{
    // Lower-cased name with runs of blanks collapsed, then "|", then the digits of Recapito:
    // "CLIENTE  Uno" with "+39 333-12" gives "cliente uno|3933312". The key is empty when either
    // part is missing, so such records are never matched by name and phone.
    const QString name = TextRules::LowerAscii(s.Get(L::Cliente)).simplified();
    const QString phone = Cifre(s.Get(L::Recapito));
    if (name.isEmpty() || phone.isEmpty())
        return {};
    return name + u'|' + phone;
}

bool Esamina(const Tabella &t, const QList<int> &corr, const Esistenti &archivio, QList<Riga> *righe,
             const std::function<bool(qint64, qint64)> &progress)
{
    // Each table row gives exactly one Riga, in the same order, so indices into righe match the
    // table's rows.
    righe->clear();
    righe->reserve(t.righe.size());
    // For duplicates within the file, the first row with a key is recorded with its number, and
    // later rows with that key point back to it.
    QHash<QString, int> codiciVisti;   // tax code -> row number
    QHash<QString, int> nomiVisti;
    for (int i = 0; i < t.righe.size(); ++i) {
        if (i % 2048 == 0 && !Progresso(progress, i, t.righe.size()))
            return false;
        const QStringList &cells = t.righe[i];
        QString values[L::Note + 1];
        QString cognome, nome;
        auto add = [](QString &to, const QString &v, const QString &sep) {
            if (v.isEmpty())
                return;
            to = to.isEmpty() ? v : to + sep + v;
        };
        // Cells beyond the mapping or the row are ignored. Several columns sent to one field are
        // joined with a space, or with " - " for Note.
        for (int k = 0; k < corr.size() && k < cells.size(); ++k) {
            const int d = corr[k];
            if (d == Nessuna)
                continue;
            QString v = cells[k];
            // The card's boxes hold one line.
            if (v.contains(u'\n') || v.contains(u'\r') || v.contains(u'\t'))
                v = v.simplified();
            v = TextRules::Trim(v);
            if (d == Cognome)
                add(cognome, v, QStringLiteral(" "));
            else if (d == Nome)
                add(nome, v, QStringLiteral(" "));
            else
                add(values[d], v, d == L::Note ? QStringLiteral(" - ") : QStringLiteral(" "));
        }
        // When either half of a split name is present, it replaces whatever a Cliente column gave,
        // surname first. A lone Nome is trimmed and used alone.
        if (!cognome.isEmpty() || !nome.isEmpty())
            values[L::Cliente] = (cognome + u' ' + nome).trimmed();
        // With no Tel. preferenziale, the first of the mobile, home and office numbers stands in
        // for it.
        if (values[L::Recapito].isEmpty())
            for (const int f : {L::TelCel, L::TelCasa, L::TelUff})
                if (!values[f].isEmpty()) {
                    values[L::Recapito] = values[f];
                    break;
                }
        Riga r;
        // The source line or card number, falling back to the 1-based index when the table has no
        // number for the row.
        r.numero = t.numeri.value(i, i + 1);
        bool any = false;
        for (int f = 0; f <= L::Note; ++f) {
            QString v = values[f];
            if (v.isEmpty())
                continue;
            any = true;
            // Fields marked by InMaiuscolo are upper-cased before the width check.
            if (InMaiuscolo(F::Field(f)))
                v = TextRules::UpperAscii(v);
            const int width = F::Def(F::Field(f)).width;
            // A value longer than the field is cut to the field's width and trimmed, and the
            // field's caption is recorded for the report.
            if (v.size() > width) {
                v = TextRules::Trim(v.left(width));
                r.tagliati << QString::fromUtf8(kDidascalie[f]);
            }
            // Characters the archive cannot hold are listed per field, while the value itself is
            // stored as it is.
            const QString lost = ShortText::Unstorable(v);
            if (!lost.isEmpty())
                r.caratteri << QString::fromUtf8(kDidascalie[f]) + QStringLiteral(": ") + lost;
            r.scheda.Set(F::Field(f), v);
        }
        // A row with no value in any field is empty; it is never imported and never reported.
        r.vuota = !any;
        // Every imported card starts with Ricontatta set to kNo.
        r.scheda.Set(L::Ricontatta, kNo);
        const QString cf = r.scheda.Get(L::CodFisc);
        // An invalid tax code or VAT number is only recorded as an error; the row stays
        // importable.
        if (!cf.isEmpty() && !CodiciFiscali::ControllaCodFisc(cf))
            r.errori << QStringLiteral("codice fiscale non valido (%1)").arg(cf);
        const QString piva = r.scheda.Get(L::PartitaIva);
        if (!piva.isEmpty() && !CodiciFiscali::ControllaPartitaIva(piva))
            r.errori << QStringLiteral("partita IVA non valida (%1)").arg(piva);
        if (!r.vuota) {
            // When a tax code is present it decides alone, and the name-phone key is not checked.
            // A match in the archive takes precedence over one found earlier in the file.
            if (!cf.isEmpty()) {
                if (archivio.codici.contains(cf.toLatin1()))
                    r.doppione = Riga::CodFiscInArchivio;
                else if (const auto it = codiciVisti.constFind(cf); it != codiciVisti.cend())
                    r.doppione = Riga::CodFiscNelFile, r.rigaOriginale = it.value();
                else
                    codiciVisti.insert(cf, r.numero);
            } else if (const QString key = ChiaveNomeTelefono(r.scheda); !key.isEmpty()) {
                if (archivio.nomiTelefoni.contains(key))
                    r.doppione = Riga::NomeTelInArchivio;
                else if (const auto it = nomiVisti.constFind(key); it != nomiVisti.cend())
                    r.doppione = Riga::NomeTelNelFile, r.rigaOriginale = it.value();
                else
                    nomiVisti.insert(key, r.numero);
            }
        }
        righe->append(std::move(r));
    }
    // A final progress call at the full count; a false return from it also reports a stop.
    return Progresso(progress, t.righe.size(), t.righe.size());
}

// Returns the indices of the non-empty rows, with duplicates included only when doppioni is true.
// Rows with errors are included.
QList<int> DaImportare(const QList<Riga> &righe, bool doppioni)
{
    QList<int> out;
    for (int i = 0; i < righe.size(); ++i)
        if (!righe[i].vuota && (doppioni || righe[i].doppione == Riga::Unica))
            out << i;
    return out;
}

int Scrivi(const QList<Riga> &righe, const QList<int> &indici, QString *errore)
{
    // The chosen records are laid out back to back, F::Size bytes each and each passed through
    // F::Clean, then appended in a single call.
    QByteArray buffer;
    buffer.resize(qsizetype(indici.size()) * F::Size);
    char *at = buffer.data();
    for (const int i : indici) {
        const F clean = F::Clean(righe[i].scheda);
        std::copy(clean.Data(), clean.Data() + F::Size, at);
        at += F::Size;
    }
    TArchivio a;
    a.Open(kFileClienti, F::Size);
    // Returns the count Append reports as written; Append is also what fills errore.
    const int written = a.Append(buffer.constData(), int(indici.size()), errore);
    a.Close();
    return written;
}

QString Resoconto(const QString &file, const Tabella &t, const QList<Riga> &righe, const QList<int> &importate,
                  bool fatta)
{
    // The unit name, Contatto or Riga, matches how the numbers were assigned.
    const QString unita = t.formato == Formato::VCard ? QStringLiteral("Contatto") : QStringLiteral("Riga");
    QStringList out;
    out << QStringLiteral("Importazione clienti da: %1").arg(QFileInfo(file).fileName());
    out << QStringLiteral("Formato: %1, %2").arg(t.formato == Formato::VCard ? QStringLiteral("vCard") : QStringLiteral("CSV"), t.codifica);
    QStringList imp, dup, cut, chars, err;
    // A set of the imported indices, for quick membership tests.
    const QSet<int> in(importate.cbegin(), importate.cend());
    for (int i = 0; i < righe.size(); ++i) {
        const Riga &r = righe[i];
        const QString head = QStringLiteral("%1 %2: %3").arg(unita).arg(r.numero).arg(r.scheda.Get(F::Cliente));
        // Empty rows are left out of every list and count.
        if (r.vuota)
            continue;
        if (in.contains(i))
            imp << head;
        // A duplicate is listed as skipped only when it was not imported. With duplicates allowed,
        // it appears among the imported rows instead.
        if (r.doppione != Riga::Unica && !in.contains(i)) {
            QString why;
            switch (r.doppione) {
            case Riga::CodFiscInArchivio: why = QStringLiteral("codice fiscale gi\u00E0 in archivio"); break;
            case Riga::CodFiscNelFile: why = QStringLiteral("stesso codice fiscale della riga %1").arg(r.rigaOriginale); break;
            case Riga::NomeTelInArchivio: why = QStringLiteral("stesso nome e telefono di una scheda in archivio"); break;
            case Riga::NomeTelNelFile: why = QStringLiteral("stesso nome e telefono della riga %1").arg(r.rigaOriginale); break;
            case Riga::Unica: break;
            }
            // vCard numbers count contacts, so the back-reference is reworded to refer to a
            // contact.
            if (t.formato == Formato::VCard)
                why.replace(QStringLiteral("della riga"), QStringLiteral("del contatto"));
            dup << head + QStringLiteral(" (") + why + u')';
        }
        // The cut, unstorable-character and error lists cover every non-empty row, whether
        // imported or not.
        if (!r.tagliati.isEmpty())
            cut << head + QStringLiteral(" - tagliati: ") + r.tagliati.join(QStringLiteral(", "));
        if (!r.caratteri.isEmpty())
            chars << head + QStringLiteral(" - diventano \"?\": ") + r.caratteri.join(QStringLiteral("; "));
        if (!r.errori.isEmpty())
            err << head + QStringLiteral(" - ") + r.errori.join(QStringLiteral(", "));
    }
    out << QString();
    // fatta switches the wording from a plan to a result; the list of imported rows appears only
    // after the import.
    out << (fatta ? QStringLiteral("Schede importate: %1").arg(importate.size())
                  : QStringLiteral("Schede da importare: %1").arg(importate.size()));
    out << QStringLiteral("Saltate perch\u00E9 doppie: %1").arg(dup.size());
    out << QStringLiteral("Con valori tagliati: %1").arg(cut.size());
    out << QStringLiteral("Con caratteri non memorizzabili: %1").arg(chars.size());
    out << QStringLiteral("Con errori (importate comunque): %1").arg(err.size());
    // A section with no lines is left out, title included.
    auto section = [&](const QString &title, const QStringList &lines) {
        if (lines.isEmpty())
            return;
        out << QString() << title;
        out << lines;
    };
    if (fatta)
        section(QStringLiteral("Importate:"), imp);
    section(QStringLiteral("Saltate perch\u00E9 doppie:"), dup);
    section(QStringLiteral("Valori tagliati alla larghezza del campo:"), cut);
    section(QStringLiteral("Caratteri che l'archivio non pu\u00F2 contenere (diventano \"?\"):"), chars);
    section(QStringLiteral("Codice fiscale o partita IVA non validi:"), err);
    // Lines are joined with line feeds, and the report ends with one.
    return out.join(u'\n') + u'\n';
}

} // namespace ImportaClienti
