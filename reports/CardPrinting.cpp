/*
 * Fills the customer-card and call-card reports from a card widget's controls, found by their
 * object names. The tables hold patterns in which {name} stands for that control's trimmed text.
 * Compose expands a pattern, and SetMemo writes the result into the memo of that name if the
 * report has one. The report and the PDF export are reused when the card already has a direct
 * child of the expected name, otherwise created. The three customer actions fill the same report
 * and prepare it, then print it, preview it or export it as a PDF.
 */
#include "reports/CardPrinting.h"

#include "ui/OpenURL.h"
#include "reports/ReportEngine.h"
#include "reports/Templates.h"
#include "ui/Dialogs.h"
#include "ui/MessageBox.h"
#include "base/ProgramFolder.h"
#include "base/TextRules.h"
#include "ui/CardKit.h"

#include <memory>

namespace {

// A memo and what goes into it. In the value, {name} stands for the trimmed text of the
// card's control of that name; everything else is written as it is.
struct MemoFill {
    // Name of the report memo to fill.
    const char *memo;
    const char *value;
};

// The customer card: row n fills titCampo n with its title and txtCampo n with its value.
struct SchedaRow {
    // A null title means the caller's zone title is used for that row.
    const char *title;
    const char *value;
};
// Rows are numbered 01 to 24 by position, so their order decides which memos they fill.
const SchedaRow kSchedaRows[] = {
    {"Cognome e nome:", "{txtCliente}"},
    {"Data di nascita:", "{txtDataNasc}"},
    {"Comune di nascita:", "{txtComuneNasc} {txtProvNasc}"},
    {"Sesso:", "{txtSesso}"},
    {"Tel. preferenziale:", "{txtRecapito}"},
    {"Indirizzo di residenza:", "{txtIndirizzoRes}"},
    {"Comune di residenza:", "{txtComuneRes} {txtProvRes}"},
    {"Modalit\u00E0 pagamento:", "{txtEstremi}"},
    {"Tel. casa:", "{txtTelCasa}"},
    {"Tel. ufficio:", "{txtTelUff}"},
    {"Tel. cellulare:", "{txtTelCel}"},
    {"PEC:", "{txtFax}"},
    {"E-mail:", "{txtEmail}"},
    {"Codice fiscale:", "{txtCodFisc}"},
    {"Partita IVA:", "{txtPartitaIva}"},
    {"Carta di credito:", "N. {txtCarta}  -  Scadenza: {txtScadeCarta}"},
    {"IBAN:", "{txtIban}"},
    {"Estremi documento:", "{txtDocumento}"},
    {"Occupazione:", "{txtOccupazione}"},
    {"Titoli e qualifiche:", "{txtTitoli}"},
    {"Prodotti e servizi:", "{txtProdotti}"},
    {nullptr, "{txtZona}"},   // "Zona:" on paper and screen, "Zona di appartenenza:" in the PDF
    {"Questioni in sospeso:", "{txtQuestioni}"},
    {"Note:", "{txtNote}"},
};
// Guards the row count that the numbered memos expect.
static_assert(std::size(kSchedaRows) == 24);

// The call card, in the order the memos are written.
const MemoFill kDocumentoFills[] = {
    {"txtData", "{txtGiornoRit} {txtMeseRit} {lblAnnoRit}"},
    {"txtOra", "{txtOreRit}:{txtMinutiRit}"},
    {"txtTipo", "{txtTipo}"},
    {"txtOggetto", "{txtOggetto}"},
    {"txtEsito", "{txtEsito}"},
    {"txtGrado", "{txtGrado}"},
    {"txtDurata", "{txtDurata}"},
    {"txtCliente", "{txtCliente}"},
    {"txtCodFisc", "{txtCodFisc}"},
    {"txtZona", "{txtZona}"},
    {"txtRecapito", "{txtRecapito}"},
    {"txtTelCel", "{txtTelCel}"},
    {"txtEmail", "{txtEmail}"},
    {"txtNote", "{txtNote}"},
    {"txtOperatore", "{txtOperatore}"},
};

// Copies the literal text and replaces each {name} with the control's trimmed text. A '{' with no
// closing '}' after it is copied as it is. For example, "{txtComuneNasc} {txtProvNasc}" with "Roma
// " and "RM" gives "Roma RM".
QString Compose(const QWidget *card, const char *pattern)
{
    const QString text = QString::fromUtf8(pattern);
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(u'{', i);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'}', open);
        if (close < 0) {
            out += text.mid(i);
            break;
        }
        out += text.mid(i, open - i);
        out += TextRules::Trim(Reports::ControlText(card, text.mid(open + 1, close - open - 1)));
        i = close + 1;
    }
    return out;
}

// A memo the template lacks is skipped without error.
void SetMemo(TReport &report, const QString &name, const QString &text)
{
    if (TReportMemo *memo = report.FindMemo(name))
        memo->SetText(text);
}

TPdfExport *PdfScheda(QWidget *card)
{
    // An existing export object is reused; otherwise a new one is made for the card.
    auto *pdf = card->findChild<TPdfExport *>(QStringLiteral("pdfScheda"), Qt::FindDirectChildrenOnly);
    return pdf ? pdf : Reports::NewPdfScheda(card);
}

} // namespace

namespace Reports {

QString ControlText(const QWidget *form, const QString &name)
{
    return ::ControlText(form ? form->findChild<QWidget *>(name) : nullptr);
}

TReport *SchedaReport(QWidget *card)
{
    // Reuses the card's report named "repScheda" when it has one.
    auto *report = card->findChild<TReport *>(QStringLiteral("repScheda"), Qt::FindDirectChildrenOnly);
    return report ? report : NewSchedaReport(card);
}

void FillScheda(TReport &report, const QWidget *card, const QString &zonaTitle)
{
    report.Page(1)->SetOrientation(TOrientation::Portrait);
    SetMemo(report, QStringLiteral("txtTitolo"), QStringLiteral("SCHEDA ANAGRAFICA CLIENTE"));
    for (int n = 1; n <= int(std::size(kSchedaRows)); ++n) {
        const SchedaRow &row = kSchedaRows[n - 1];
        // Two-digit zero padding: n = 7 gives "07", which fills titCampo07 and txtCampo07.
        const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        // Row 22 has no fixed title, so paper and screen get "Zona:" and the PDF gets its own
        // title.
        SetMemo(report, QStringLiteral("titCampo") + number, row.title ? QString::fromUtf8(row.title) : zonaTitle);
        SetMemo(report, QStringLiteral("txtCampo") + number, Compose(card, row.value));
    }
    SetMemo(report, QStringLiteral("txtCalce"), CalceText());
}

void FillDocumento(TReport &report, const QWidget *card)
{
    report.Page(1)->SetOrientation(TOrientation::Portrait);
    for (const MemoFill &fill : kDocumentoFills)
        SetMemo(report, QString::fromLatin1(fill.memo), Compose(card, fill.value));
    SetMemo(report, QStringLiteral("txtCalce"), CalceText());
}

void ClientiStampa(QWidget *card)
{
    TReport *report = SchedaReport(card);
    FillScheda(*report, card, kTitoloZona);
    report->Prepare(true);
    report->Print(card);
}

void ClientiAnteprima(QWidget *card)
{
    TReport *report = SchedaReport(card);
    FillScheda(*report, card, kTitoloZona);
    report->Prepare(true);
    report->Show(true);
}

void ClientiPDF(QWidget *card)
{
    const QString path = ProgramFolder::File(kFileContattoPdf);
    TReport *report = SchedaReport(card);
    FillScheda(*report, card, kTitoloZonaPdf);
    report->Prepare(true);
    TPdfExport *pdf = PdfScheda(card);
    // The path is set on each export, since the export object may be reused.
    pdf->FileName = path;
    // A file that could not be written has been reported by the export: nothing to open.
    if (!report->Export(*pdf))
        return;
    // Any answer other than No opens the file, with its path in quotes.
    if (Msg::Confirm(card, kMsgPdfCreato) != Msg::Button::No)
        TMisc::Open(QStringLiteral("\"") + ProgramFolder::Path() + kFileContattoPdf + QStringLiteral("\""));
}

} // namespace Reports
