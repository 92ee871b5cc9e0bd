/*
 * Turns a report template into prepared pages and sends them to the screen, the printer or a PDF
 * file. Prepare runs a TPaginator over the report page's bands; the paginator calls EmitObject and
 * EmitMemo to turn each object into TPreparedItem drawing instructions, already measured and cut.
 * RenderPreparedPage is the single renderer those items pass through for every output. Print, Show
 * and Export each prepare the pages themselves if none exist yet. Export draws into memory and
 * adds the document properties through PdfDocumentInfo before writing the file, and Print asks
 * g_printDialog first when a test has set it.
 */
#include "reports/ReportEngine.h"

#include "reports/PdfDocumentInfo.h"
#include "reports/ReportPreview.h"
#include "base/Clock.h"
#include "base/SafeWrite.h"
#include "ui/Dialogs.h"
#include "ui/MessageBox.h"
#include "base/TextRules.h"

#include <QBuffer>
#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSvgRenderer>

#include <algorithm>

namespace {

// Empty until Test::SetPrintDialog sets it; while it is empty, Print falls back to RunPrintDialog.
Reports::PrintDialogHandler g_printDialog;

// Tolerance in units for the fit tests below, so a band or line that fills the page exactly is not
// pushed onto the next one by rounding.
constexpr double kEpsilon = 0.01;
// One memo line takes 12.822 units at 8 points: about 1.2 times the font's size.
constexpr double kLineHeightPerPoint = 12.822 / 8.0;
// Blank kept between a memo's left and right edges and its text.
constexpr double kTextGap = 2.0;
// Pen widths in units; the painter's scale turns them into device pixels.
constexpr double kFrameWidth = 0.75;
constexpr double kRuleWidth = 1.0;

// Text is laid out while preparing, with a font of a large fixed pixel size scaled down
// to the memo's point size, both when measuring and when drawing: pixel sizes of fonts
// are whole numbers, and small ones would round the text's width differently on each
// device. So the cut and the positions are the same on screen, on paper and in the PDF.
constexpr int kFontPixels = 1000;

// Only the family and the weight come from the definition; the size always stays at kFontPixels,
// and FontScale shrinks the font to its point size. Hinting is off so glyph advances do not snap
// to a device's pixel grid.
QFont EngineFont(const TFontDef &fontDef)
{
    QFont font(fontDef.family);
    font.setPixelSize(kFontPixels);
    font.setBold(fontDef.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Units per pixel of the engine's font: a point is 96/72 units.
double FontScale(const TFontDef &fontDef)
{
    // Example: 8 points is 8 * 96 / 72 = 10.667 units, so each of the 1000 font pixels is 0.010667
    // units.
    return fontDef.size * 96.0 / 72.0 / kFontPixels;
}

// Measures text in units with the engine's font. The same font and scale are used by
// RenderPreparedPage, so the widths measured here are the widths drawn.
class TTextMeasure
{
public:
    explicit TTextMeasure(const TFontDef &fontDef) : m_metrics(EngineFont(fontDef)), m_scale(FontScale(fontDef)) {}
    double Width(const QString &text) const { return m_metrics.horizontalAdvance(text) * m_scale; }
    double Ascent() const { return m_metrics.ascent() * m_scale; }
    double Descent() const { return m_metrics.descent() * m_scale; }

    // The longest start of the text that fits in the width (no word wrap: the rest is cut).
    QString Cut(const QString &text, double width) const
    {
        // Binary search for the longest fitting prefix length: low always fits and high is the
        // upper bound. Example: with a width of 50 and each character 10 units wide, "abcdefgh"
        // ends with low 5 and gives "abcde".
        if (Width(text) <= width)
            return text;
        qsizetype low = 0, high = text.size();
        while (low < high) {
            // mid rounds up, so when high is low + 1 the loop still moves forward and ends.
            const qsizetype mid = (low + high + 1) / 2;
            if (Width(text.left(mid)) <= width)
                low = mid;
            else
                high = mid - 1;
        }
        // A cut between the two halves of a surrogate pair drops the lone high half as well.
        if (low > 0 && text.at(low - 1).isHighSurrogate())
            --low;
        return text.left(low);
    }

private:
    QFontMetricsF m_metrics;
    double m_scale;
};

// The engine expressions of memos that have them on; any other text in square
// brackets is not an expression of this engine and prints as it is.
QString Evaluated(const TReportMemo &memo, const QString &line)
{
    // With expressions off, the line is returned untouched, brackets included. With them on, only
    // [DATE] and [TIME] are replaced, with the date and time at the moment the page is prepared.
    if (!memo.MemoStyle().expressions)
        return line;
    QString out = line;
    out.replace(QStringLiteral("[DATE]"), TextRules::DateText(Clock::Today()));
    out.replace(QStringLiteral("[TIME]"), Clock::Now().toString(QStringLiteral("HH:mm:ss")));
    return out;
}

// A memo's box with its fill and its lines; lines below the box are cut away.
void EmitMemo(QList<TPreparedItem> &items, const TReportMemo &memo, const QRectF &box, const QStringList &lines,
              TVAlign vAlign)
{
    // The fill item is appended before the text items, so the text is drawn over it.
    const TReportMemo::Style &style = memo.MemoStyle();
    if (style.fill.isValid()) {
        TPreparedItem fill;
        fill.kind = TPreparedItem::Kind::Fill;
        fill.rect = box;
        fill.color = style.fill;
        items.append(fill);
    }
    const TTextMeasure measure(style.font);
    const double lineHeight = memo.LineHeight();
    // Vertical alignment moves the whole block of lines. Example: a box 40 units high with two
    // lines of 12.822 units has a block of 25.644, so Centre starts 7.178 units below the box's
    // top. A block taller than the box starts above the top; those lines are hidden by the clip
    // when the page is drawn.
    const double block = lines.size() * lineHeight;
    double top = box.top();
    if (vAlign == TVAlign::Centre)
        top = box.top() + (box.height() - block) / 2;
    else if (vAlign == TVAlign::Bottom)
        top = box.bottom() - block;
    // The gap is kept on both sides even when centring, so a cut line never touches the edges.
    const double room = box.width() - 2 * kTextGap;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double lineTop = top + i * lineHeight;
        // Lines that start at or below the box's bottom are dropped; a line that starts inside the
        // box but runs past its bottom is kept and clipped when drawn.
        if (lineTop >= box.bottom() - kEpsilon)
            break;
        const QString text = measure.Cut(Evaluated(memo, lines.at(i)), room);
        const double width = measure.Width(text);
        double x = box.left() + kTextGap;
        if (style.hAlign == THAlign::Centre)
            x = box.left() + (box.width() - width) / 2;
        else if (style.hAlign == THAlign::Right)
            x = box.right() - kTextGap - width;
        TPreparedItem item;
        item.kind = TPreparedItem::Kind::Text;
        item.rect = box;
        // The baseline centres the font's ascent plus descent inside the line's height. Example:
        // with an ascent of 8 and a descent of 2 units on a 12.822 line, the baseline lies 1.411 +
        // 8 units below lineTop.
        item.origin = QPointF(x, lineTop + (lineHeight - measure.Ascent() - measure.Descent()) / 2 + measure.Ascent());
        item.text = text;
        // The memo's name is kept with each text item, so each drawn line can be traced to its
        // memo.
        item.memo = memo.Name();
        item.font = style.font;
        items.append(item);
    }
}

// Converts one non-band object into drawing items. offset moves the object from page or band
// coordinates to paper coordinates.
void EmitObject(QList<TPreparedItem> &items, const TReportObject &object, const QPointF &offset)
{
    const QRectF box = object.Geometry().translated(offset);
    switch (object.ObjectKind()) {
    case TReportObject::Kind::Memo: {
        const auto &memo = static_cast<const TReportMemo &>(object);
        EmitMemo(items, memo, box, memo.Lines(), memo.MemoStyle().vAlign);
        break;
    }
    case TReportObject::Kind::Picture: {
        const auto &picture = static_cast<const TReportPicture &>(object);
        TPreparedItem item;
        item.kind = TPreparedItem::Kind::Picture;
        item.rect = box;
        item.resource = picture.Resource();
        item.color = picture.Background();
        items.append(item);
        break;
    }
    case TReportObject::Kind::Line: {
        const auto &line = static_cast<const TReportLine &>(object);
        TPreparedItem item;
        item.kind = TPreparedItem::Kind::Line;
        item.from = box.topLeft();
        // A line's geometry has zero width or zero height, so its end is the box's bottom-left
        // corner (vertical) or top-right corner (horizontal).
        item.to = line.Vertical() ? box.bottomLeft() : box.topRight();
        item.color = line.Color();
        items.append(item);
        break;
    }
    case TReportObject::Kind::Shape: {
        const auto &shape = static_cast<const TReportShape &>(object);
        TPreparedItem item;
        item.rect = box;
        // The same item is appended twice: as a fill when a valid fill colour is set, then as the
        // black frame on top of it.
        if (shape.Fill().isValid()) {
            item.kind = TPreparedItem::Kind::Fill;
            item.color = shape.Fill();
            items.append(item);
        }
        item.kind = TPreparedItem::Kind::Frame;
        item.color = Qt::black;
        items.append(item);
        break;
    }
    // Bands are placed by TPaginator, not drawn as objects; nested bands produce nothing here.
    case TReportObject::Kind::Band:
        break;
    }
}

// Lays the template's bands out on as many pages as they need.
class TPaginator
{
public:
    // The origin is the top-left corner of the printable area, one margin in from the paper's
    // corner. The page height is the printable height, e.g. 1046.9 units on A4 portrait with 10 mm
    // margins.
    TPaginator(const TReportPage &page, QList<TPreparedPage> &out)
        : m_page(page), m_out(out), m_origin(Mm(page.MarginMm()), Mm(page.MarginMm())),
          m_pageHeight(page.PrintableSize().height())
    {
    }

    // Must be called once before the first PlaceBand, because Items() writes to the last prepared
    // page.
    void NewPage()
    {
        TPreparedPage prepared;
        prepared.paperMm = m_page.PaperMm();
        prepared.orientation = m_page.Orientation();
        m_out.append(prepared);
        m_y = 0;
        // Objects placed on the page itself, outside the bands, belong to every page.
        for (const auto &object : m_page.Objects())
            if (object->ObjectKind() != TReportObject::Kind::Band)
                EmitObject(Items(), *object, m_origin);
    }

    // Places a band whole when it fits, or when it may not split. A band that does not fit and
    // cannot split starts a new page, unless the current page is still empty; in that case the
    // band is placed at the top and may run past the printable height.
    void PlaceBand(const TReportBand &band)
    {
        const double height = band.Height();
        // Example: on a 1046.9-unit page at m_y 1000, a 60-unit band reaches 1060. A splittable
        // band goes to Split; otherwise a new page starts and the band is placed at 0.
        if (m_y + height <= m_pageHeight + kEpsilon || !band.AllowSplit()) {
            if (m_y > 0 && m_y + height > m_pageHeight + kEpsilon)
                NewPage();
            for (const auto &object : band.Objects())
                EmitObject(Items(), *object, m_origin + QPointF(0, m_y));
            m_y += height;
            return;
        }
        Split(band);
    }

private:
    QList<TPreparedItem> &Items() { return m_out.last().items; }

    // A band taller than the room left goes on line by line: every line of its memos
    // and every other object is a row; a row that does not fit starts the next page.
    void Split(const TReportBand &band)
    {
        // top is relative to the band's top, and height is the row's own height (one line of a
        // memo, or the whole object).
        struct Row {
            double top;
            double height;
            const TReportObject *object;
            qsizetype line;   // -1: the whole object
        };
        QList<Row> rows;
        for (const auto &object : band.Objects()) {
            if (object->ObjectKind() != TReportObject::Kind::Memo) {
                rows.append({object->Geometry().top(), object->Height(), object.get(), -1});
                continue;
            }
            const auto &memo = static_cast<const TReportMemo &>(*object);
            const double lineHeight = memo.LineHeight();
            for (qsizetype i = 0; i < memo.Lines().size(); ++i) {
                // Memo lines that start at or below the memo's own height are not rows, the same
                // cut EmitMemo makes.
                if (i * lineHeight >= memo.Height() - kEpsilon)
                    break;
                rows.append({memo.Geometry().top() + i * lineHeight, lineHeight, &memo, i});
            }
        }
        // The stable sort keeps template order among rows with the same top, so lines of
        // side-by-side memos at the same height stay in their order.
        std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.top < b.top; });

        double base = m_y;
        for (const Row &row : rows) {
            // A row that would pass the page bottom starts a new page, unless it would already be
            // at the page's top. Setting base to -row.top puts that row at y 0. Example: base 950,
            // top 120, height 12.822 gives 1082.8, past 1046.9, so base becomes -120. Later rows
            // keep their distance from it.
            if (base + row.top + row.height > m_pageHeight + kEpsilon && base + row.top > kEpsilon) {
                NewPage();
                base = -row.top;
            }
            const QPointF offset = m_origin + QPointF(0, base);
            if (row.line < 0) {
                EmitObject(Items(), *row.object, offset);
                continue;
            }
            const auto &memo = static_cast<const TReportMemo &>(*row.object);
            // A one-line box at the row's place lets EmitMemo apply the same cut and horizontal
            // alignment as for the whole memo; Top alignment puts the line at the box's top.
            const QRectF box(memo.Geometry().left(), row.top, memo.Geometry().width(), row.height);
            EmitMemo(Items(), memo, box.translated(offset), {memo.Lines().at(row.line)}, TVAlign::Top);
        }
        // m_y becomes where the band's full height ends on the last page it reached.
        m_y = base + band.Height();
    }

    const TReportPage &m_page;
    QList<TPreparedPage> &m_out;
    QPointF m_origin;
    double m_pageHeight;
    double m_y = 0;
};

// The prepared paper is already turned for the orientation, so landscape turns it back to portrait
// size before giving the orientation. The margins are zero because the items' positions already
// include the template's margin.
QPageLayout LayoutOf(const TPreparedPage &page)
{
    const QSizeF paper = page.orientation == TOrientation::Landscape ? page.paperMm.transposed() : page.paperMm;
    return QPageLayout(QPageSize(paper, QPageSize::Millimeter),
                       page.orientation == TOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// The page range offered runs from 1 to the page count, and is never less than 1, so the range is
// valid even with no pages.
bool RunPrintDialog(QPrinter &printer, int pageCount, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral(" Stampa"));
    dialog.setMinMax(1, qMax(1, pageCount));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange
                      | QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    return Dialogs::RunModal(&dialog) == QDialog::Accepted;
}

} // namespace

// ---- objects ----

TReportObject::TReportObject(Kind kind, const QString &name, const QRectF &geometry)
    : m_kind(kind), m_name(name), m_geometry(geometry)
{
}

TReportObject::~TReportObject() = default;

TReportMemo::TReportMemo(const QString &name, const QRectF &geometry, const Style &style, const QString &text)
    : TReportObject(Kind::Memo, name, geometry), m_style(style)
{
    SetText(text);
}

// Empty text gives no lines at all. Any other text is split after turning CRLF and lone CR into
// LF: "a\r\nb\rc" gives three lines and "a\n" gives "a" and an empty line.
void TReportMemo::SetText(const QString &text)
{
    m_lines.clear();
    if (text.isEmpty())
        return;
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(u'\r', u'\n');
    m_lines = normalised.split(u'\n');
}

double TReportMemo::LineHeight() const
{
    // Example: a 10-point font takes 10 * 12.822 / 8 = 16.03 units per line.
    return m_style.font.size * kLineHeightPerPoint;
}

TReportPicture::TReportPicture(const QString &name, const QRectF &geometry, const QString &resource,
                               const QColor &background)
    : TReportObject(Kind::Picture, name, geometry), m_resource(resource), m_background(background)
{
}

// The start point is the top-left corner; the length becomes the height or the width, and the
// other side is 0.
TReportLine::TReportLine(const QString &name, const QPointF &start, double length, bool vertical, const QColor &color)
    : TReportObject(Kind::Line, name, QRectF(start, vertical ? QSizeF(0, length) : QSizeF(length, 0))),
      m_vertical(vertical), m_color(color)
{
}

TReportShape::TReportShape(const QString &name, const QRectF &geometry, const QColor &fill)
    : TReportObject(Kind::Shape, name, geometry), m_fill(fill)
{
}

// A band's geometry has only a height; its top is 0 and its objects are positioned from it.
TReportBand::TReportBand(const QString &name, BandKind kind, double height, bool allowSplit)
    : TReportObject(Kind::Band, name, QRectF(0, 0, 0, height)), m_type(kind), m_allowSplit(allowSplit)
{
}

// The band owns the object; the returned pointer stays valid as long as the band lives.
TReportObject *TReportBand::Add(std::unique_ptr<TReportObject> object)
{
    m_objects.push_back(std::move(object));
    return m_objects.back().get();
}

TReportPage::TReportPage(const QSizeF &paperMm, TOrientation orientation, double marginMm)
    : m_paperMm(paperMm), m_orientation(orientation), m_marginMm(marginMm)
{
}

QSizeF TReportPage::PaperMm() const
{
    return m_orientation == TOrientation::Landscape ? m_paperMm.transposed() : m_paperMm;
}

QSizeF TReportPage::PrintableSize() const
{
    const QSizeF paper = PaperMm();
    // Example: A4 with 10 mm margins leaves 190 x 277 mm, which is 718.1 x 1046.9 units.
    return QSizeF(Mm(paper.width() - 2 * m_marginMm), Mm(paper.height() - 2 * m_marginMm));
}

TReportObject *TReportPage::Add(std::unique_ptr<TReportObject> object)
{
    m_objects.push_back(std::move(object));
    return m_objects.back().get();
}

QStringList TPreparedPage::Texts() const
{
    QStringList texts;
    for (const TPreparedItem &item : items)
        if (item.kind == TPreparedItem::Kind::Text)
            texts << item.text;
    return texts;
}

// ---- rendering ----

void RenderPreparedPage(QPainter &painter, const TPreparedPage &page, double scale)
{
    // Everything is drawn in units and scaled once to the device. Items are drawn in list order,
    // so later items cover earlier ones, and save/restore leaves the caller's painter state
    // unchanged.
    painter.save();
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const TPreparedItem &item : page.items) {
        switch (item.kind) {
        case TPreparedItem::Kind::Fill:
            painter.fillRect(item.rect, item.color);
            break;
        case TPreparedItem::Kind::Frame:
            painter.setPen(QPen(item.color, kFrameWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(item.rect);
            break;
        case TPreparedItem::Kind::Line:
            painter.setPen(QPen(item.color, kRuleWidth, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(item.from, item.to);
            break;
        case TPreparedItem::Kind::Text:
            if (item.text.isEmpty())
                break;
            // The text is clipped to its memo's box, and the coordinates are moved to its baseline
            // and shrunk by FontScale. It is then drawn with the same 1000-pixel font used for
            // measuring, so the cut made while preparing matches the drawing.
            painter.save();
            painter.setClipRect(item.rect, Qt::IntersectClip);
            painter.translate(item.origin);
            painter.scale(FontScale(item.font), FontScale(item.font));
            painter.setFont(EngineFont(item.font));
            painter.setPen(item.font.color);
            painter.drawText(QPointF(0, 0), item.text);
            painter.restore();
            break;
        case TPreparedItem::Kind::Picture: {
            if (item.color.isValid())
                painter.fillRect(item.rect, item.color);
            // The SVG is loaded again for each picture drawn. A resource that does not load leaves
            // only the background.
            QSvgRenderer svg(item.resource);
            if (!svg.isValid())
                break;
            QSizeF size = svg.defaultSize();
            // The picture keeps its proportions and is centred: a 100 x 50 SVG in a 200 x 200 box
            // is drawn 200 x 100, 50 units down from the box's top.
            size.scale(item.rect.size(), Qt::KeepAspectRatio);
            QRectF target(QPointF(), size);
            target.moveCenter(item.rect.center());
            svg.render(&painter, target);
            break;
        }
        }
    }
    painter.restore();
}

// ---- export component ----

TPdfExport::TPdfExport(const QString &name, QObject *owner) : QObject(owner)
{
    setObjectName(name);
}

// ---- report ----

TReport::TReport(const QString &objectName, const QString &reportName, QObject *owner)
    : QObject(owner), m_reportName(reportName),
      m_dataPage(QSizeF(210, 297), TOrientation::Portrait, 10),
      m_reportPage(QSizeF(210, 297), TOrientation::Portrait, 10)
{
    setObjectName(objectName);
}

TReport::~TReport() = default;

// Any other index, negative included, gives nullptr.
TReportPage *TReport::Page(int index)
{
    if (index == 0)
        return &m_dataPage;
    if (index == 1)
        return &m_reportPage;
    return nullptr;
}

// Only the report page is searched, with its objects and one level into each band, in template
// order; the first object with the name wins.
TReportObject *TReport::FindObject(const QString &name) const
{
    for (const auto &object : m_reportPage.Objects()) {
        if (object->Name() == name)
            return object.get();
        if (object->ObjectKind() == TReportObject::Kind::Band)
            for (const auto &inner : static_cast<const TReportBand &>(*object).Objects())
                if (inner->Name() == name)
                    return inner.get();
    }
    return nullptr;
}

TReportMemo *TReport::FindMemo(const QString &name) const
{
    TReportObject *object = FindObject(name);
    // An object of that name that is not a memo gives nullptr.
    return object && object->ObjectKind() == TReportObject::Kind::Memo ? static_cast<TReportMemo *>(object) : nullptr;
}

TReportBand *TReport::FindBand(const QString &name) const
{
    TReportObject *object = FindObject(name);
    return object && object->ObjectKind() == TReportObject::Kind::Band ? static_cast<TReportBand *>(object) : nullptr;
}

// With clearPrevious false, the new pages are appended after those already prepared. NewPage
// always adds one page first, so prepared pages are never empty after this call.
void TReport::Prepare(bool clearPrevious)
{
    if (clearPrevious)
        m_prepared.clear();
    TPaginator paginator(m_reportPage, m_prepared);
    paginator.NewPage();
    for (const auto &object : m_reportPage.Objects())
        if (object->ObjectKind() == TReportObject::Kind::Band)
            paginator.PlaceBand(static_cast<const TReportBand &>(*object));
}

QWidget *TReport::OwnerWidget() const
{
    return qobject_cast<QWidget *>(parent());
}

// Nothing prepared, or an empty range, counts as success with nothing printed.
bool TReport::PrintTo(QPrinter &printer) const
{
    if (m_prepared.isEmpty())
        return true;
    int from = 1, to = int(m_prepared.size());
    // A fromPage of 0 means the whole document. Otherwise the range is clamped to the prepared
    // pages: 2 to 10 with 5 pages prints 2 to 5.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = qMax(1, printer.fromPage());
        to = qMin(to, qMax(from, printer.toPage()));
    }
    if (from > to)
        return true;
    // Copies the printer cannot make by itself are printed one after the other.
    const int copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());

    // Full-page mode puts the device's origin at the paper's corner, matching the zero-margin
    // layouts and the items' coordinates.
    printer.setFullPage(true);
    printer.setPageLayout(LayoutOf(m_prepared.at(from - 1)));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    bool first = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int n = from; n <= to; ++n) {
            const TPreparedPage &page = m_prepared.at(n - 1);
            // Each page's layout is set before newPage, so a page may change paper or orientation.
            if (!first) {
                printer.setPageLayout(LayoutOf(page));
                if (!printer.newPage())
                    return false;
            }
            first = false;
            // resolution / 96 turns units into device pixels; at 1200 dpi one unit is 12.5 pixels.
            RenderPreparedPage(painter, page, printer.resolution() / 96.0);
        }
    }
    return painter.end();
}

bool TReport::Print(QWidget *parent)
{
    // Prepare always leaves at least one page, so first() below has a page to read.
    if (m_prepared.isEmpty())
        Prepare();
    if (!parent)
        parent = OwnerWidget();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_reportName);
    printer.setFullPage(true);
    printer.setPageLayout(LayoutOf(m_prepared.first()));
    // No range is preselected; PrintTo reads a fromPage of 0 as all pages.
    printer.setFromTo(0, 0);
    const Reports::PrintDialogHandler &dialog = g_printDialog ? g_printDialog : Reports::PrintDialogHandler(RunPrintDialog);
    if (!dialog(printer, int(m_prepared.size()), parent))
        return false;
    if (!PrintTo(printer)) {
        // The printer error is shown only after the user has confirmed the dialog; a cancelled
        // dialog returns false without a message.
        Msg::Error(parent, Reports::kMsgStampaNonAvviata);
        return false;
    }
    return true;
}

// Pages are always prepared again before the preview, unlike Print and Export, which reuse pages
// that already exist.
void TReport::Show(bool clearPrevious)
{
    Prepare(clearPrevious);
    TReportPreview preview(this, OwnerWidget());
    Dialogs::RunModal(&preview);
}

// The pages are drawn into memory first. The document properties are then added to those bytes,
// and only then is the file written, so the file is written in one piece.
bool TReport::Export(const TPdfExport &pdf)
{
    if (m_prepared.isEmpty())
        Prepare();
    PdfDocumentInfo::Info info;
    info.title = pdf.Title;
    info.subject = pdf.Subject;
    info.author = pdf.Author;
    info.creator = pdf.Creator;
    info.producer = QStringLiteral("Qt " QT_VERSION_STR);
    info.created = Clock::Current();

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool drawn = false;
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(pdf.Title);
        writer.setCreator(pdf.Creator);
        writer.setDocumentXmpMetadata(PdfDocumentInfo::XmpMetadata(info));
        // The resolution sets the painter's scale: 1200 / 96 gives 12.5 device pixels per unit.
        writer.setResolution(1200);
        writer.setPageLayout(LayoutOf(m_prepared.first()));
        QPainter painter;
        if (painter.begin(&writer)) {
            drawn = true;
            // Drawing stops at the first page the writer fails to start.
            for (qsizetype n = 0; n < m_prepared.size() && drawn; ++n) {
                if (n > 0) {
                    writer.setPageLayout(LayoutOf(m_prepared.at(n)));
                    drawn = writer.newPage();
                }
                if (drawn)
                    RenderPreparedPage(painter, m_prepared.at(n), writer.resolution() / 96.0);
            }
            // The export counts as drawn only if every page was started and the painter ended
            // well.
            drawn = painter.end() && drawn;
        }
    }
    // The whole file is written aside and then put in place of the old one, so a
    // failure never leaves a half-written file behind; in a folder that takes no new
    // file, it is rewritten in place.
    if (!drawn || !SafeWrite::WriteFile(pdf.FileName, PdfDocumentInfo::WithInfo(buffer.data(), info),
                                        TSafeWrite::RewriteInPlace)) {
        Msg::Error(OwnerWidget(), Reports::PdfWriteErrorText(pdf.FileName));
        return false;
    }
    return true;
}

namespace Reports {

// Built from today's date through TextRules and the current time as HH:mm:ss.
QString CalceText()
{
    return QStringLiteral("Stampa eseguita in data ") + TextRules::DateText(Clock::Today())
        + QStringLiteral(" alle ore ") + Clock::Now().toString(QStringLiteral("HH:mm:ss"));
}

namespace Test {
// Replaces the dialog for every later Print call until it is set again.
void SetPrintDialog(PrintDialogHandler handler)
{
    g_printDialog = std::move(handler);
}
} // namespace Test

// The file name is shown with the platform's separators, and the lines are separated by CRLF.
QString PdfWriteErrorText(const QString &fileName)
{
    return QStringLiteral("Impossibile salvare il file PDF:\r\n") + QDir::toNativeSeparators(fileName)
        + QStringLiteral("\r\n\r\nIl file potrebbe essere aperto in un altro programma oppure la cartella "
                         "potrebbe essere protetta da scrittura. Chiudere il file o controllare la cartella e riprovare.");
}

} // namespace Reports
