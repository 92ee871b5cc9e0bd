#include "archive/FoglioExcel.h"

#include "base/ShortText.h"
#include "base/TextRules.h"

#include <QIODevice>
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
// One piece of the document, encoded and written. The pieces go to a temporary file that
// replaces the old export only when complete, so there is nothing to gain from flushing each
// one: the device buffers them, and the final commit reports any failure.
class PieceWriter
{
public:
    explicit PieceWriter(QIODevice &out) : m_out(out) {}

    void operator()(const QString &piece)
    {
        const QByteArray bytes = ShortText::ToWin1252(piece);
        if (m_out.write(bytes) != bytes.size())
            throw std::runtime_error("spreadsheet write failed");
    }

private:
    QIODevice &m_out;
};
} // namespace

// A data cell. Excel reads every cell of the table as text from x:str; LibreOffice ignores
// that and takes its own marker, the text number format "@" in sdnum, without which a tax or
// VAT number loses its leading zeros and a card number turns into a float.
const QString kCellaTesto = QStringLiteral("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">");

void Scrivi(QIODevice &out, const QString &foglio, const QList<Colonna> &colonne, int righe, const Cella &cella)
{
    PieceWriter put(out);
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
    for (int row = 0; row < righe; ++row) {
        put(QStringLiteral("<tr>"));
        for (int k = 1; k <= colonne.size(); ++k)
            put(kCellaTesto + Escape(TextRules::Trim(cella(row, k)))
                + QStringLiteral("</td>"));
        put(QStringLiteral("</tr>"));
    }
    put(QStringLiteral("</table>"));
    put(QStringLiteral("</body>"));
    put(QStringLiteral("</html>"));
}

} // namespace FoglioExcel
