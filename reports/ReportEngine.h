#pragma once
#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;
class QWidget;

// The program's own banded report engine. A report holds a template (pages, bands and
// the objects on them); the program writes plain text into named memos, adjusts heights,
// then prepares the output pages and prints them, shows them in the preview window or
// exports them to a PDF file. All three outputs draw the same prepared pages through
// one renderer, so screen, paper and PDF always agree.
//
// Geometry is kept in engine units of 1/96 inch; templates are written in millimetres
// through Mm(). Font sizes are in points.

constexpr double kUnitsPerMm = 96.0 / 25.4;
constexpr double Mm(double mm) { return mm * kUnitsPerMm; }

enum class THAlign { Left, Centre, Right };
enum class TVAlign { Top, Centre, Bottom };
enum class TOrientation { Portrait, Landscape };

struct TFontDef {
    QString family;
    double size = 10;    // points
    bool bold = false;
    QColor color = Qt::black;
};

class TReportBand;

// Anything placed on a page or in a band, with its position and size in units
// (from the top-left of the printable area, or from the top of its band).
class TReportObject
{
public:
    enum class Kind { Memo, Picture, Line, Shape, Band };
    TReportObject(Kind kind, const QString &name, const QRectF &geometry);
    virtual ~TReportObject();
    TReportObject(const TReportObject &) = delete;
    TReportObject &operator=(const TReportObject &) = delete;

    Kind ObjectKind() const { return m_kind; }
    QString Name() const { return m_name; }
    QRectF Geometry() const { return m_geometry; }
    double Height() const { return m_geometry.height(); }
    void SetHeight(double units) { m_geometry.setHeight(units < 0 ? 0 : units); }

private:
    Kind m_kind;
    QString m_name;
    QRectF m_geometry;
};

// A text box: a list of lines, one font, optional fill, alignment, never word-wrapped:
// a line that is too long is cut at the memo's edge. With expressions on, the known
// engine expressions in square brackets ("[DATE]", "[TIME]") are replaced when the
// report is prepared; everything else prints as it is.
class TReportMemo : public TReportObject
{
public:
    struct Style {
        TFontDef font;
        QColor fill;                     // invalid: no fill
        THAlign hAlign = THAlign::Left;
        TVAlign vAlign = TVAlign::Top;
        bool expressions = false;
    };
    TReportMemo(const QString &name, const QRectF &geometry, const Style &style, const QString &text);

    // The whole text becomes the given text (its line breaks make the lines).
    void SetText(const QString &text);
    QString Text() const { return m_lines.join(QLatin1Char('\n')); }
    const QStringList &Lines() const { return m_lines; }
    void ClearLines() { m_lines.clear(); }
    void AddLine(const QString &line) { m_lines.append(line); }

    const Style &MemoStyle() const { return m_style; }
    bool WordWrap() const { return false; }
    // The height one line of this memo takes, in units.
    double LineHeight() const;

private:
    Style m_style;
    QStringList m_lines;
};

// A picture kept in the template (an SVG resource), drawn on an opaque background.
class TReportPicture : public TReportObject
{
public:
    TReportPicture(const QString &name, const QRectF &geometry, const QString &resource, const QColor &background);
    QString Resource() const { return m_resource; }
    QColor Background() const { return m_background; }

private:
    QString m_resource;
    QColor m_background;
};

// A horizontal rule (its width is the length) or a vertical one (its height is).
class TReportLine : public TReportObject
{
public:
    TReportLine(const QString &name, const QPointF &start, double length, bool vertical, const QColor &color = Qt::black);
    bool Vertical() const { return m_vertical; }
    QColor Color() const { return m_color; }

private:
    bool m_vertical;
    QColor m_color;
};

// A rectangle with a thin black outline and an optional fill.
class TReportShape : public TReportObject
{
public:
    TReportShape(const QString &name, const QRectF &geometry, const QColor &fill = QColor());
    QColor Fill() const { return m_fill; }

private:
    QColor m_fill;
};

// A horizontal strip of the page holding objects. Bands print in template order:
// the report title once at the top, the master data once (it may split across pages,
// line by line of its memos), the footer once after it.
class TReportBand : public TReportObject
{
public:
    enum class BandKind { ReportTitle, MasterData, Footer };
    TReportBand(const QString &name, BandKind kind, double height, bool allowSplit);

    BandKind Type() const { return m_type; }
    bool AllowSplit() const { return m_allowSplit; }
    int RowCount() const { return 1; }
    TReportObject *Add(std::unique_ptr<TReportObject> object);
    const std::vector<std::unique_ptr<TReportObject>> &Objects() const { return m_objects; }

private:
    BandKind m_type;
    bool m_allowSplit;
    std::vector<std::unique_ptr<TReportObject>> m_objects;
};

// A page of the template: paper, orientation, margins and its objects and bands.
class TReportPage
{
public:
    TReportPage(const QSizeF &paperMm, TOrientation orientation, double marginMm);

    void SetOrientation(TOrientation orientation) { m_orientation = orientation; }
    TOrientation Orientation() const { return m_orientation; }
    // The paper as it lies in the current orientation, in millimetres.
    QSizeF PaperMm() const;
    double MarginMm() const { return m_marginMm; }
    // The printable area (inside the margins), in units.
    QSizeF PrintableSize() const;

    TReportObject *Add(std::unique_ptr<TReportObject> object);
    const std::vector<std::unique_ptr<TReportObject>> &Objects() const { return m_objects; }

private:
    QSizeF m_paperMm;   // portrait
    TOrientation m_orientation;
    double m_marginMm;
    std::vector<std::unique_ptr<TReportObject>> m_objects;
};

// One drawing instruction of a prepared page, in units from the paper's top-left corner.
struct TPreparedItem {
    enum class Kind { Fill, Frame, Line, Text, Picture };
    Kind kind = Kind::Fill;
    QRectF rect;            // Fill, Frame, Picture; for Text the clip (the memo's box)
    QPointF from, to;       // Line
    QPointF origin;         // Text: start of the baseline
    QString text;           // Text: what is drawn, already cut to the memo
    QString memo;           // Text: the memo it comes from
    TFontDef font;         // Text
    QColor color;           // Fill, Frame, Line; picture background
    QString resource;       // Picture
};

struct TPreparedPage {
    QSizeF paperMm;
    TOrientation orientation = TOrientation::Portrait;
    QList<TPreparedItem> items;
    // The texts of the page's memos in drawing order (what the tests and the preview read).
    QStringList Texts() const;
};

// Draws one prepared page. scale is the number of device pixels per unit
// (1 on a screen at 100 %, resolution / 96 on a printer or a PDF).
void RenderPreparedPage(QPainter &painter, const TPreparedPage &page, double scale);

// The PDF export component: file name and document properties.
class TPdfExport : public QObject
{
    Q_OBJECT
public:
    explicit TPdfExport(const QString &name, QObject *owner = nullptr);
    QString FileName;
    QString Title;
    QString Subject;
    QString Author;
    QString Creator;
};

// A report: the template (an empty data page, index 0, and the report page, index 1)
// and the pages last prepared from it. It lives as a child of its window.
class TReport : public QObject
{
    Q_OBJECT
public:
    TReport(const QString &objectName, const QString &reportName, QObject *owner);
    ~TReport() override;

    QString ReportName() const { return m_reportName; }
    QString Author() const { return m_author; }
    void SetAuthor(const QString &author) { m_author = author; }

    // Index 0 is the (empty) data page, index 1 the report page; nullptr otherwise.
    TReportPage *Page(int index);
    // The object of that name anywhere in the template (page or band).
    TReportObject *FindObject(const QString &name) const;
    TReportMemo *FindMemo(const QString &name) const;
    TReportBand *FindBand(const QString &name) const;

    // Builds the output pages from the template and the memos' current texts.
    void Prepare(bool clearPrevious = true);
    const QList<TPreparedPage> &PreparedPages() const { return m_prepared; }

    // The print dialog first; on confirmation the prepared pages go to the printer.
    // Returns whether anything was printed. A printer that cannot start is reported.
    bool Print(QWidget *parent = nullptr);
    // Prepares again (clearing the previous pages) and shows them in the modal preview.
    void Show(bool clearPrevious = true);
    // Writes the prepared pages to the export's file, replacing it without a question.
    // A file that cannot be written is reported to the user; returns whether it was written.
    bool Export(const TPdfExport &pdf);

    // The renderer's output to a printer already set up (used by Print and the preview).
    bool PrintTo(QPrinter &printer) const;

private:
    QWidget *OwnerWidget() const;

    QString m_reportName;
    QString m_author;
    TReportPage m_dataPage;
    TReportPage m_reportPage;
    QList<TPreparedPage> m_prepared;
};

namespace Reports {

// The date and time line that closes both card reports.
QString CalceText();

// The print dialog: it may change the printer's settings (printer, page range, copies);
// true goes on with printing. By default the toolkit's print dialog, shown through
// Dialogs::RunModal.
using PrintDialogHandler = std::function<bool(QPrinter &printer, int pageCount, QWidget *parent)>;
namespace Test {
void SetPrintDialog(PrintDialogHandler handler);   // nullptr restores the real dialog
} // namespace Test

// Messages of the engine.
QString PdfWriteErrorText(const QString &fileName);
inline const QString kMsgStampaNonAvviata =
    QStringLiteral("Impossibile avviare la stampa: la stampante selezionata non risponde.\r\n\r\n"
                   "Controllare la stampante e riprovare.");

} // namespace Reports
