/*
 * Builds the program's report templates in code. Each factory creates a TReport through NewReport,
 * which names it, sets its author and orients its first page. It then adds memos, shapes, lines
 * and pictures whose geometry is given in millimetres and converted with MmRect. The list report
 * is made of bands (title, master data, footer); the two card reports place their objects directly
 * on the page, and the call card's rows come from the paired tables kCallRows and kCallFrames.
 * Every object is handed to its band or page as a unique_ptr.
 */
#include "reports/Templates.h"

#include "reports/ReportEngine.h"

#include <memory>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kSlateGrey(112, 128, 144);
const QColor kDarkOrange(255, 140, 0);
const QColor kTeal(0, 128, 128);
const QColor kLightSteelBlue(176, 196, 222);
const QColor kGold(255, 215, 0);

const QString kArial = QStringLiteral("Arial");
const QString kVerdana = QStringLiteral("Verdana");
const QString kCourierNew = QStringLiteral("Courier New");

// Converts all four millimetre values, so every geometry in this file can be written in
// millimetres.
QRectF MmRect(double left, double top, double width, double height)
{
    return QRectF(Mm(left), Mm(top), Mm(width), Mm(height));
}

// Expressions default to off; only the title and footer memos of the list report turn them on.
TReportMemo::Style MemoStyle(const QString &family, double size, bool bold, const QColor &color, const QColor &fill,
                             THAlign hAlign, TVAlign vAlign, bool expressions = false)
{
    TReportMemo::Style style;
    style.font = TFontDef{family, size, bold, color};
    style.fill = fill;
    style.hAlign = hAlign;
    style.vAlign = vAlign;
    style.expressions = expressions;
    return style;
}

// Serves both bands and pages, since both take objects through an Add that accepts a unique_ptr.
template <typename Owner>
void AddMemo(Owner &owner, const QString &name, const QRectF &geometry, const TReportMemo::Style &style,
             const QString &text = QString())
{
    owner.Add(std::make_unique<TReportMemo>(name, geometry, style, text));
}

TReport *NewReport(const QString &objectName, const QString &reportName, QObject *owner, TOrientation orientation)
{
    auto *report = new TReport(objectName, reportName, owner);
    report->SetAuthor(Reports::kReportAuthor);
    // Pages are counted from 1 here, and each template builds on the first page only.
    report->Page(1)->SetOrientation(orientation);
    return report;
}

// The rows of the call card: label memo, its fixed text, value memo.
struct CallRow {
    const char *labelMemo;
    const char *label;
    const char *valueMemo;
};
const CallRow kCallRows[] = {
    {"Memo1", "Data chiamata:", "txtData"},
    {"Memo2", "Ora chiamata:", "txtOra"},
    {"Memo3", "Tipo chiamata:", "txtTipo"},
    {"Memo4", "Oggetto:", "txtOggetto"},
    {"Memo5", "Esito:", "txtEsito"},
    {"Memo6", "Grado soddisfazione:", "txtGrado"},
    {"Memo8", "Durata:", "txtDurata"},
    {"Memo9", "Cognome e nome cliente:", "txtCliente"},
    {"Memo10", "Codice fiscale:", "txtCodFisc"},
    {"Memo11", "Zona di appartenenza:", "txtZona"},
    {"Memo12", "Tel. preferenziale:", "txtRecapito"},
    {"Memo13", "Tel. cellulare:", "txtTelCel"},
    {"Memo14", "E-mail:", "txtEmail"},
    {"Memo15", "Note:", "txtNote"},
    {"Memo16", "Operatore / Agente:", "txtOperatore"},
};
// The row frames, top to bottom.
const char *const kCallFrames[] = {"Shape2", "Shape3", "Shape4", "Shape6", "Shape7", "Shape8", "Shape10", "Shape11",
                                   "Shape12", "Shape13", "Shape14", "Shape15", "Shape16", "Shape17", "Shape18"};
// Row r takes both its memos and its frame at the same index, so the two tables must stay the same
// length.
static_assert(std::size(kCallRows) == std::size(kCallFrames));

// Rows are placed 10 mm apart starting at 24 mm, so 24 rows end before the separator at 265 mm.
constexpr int kSchedaRows = 24;

} // namespace

namespace Reports {

TReport *NewListReport(QObject *owner)
{
    TReport *report = NewReport(QStringLiteral("frxReport"), QStringLiteral("Riepilogo dati"), owner,
                                TOrientation::Landscape);
    TReportPage &page = *report->Page(1);

    auto title = std::make_unique<TReportBand>(QStringLiteral("ReportTitle"), TReportBand::BandKind::ReportTitle,
                                               Mm(8), false);
    // Spans 2 to 275 mm, across the whole landscape width used by the other bands.
    AddMemo(*title, QStringLiteral("txtTitolo"), MmRect(2, 1, 273, 5),
            MemoStyle(kVerdana, 9, true, kWhite, kSlateGrey, THAlign::Centre, TVAlign::Top, true),
            QStringLiteral("Riepilogo"));
    page.Add(std::move(title));

    // The list memo carries data only: its lines are printed exactly as they are,
    // square brackets included, so it does not evaluate expressions.
    auto master = std::make_unique<TReportBand>(QStringLiteral("MasterData"), TReportBand::BandKind::MasterData,
                                                Mm(28), true);
    // The memo is 27 mm tall inside a 28 mm band, starting at the band's top.
    AddMemo(*master, QStringLiteral("txtRiepilogo"), MmRect(3, 0, 273, 27),
            MemoStyle(kCourierNew, 8, false, kBlack, QColor(), THAlign::Left, TVAlign::Top, false));
    page.Add(std::move(master));

    auto footer = std::make_unique<TReportBand>(QStringLiteral("Footer"), TReportBand::BandKind::Footer, Mm(8), false);
    // Expressions are on, so the bracketed part of the text is evaluated instead of being printed
    // literally.
    AddMemo(*footer, QStringLiteral("txtPagina"), MmRect(3, 2, 272, 5),
            MemoStyle(kVerdana, 8, true, kWhite, kSlateGrey, THAlign::Centre, TVAlign::Top, true),
            QStringLiteral("Stampa eseguita in data [DATE]"));
    page.Add(std::move(footer));
    return report;
}

TReport *NewSchedaReport(QObject *owner)
{
    TReport *report = NewReport(QStringLiteral("repScheda"), QStringLiteral("Scheda informativa"), owner,
                                TOrientation::Portrait);
    TReportPage &page = *report->Page(1);
    page.Add(std::make_unique<TReportPicture>(QStringLiteral("imgLogo"), MmRect(3, 3, 17, 13),
                                              QStringLiteral(":/ui/images/report_logo.svg"), kWhite));
    AddMemo(page, QStringLiteral("txtTitolo"), MmRect(23, 3, 165, 9),
            MemoStyle(kArial, 16, false, kWhite, kDarkOrange, THAlign::Centre, TVAlign::Centre),
            QStringLiteral("Titolo Scheda"));
    // Spans 23 to 188 mm, the same width as the title memo above it, 1 mm below the title's bottom
    // at 15 mm.
    page.Add(std::make_unique<TReportLine>(QStringLiteral("linSepara01"), QPointF(Mm(23), Mm(16)), Mm(165), false));
    for (int n = 1; n <= kSchedaRows; ++n) {
        // Two-digit numbers, so row 7 yields titCampo07 and txtCampo07.
        const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        // Row 1 sits at 24 mm and row 24 at 254 mm, ending at 260 mm above the separator at 265 mm
        // and the footer at 269 mm.
        const double top = 24 + 10 * (n - 1);
        // Both the caption and the value memo start with the same placeholder text.
        const QString design = QStringLiteral("Campo %1").arg(n);
        AddMemo(page, QStringLiteral("titCampo") + number, MmRect(3, top, 52, 6),
                MemoStyle(kArial, 9, false, kWhite, kTeal, THAlign::Left, TVAlign::Centre), design);
        AddMemo(page, QStringLiteral("txtCampo") + number, MmRect(60, top, 128, 6),
                MemoStyle(kArial, 10, false, kBlack, QColor(), THAlign::Left, TVAlign::Centre), design);
    }
    AddMemo(page, QStringLiteral("txtCalce"), MmRect(3, 269, 185, 6),
            MemoStyle(kArial, 10, false, kWhite, kDarkOrange, THAlign::Centre, TVAlign::Centre),
            QStringLiteral("Termine scheda"));
    page.Add(std::make_unique<TReportLine>(QStringLiteral("linSepara02"), QPointF(Mm(3), Mm(265)), Mm(185), false));
    return report;
}

TReport *NewDocumentoReport(QObject *owner)
{
    TReport *report = NewReport(QStringLiteral("repDocumento"), QStringLiteral("Scheda chiamata"), owner,
                                TOrientation::Portrait);
    TReportPage &page = *report->Page(1);
    page.Add(std::make_unique<TReportShape>(QStringLiteral("Shape1"), MmRect(1, 1, 188, 5.8), kLightSteelBlue));
    AddMemo(page, QStringLiteral("titArcataSup"), MmRect(2, 2, 185.8, 4.2),
            MemoStyle(kArial, 9, false, kBlack, QColor(), THAlign::Centre, TVAlign::Top),
            QStringLiteral("SCHEDA INFORMATIVA CHIAMATA"));
    for (int r = 0; r < int(std::size(kCallRows)); ++r) {
        // Frame r starts at 7 + 5r mm and is 4.6 mm tall, so the last of the 15 frames starts at
        // 77 mm and ends at 81.6 mm.
        page.Add(std::make_unique<TReportShape>(QString::fromLatin1(kCallFrames[r]), MmRect(1, 7 + 5 * r, 188, 4.6)));
        // The memos sit 0.5 mm below the top of their frame.
        const double top = 7.5 + 5 * r;
        AddMemo(page, QString::fromLatin1(kCallRows[r].labelMemo), MmRect(2, top, 37.8, 3.5),
                MemoStyle(kArial, 7, false, kBlack, QColor(), THAlign::Left, TVAlign::Top),
                QString::fromUtf8(kCallRows[r].label));
        AddMemo(page, QString::fromLatin1(kCallRows[r].valueMemo), MmRect(44, top, 144, 3.5),
                MemoStyle(kArial, 7, false, kBlack, QColor(), THAlign::Left, TVAlign::Top));
    }
    // Runs 74.6 mm from 7 mm down to 81.6 mm, the bottom of the last frame, between the caption
    // column ending at 39.8 mm and the value column starting at 44 mm.
    page.Add(std::make_unique<TReportLine>(QStringLiteral("Line2"), QPointF(Mm(42), Mm(7)), Mm(74.6), true));
    // Starts at 83 mm, just below the last row frame.
    page.Add(std::make_unique<TReportShape>(QStringLiteral("Shape23"), MmRect(1, 83, 188, 5.8), kGold));
    AddMemo(page, QStringLiteral("txtCalce"), MmRect(2, 84, 185.8, 4.2),
            MemoStyle(kArial, 8, false, kBlack, QColor(), THAlign::Centre, TVAlign::Top),
            QStringLiteral("Data e ora stampa"));
    return report;
}

TPdfExport *NewPdfScheda(QObject *owner)
{
    // The document title, subject, author and creator are set on the export object itself.
    auto *pdf = new TPdfExport(QStringLiteral("pdfScheda"), owner);
    pdf->Title = QStringLiteral("Scheda informativa");
    pdf->Subject = QStringLiteral("Scheda informativa");
    pdf->Author = kReportAuthor;
    pdf->Creator = kReportAuthor;
    return pdf;
}

} // namespace Reports
