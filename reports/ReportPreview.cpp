/*
 * Builds a modal preview window for a report's prepared pages. A toolbar holds print, a zoom menu,
 * a full-screen toggle, the page count and close. Below it, a scroll area holds a grey desk that
 * stacks one centred page widget per prepared page. Zoom reaches ApplyZoom either from the menu's
 * fixed steps through SetZoom or from a fit mode through SetFit and UpdateFit; ApplyZoom resizes
 * every page widget and rewrites the zoom label. A fit mode is recomputed on every resize until a
 * fixed percentage clears it.
 */
#include "reports/ReportPreview.h"

#include "reports/ReportEngine.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

// One prepared page drawn at the preview's zoom, white on the grey desk.
class TPreviewPageView : public QWidget
{
public:
    // Keeps only a reference to the page, so the report's prepared pages must stay in place for as
    // long as the view exists.
    TPreviewPageView(const TPreparedPage &page, QWidget *parent) : QWidget(parent), m_page(page) {}

    // Converts the paper size from millimetres to engine units with Mm; at zoom 1.0 one unit is
    // one pixel, so this is also the widget's size at 100 %.
    QSizeF PageUnits() const { return QSizeF(Mm(m_page.paperMm.width()), Mm(m_page.paperMm.height())); }
    void SetZoom(double zoom)
    {
        m_zoom = zoom;
        // A fixed size makes the desk layout reserve exactly the scaled page: a page 800 units
        // wide at zoom 0.75 becomes 600 pixels wide.
        setFixedSize((PageUnits() * zoom).toSize());
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The page is filled white before rendering because the desk behind it is grey and
        // RenderPreparedPage draws only the content.
        painter.fillRect(rect(), Qt::white);
        RenderPreparedPage(painter, m_page, m_zoom);
        painter.setPen(QColor(120, 120, 120));
        // Shrinking the rectangle by one pixel keeps the right and bottom edges of the outline
        // inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    const TPreparedPage &m_page;
    double m_zoom = 1.0;
};

namespace {

// Fixed zoom choices offered in the menu, from 50 % to 200 %.
constexpr double kZoomSteps[] = {0.5, 0.75, 1.0, 1.5, 2.0};
// Used for the desk margins, for the gap between pages, and twice in UpdateFit so that a fitted
// page still keeps its margins.
constexpr int kDeskMargin = 16;

// Gives the toolbar buttons a shared look; NoFocus keeps a click from taking keyboard focus away
// from the page area.
QToolButton *ToolButton(QWidget *parent, const QString &name, const QString &text, const QString &icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TReportPreview::TReportPreview(TReport *report, QWidget *owner)
    : QDialog(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_report(report)
{
    setObjectName(QStringLiteral("frmAnteprimaReport"));
    setWindowTitle(QStringLiteral(" Anteprima di stampa - ") + report->ReportName());
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *toolbar = new QWidget(this);
    toolbar->setObjectName(QStringLiteral("panStrumenti"));
    toolbar->setAutoFillBackground(true);
    auto *bar = new QHBoxLayout(toolbar);
    bar->setContentsMargins(8, 4, 8, 4);

    auto *btnStampa = ToolButton(toolbar, QStringLiteral("btnStampa"), QStringLiteral("Stampa"),
                                 QStringLiteral(":/ui/images/report_stampa.svg"));
    auto *btnZoom = ToolButton(toolbar, QStringLiteral("btnZoom"), QStringLiteral("Zoom"),
                               QStringLiteral(":/ui/images/report_zoom.svg"));
    m_btnSchermoIntero = ToolButton(toolbar, QStringLiteral("btnSchermoIntero"), QStringLiteral("Schermo intero"),
                                    QStringLiteral(":/ui/images/report_schermo.svg"));
    m_btnSchermoIntero->setCheckable(true);
    auto *btnChiudi = ToolButton(toolbar, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                                 QStringLiteral(":/ui/images/report_chiudi.svg"));

    // The zoom levels, as a menu under the Zoom button.
    auto *menu = new QMenu(btnZoom);
    menu->setObjectName(QStringLiteral("mnuZoom"));
    QAction *whole = menu->addAction(QStringLiteral("Pagina intera"));
    whole->setObjectName(QStringLiteral("actPaginaIntera"));
    // Fit entries store the mode and apply it at once; later resizes keep reapplying it.
    connect(whole, &QAction::triggered, this, [this] { SetFit(Fit::WholePage); });
    QAction *width = menu->addAction(QStringLiteral("Larghezza pagina"));
    width->setObjectName(QStringLiteral("actLarghezzaPagina"));
    connect(width, &QAction::triggered, this, [this] { SetFit(Fit::PageWidth); });
    menu->addSeparator();
    for (double step : kZoomSteps) {
        // The percent is rounded for both the caption and the object name, so step 0.75 yields "75
        // %" and actZoom75.
        const int percent = qRound(step * 100);
        QAction *action = menu->addAction(QStringLiteral("%1 %").arg(percent));
        action->setObjectName(QStringLiteral("actZoom%1").arg(percent));
        // A fixed step clears the fit mode first; otherwise the next resizeEvent would replace the
        // chosen percentage.
        connect(action, &QAction::triggered, this, [this, step] {
            m_fit = Fit::None;
            SetZoom(step);
        });
    }
    btnZoom->setMenu(menu);
    // InstantPopup opens the menu on any click, because the button itself has no action of its
    // own.
    btnZoom->setPopupMode(QToolButton::InstantPopup);

    m_lblZoom = new QLabel(toolbar);
    m_lblZoom->setObjectName(QStringLiteral("lblZoom"));
    auto *lblPagine = new QLabel(toolbar);
    lblPagine->setObjectName(QStringLiteral("lblPagine"));
    const qsizetype count = report->PreparedPages().size();
    // Only a count of exactly 1 uses the singular; an empty report reads "0 pagine".
    lblPagine->setText(count == 1 ? QStringLiteral("1 pagina") : QStringLiteral("%1 pagine").arg(count));

    bar->addWidget(btnStampa);
    bar->addWidget(btnZoom);
    bar->addWidget(m_lblZoom);
    bar->addWidget(m_btnSchermoIntero);
    // The stretch pushes the page count and the close button to the right edge.
    bar->addStretch(1);
    bar->addWidget(lblPagine);
    bar->addSpacing(16);
    bar->addWidget(btnChiudi);
    layout->addWidget(toolbar);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrPagine"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto *desk = new QWidget(m_scroll);
    desk->setObjectName(QStringLiteral("panPagine"));
    // Without autofill the palette's grey Window colour set below would not be painted.
    desk->setAutoFillBackground(true);
    QPalette deskPalette = desk->palette();
    deskPalette.setColor(QPalette::Window, QColor(128, 128, 128));
    desk->setPalette(deskPalette);
    m_pagesLayout = new QVBoxLayout(desk);
    m_pagesLayout->setContentsMargins(kDeskMargin, kDeskMargin, kDeskMargin, kDeskMargin);
    m_pagesLayout->setSpacing(kDeskMargin);
    // One view per prepared page, numbered from 1: the name is built from m_pages.size() + 1
    // before the view is appended.
    for (const TPreparedPage &page : report->PreparedPages()) {
        auto *view = new TPreviewPageView(page, desk);
        view->setObjectName(QStringLiteral("pagAnteprima%1").arg(m_pages.size() + 1));
        m_pagesLayout->addWidget(view, 0, Qt::AlignHCenter);
        m_pages.append(view);
    }
    m_scroll->setWidget(desk);
    // A resizable desk stretches to fill the viewport, so the grey covers it even when the pages
    // are narrow, and AlignHCenter on each view keeps the pages centred.
    m_scroll->setWidgetResizable(true);
    layout->addWidget(m_scroll, 1);

    connect(btnStampa, &QToolButton::clicked, this, &TReportPreview::btnStampaClick);
    connect(m_btnSchermoIntero, &QToolButton::clicked, this, &TReportPreview::btnSchermoInteroClick);
    connect(btnChiudi, &QToolButton::clicked, this, &TReportPreview::btnChiudiClick);

    // Sizes the pages and fills the zoom label at 100 % directly; the fit mode stays None.
    ApplyZoom(1.0);

    // A large window centred on the screen of the owner; a page at 100 % is about
    // 800 pixels wide, so most of a page shows at once.
    QScreen *screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    // Falls back to a 1280×1024 area when no screen is available.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
    // The window takes 85 % of the width and 90 % of the height, at least 640×480; a 1920×1080
    // area gives 1632×972.
    const QSize size(qMax(640, area.width() * 85 / 100), qMax(480, area.height() * 90 / 100));
    setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
}

// Clamps the zoom to 0.1–8.0 but leaves m_fit as it is, so while a fit mode is set the next resize
// replaces this zoom.
void TReportPreview::SetZoom(double zoom)
{
    ApplyZoom(qBound(0.1, zoom, 8.0));
}

void TReportPreview::SetFit(Fit fit)
{
    m_fit = fit;
    UpdateFit();
}

// Fit results come here directly, without SetZoom's bounds.
void TReportPreview::ApplyZoom(double zoom)
{
    m_zoom = zoom;
    for (TPreviewPageView *page : m_pages)
        page->SetZoom(zoom);
    // Shows the zoom as a whole percent: 0.6234 reads "62 %".
    m_lblZoom->setText(QStringLiteral("%1 %").arg(qRound(zoom * 100)));
}

void TReportPreview::UpdateFit()
{
    // Does nothing without a fit mode, or when there are no pages to measure.
    if (m_fit == Fit::None || m_pages.isEmpty())
        return;
    // Every page is fitted by the size of the first one.
    const QSizeF page = m_pages.first()->PageUnits();
    // Room is the viewport minus both desk margins and the width of a vertical scroll bar,
    // reserved even when no bar shows. A 1000×700 viewport with a 17-pixel bar leaves 951×668.
    const QSize room = m_scroll->viewport()->size() - QSize(2 * kDeskMargin, 2 * kDeskMargin)
        - QSize(m_scroll->verticalScrollBar()->sizeHint().width(), 0);
    const double byWidth = room.width() / page.width();
    const double byHeight = room.height() / page.height();
    // With 951×668 of room and an 800×1130 page, byWidth is about 1.19 and byHeight about 0.59.
    // PageWidth takes 1.19; WholePage takes the smaller, 0.59.
    ApplyZoom(m_fit == Fit::PageWidth ? byWidth : qMin(byWidth, byHeight));
}

void TReportPreview::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first so the viewport already has its new size when the fit is
    // recomputed.
    QDialog::resizeEvent(event);
    UpdateFit();
}

void TReportPreview::btnStampaClick()
{
    // The dialog is passed so printing opens over the preview.
    m_report->Print(this);
}

void TReportPreview::btnSchermoInteroClick()
{
    // The button is set explicitly after each switch, so its checked state matches the real window
    // state rather than just flipping on each click.
    if (isFullScreen()) {
        showNormal();
        m_btnSchermoIntero->setChecked(false);
    } else {
        showFullScreen();
        m_btnSchermoIntero->setChecked(true);
    }
}

void TReportPreview::btnChiudiClick()
{
    // Closes the modal preview with the Accepted result.
    done(QDialog::Accepted);
}
