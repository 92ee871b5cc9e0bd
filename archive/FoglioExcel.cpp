#include "archive/FoglioExcel.h"

#include "base/ShortText.h"
#include "base/TextRules.h"

#include <QIODevice>
#include <cstring>
#include <stdexcept>

namespace FoglioExcel {

const QList<Colonna> &ColonneClienti()
{
    static const QList<Colonna> colonne = {
        {QStringLiteral("Cognome e nome"), 250},
        {QStringLiteral("Data di nascita"), 200},
        {QStringLiteral("Comune di nascita"), 250},
        {QStringLiteral("Tel. preferenziale"), 250},
        {QStringLiteral("Indirizzo di residenza"), 300},
        {QStringLiteral("Comune di residenza"), 250},
        {QStringLiteral("Modalità di pagamento"), 250},
        {QStringLiteral("Tel. casa"), 250},
        {QStringLiteral("Tel. ufficio"), 250},
        {QStringLiteral("Tel. cellulare"), 250},
        {QStringLiteral("PEC"), 250},
        {QStringLiteral("E-mail"), 250},
        {QStringLiteral("Codice fiscale"), 250},
        {QStringLiteral("Partita IVA"), 250},
        {QStringLiteral("Carta di credito n."), 300},
        {QStringLiteral("Scadenza"), 150},
        {QStringLiteral("IBAN"), 300},
        {QStringLiteral("Estremi documento"), 280},
        {QStringLiteral("Occupazione"), 250},
        {QStringLiteral("Stato civile"), 250},
        {QStringLiteral("Titoli e qualifiche"), 280},
        {QStringLiteral("Prodotti e servizi di interesse"), 300},
        {QStringLiteral("Zona"), 250},
        {QStringLiteral("Questioni in sospeso"), 300},
        {QStringLiteral("Note"), 300},
    };
    return colonne;
}

const QList<Colonna> &ColonneChiamate()
{
    static const QList<Colonna> colonne = {
        {QStringLiteral("Data chiamata"), 150},
        {QStringLiteral("Ora chiamata"), 150},
        {QStringLiteral("Tipo chiamata"), 200},
        {QStringLiteral("Oggetto"), 350},
        {QStringLiteral("Esito"), 300},
        {QStringLiteral("Grado soddisfazione"), 250},
        {QStringLiteral("Durata"), 200},
        {QStringLiteral("Cognome e nome cliente"), 250},
        {QStringLiteral("Codice fiscale"), 200},
        {QStringLiteral("Zona di appartenenza"), 250},
        {QStringLiteral("Tel. preferenziale"), 200},
        {QStringLiteral("Tel. cellulare"), 200},
        {QStringLiteral("Indirizzo e-mail"), 250},
        {QStringLiteral("Note"), 350},
        {QStringLiteral("Operatore o agente"), 250},
    };
    return colonne;
}

QString Escape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        default: out += c;
        }
    }
    return out;
}

namespace {
// The document is formed in blocks of bytes, each written in one call. The blocks go to a
// temporary file that replaces the old export only when complete, so there is nothing to gain
// from flushing each one: the final commit reports any failure.
class BlockWriter
{
public:
    explicit BlockWriter(QIODevice &out) : m_out(out), m_block(2 * kBlock, Qt::Uninitialized) {}

    void operator()(const QString &piece)
    {
        const QByteArray bytes = ShortText::ToWin1252(piece);
        char *at = Room(bytes.size());
        Used(std::copy(bytes.cbegin(), bytes.cend(), at));
    }
    // Room for n bytes more at the returned place; Used tells where the bytes written end.
    char *Room(qsizetype n)
    {
        if (m_block.size() - m_used < n) {
            Flush(true);
            if (m_block.size() < n)
                m_block.resize(n);
        }
        return m_block.data() + m_used;
    }
    void Used(const char *end) { m_used = end - m_block.constData(); }
    // Writes the block once it is full (or always, at the end).
    void Flush(bool always = false)
    {
        if (m_used < kBlock && !always)
            return;
        if (m_out.write(m_block.constData(), m_used) != m_used)
            throw std::runtime_error("spreadsheet write failed");
        m_used = 0;
    }

private:
    static constexpr qsizetype kBlock = 256 * 1024;
    QIODevice &m_out;
    QByteArray m_block;
    qsizetype m_used = 0;
};

template <std::size_t N>
char *Put(char *at, const char (&text)[N])
{
    return std::copy(text, text + N - 1, at);
}

// Whether any of "&<>" is among the eight bytes of x (a word has a zero byte where it equals
// the character repeated).
bool HasMarkup(quint64 x)
{
    constexpr quint64 kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
    const auto zeroByte = [](quint64 v) { return (v - kOnes) & ~v & kHighs; };
    return (zeroByte(x ^ (kOnes * '&')) | zeroByte(x ^ (kOnes * '<')) | zeroByte(x ^ (kOnes * '>'))) != 0;
}

// The cell's bytes, trimmed as TextRules::Trim trims its text (in Windows-1252 the bytes up
// to 32 are exactly the characters up to 32), with the markup characters as entities: copied
// eight bytes at a time up to the first word with markup, then one by one.
char *PutCell(char *at, QByteArrayView cell)
{
    const char *p = cell.data();
    const char *end = p + cell.size();
    while (p < end && static_cast<unsigned char>(*p) <= 32)
        ++p;
    while (end > p && static_cast<unsigned char>(end[-1]) <= 32)
        --end;
    for (quint64 x; end - p >= 8; p += 8, at += 8) {
        std::memcpy(&x, p, 8);
        if (HasMarkup(x))
            break;
        std::memcpy(at, &x, 8);
    }
    for (; p < end; ++p) {
        switch (*p) {
        case '&': at = Put(at, "&amp;"); break;
        case '<': at = Put(at, "&lt;"); break;
        case '>': at = Put(at, "&gt;"); break;
        default: *at++ = *p;
        }
    }
    return at;
}

// One row of the sheet: the one place its bytes are formed.
void PutRow(BlockWriter &put, const QList<QByteArrayView> &cells, int columns)
{
    // A data cell. Excel reads every cell of the table as text from x:str; LibreOffice ignores
    // that and takes its own marker, the text number format "@" in sdnum, without which a tax or
    // VAT number loses its leading zeros and a card number turns into a float.
    static constexpr char kOpen[] = "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">";
    static constexpr char kClose[] = "</td>";
    qsizetype room = 9 + columns * qsizetype(sizeof kOpen + sizeof kClose);
    for (int k = 1; k <= columns && k < cells.size(); ++k)
        room += 5 * cells[k].size();   // every byte an entity, at worst
    char *at = put.Room(room);
    at = Put(at, "<tr>");
    for (int k = 1; k <= columns; ++k) {
        at = Put(at, kOpen);
        at = PutCell(at, k < cells.size() ? cells[k] : QByteArrayView());
        at = Put(at, kClose);
    }
    at = Put(at, "</tr>");
    put.Used(at);
}
} // namespace

void Scrivi(QIODevice &out, const QString &foglio, const QList<Colonna> &colonne, int righe, const Cella &cella)
{
    QList<QByteArray> encoded;
    Scrivi(out, foglio, colonne, righe, [&](int row, QList<QByteArrayView> &cells) {
        encoded.resize(colonne.size() + 1);
        cells.resize(colonne.size() + 1);
        for (int k = 1; k <= colonne.size(); ++k) {
            encoded[k] = ShortText::ToWin1252(cella(row, k));
            cells[k] = encoded[k];
        }
    }, {});
}

bool Scrivi(QIODevice &out, const QString &foglio, const QList<Colonna> &colonne, int righe, const RigaBytes &riga,
            const Avanzamento &avanzamento)
{
    BlockWriter put(out);
    put(QStringLiteral("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                       "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
                       "xmlns=\"http://www.w3.org/TR/REC-html40\">"));
    put(QStringLiteral("<head>"));
    put(QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"));
    put(QStringLiteral("<!--[if gte mso 9]><xml>"));
    put(QStringLiteral("<x:ExcelWorkbook>"));
    put(QStringLiteral("<x:ExcelWorksheets>"));
    put(QStringLiteral("<x:ExcelWorksheet>"));
    put(QStringLiteral("<x:Name>") + foglio + QStringLiteral("</x:Name>"));
    put(QStringLiteral("<x:WorksheetOptions>"));
    put(QStringLiteral("<x:Selected/>"));
    put(QStringLiteral("<x:Panes>"));
    put(QStringLiteral("<x:Pane>"));
    put(QStringLiteral("<x:Number>1</x:Number>"));
    put(QStringLiteral("<x:ActiveRow>3</x:ActiveRow>"));
    put(QStringLiteral("</x:Pane>"));
    put(QStringLiteral("</x:Panes>"));
    put(QStringLiteral("<x:ProtectContents>False</x:ProtectContents>"));
    put(QStringLiteral("<x:ProtectObjects>False</x:ProtectObjects>"));
    put(QStringLiteral("<x:ProtectScenarios>False</x:ProtectScenarios>"));
    put(QStringLiteral("</x:WorksheetOptions>"));
    put(QStringLiteral("</x:ExcelWorksheet>"));
    put(QStringLiteral("</x:ExcelWorksheets>"));
    put(QStringLiteral("</x:ExcelWorkbook>"));
    put(QStringLiteral("</xml><![endif]-->"));
    put(QStringLiteral("</head>"));
    put(QStringLiteral("<body>"));
    put(QStringLiteral("<table x:str>"));
    put(QStringLiteral("<tr>"));
    for (const Colonna &c : colonne)
        put(QStringLiteral("<td style=\"text-align: left; font-weight: bold;\" width=") + QString::number(c.larghezza)
            + QLatin1Char('>') + c.titolo + QStringLiteral("</td>"));
    put(QStringLiteral("</tr>"));
    // Progress is told every so many rows: about a hundred times over the whole sheet.
    const int step = qBound(1, righe / 100, 4096);
    const int columns = int(colonne.size());
    QList<QByteArrayView> cells(columns + 1);
    for (int row = 0; row < righe; ++row) {
        if (avanzamento && row % step == 0 && !avanzamento(row, righe))
            return false;
        riga(row, cells);
        PutRow(put, cells, columns);
        put.Flush();
    }
    put(QStringLiteral("</table>"));
    put(QStringLiteral("</body>"));
    put(QStringLiteral("</html>"));
    put.Flush(true);
    if (avanzamento)
        avanzamento(righe, righe);
    return true;
}

} // namespace FoglioExcel
