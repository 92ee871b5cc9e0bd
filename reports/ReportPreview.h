#pragma once
#include <QDialog>
#include <QList>

class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class TReport;
class TPreviewPageView;

// The engine's preview window: the prepared pages of a report, one under the other,
// shown modally at 100 %. Its toolbar has only Print, Zoom, Full screen and Close;
// nothing can be edited.
class TReportPreview : public QDialog
{
    Q_OBJECT
public:
    TReportPreview(TReport *report, QWidget *owner);

    // 1.0 is 100 %: one engine unit on one screen pixel, the page at its paper size.
    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom);
    enum class Fit { None, PageWidth, WholePage };
    void SetFit(Fit fit);

    void btnStampaClick();
    void btnSchermoInteroClick();
    void btnChiudiClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void ApplyZoom(double zoom);
    void UpdateFit();

    TReport *m_report;
    double m_zoom = 1.0;
    Fit m_fit = Fit::None;
    QScrollArea *m_scroll;
    QVBoxLayout *m_pagesLayout;
    QList<TPreviewPageView *> m_pages;
    QLabel *m_lblZoom;
    QToolButton *m_btnSchermoIntero;
};
