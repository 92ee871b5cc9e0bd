/*
 * Decides whether a window's client area, plus kDecoration, is larger than the free area of its
 * screen, and only then puts the window's content into a scroll area named scrSchermo. FitLaidOut
 * swaps the content out of the window's layout, while FitFixed moves every direct child control
 * into a fixed-size panel and shrinks the window's fixed size to what the screen holds. Both first
 * look for an existing scroll area by that name, so a repeated call returns it without rebuilding.
 * When g_area is set through the Test functions, it stands in for every screen's area.
 */
#include "ui/ScreenFit.h"

#include <QApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace {
// Empty unless Test::SetAvailableArea set it; while empty, AvailableArea asks the real screens.
QRect g_area;

const QString kScrollName = QStringLiteral("scrSchermo");

QScrollArea *Existing(QWidget *window)
{
    return window->findChild<QScrollArea *>(kScrollName, Qt::FindDirectChildrenOnly);
}

QScrollArea *NewScrollArea(QWidget *window)
{
    auto *scroll = new QScrollArea(window);
    scroll->setObjectName(kScrollName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAlignment(Qt::AlignCenter);
    // Whatever takes the focus inside, by Tab, Enter or the program, comes into view.
    QObject::connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget *, QWidget *now) {
        // The ancestry check keeps focus changes in other windows from scrolling this one; the
        // 16-pixel margins leave some room around the focused box.
        if (now && scroll->widget() && scroll->widget()->isAncestorOf(now))
            scroll->ensureWidgetVisible(now, 16, 16);
    });
    return scroll;
}
} // namespace

namespace ScreenFit {

QRect AvailableArea(const QWidget *window)
{
    if (!g_area.isEmpty())
        return g_area;
    // Uses the primary screen when there is no window or it has no screen yet; with no screen at
    // all, a 1024x768 area at the origin is returned.
    QScreen *s = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

bool NeedsScroll(const QWidget *window, const QSize &client)
{
    const QSize room = AvailableArea(window).size() - kDecoration;
    return client.width() > room.width() || client.height() > room.height();
}

QScrollArea *FitLaidOut(QWidget *window, QWidget *content, const QSize &client)
{
    if (QScrollArea *scroll = Existing(window))
        return scroll;
    QLayout *layout = window->layout();
    if (!layout || layout->indexOf(content) < 0 || !NeedsScroll(window, client))
        return nullptr;
    QScrollArea *scroll = NewScrollArea(window);
    // replaceWidget hands back the layout item that held the content; deleting it frees only that
    // item, since the content itself goes into the scroll area next.
    delete layout->replaceWidget(content, scroll);
    // The minimum size keeps the content from shrinking below its client area, so scroll bars
    // appear instead.
    content->setMinimumSize(client);
    scroll->setWidgetResizable(true);   // the content grows with the window, never below its client area
    scroll->setWidget(content);
    const QSize room = AvailableArea(window).size() - kDecoration;
    // boundedTo lowers each dimension separately: a minimum of 900x700 with room 1014x564 becomes
    // 900x564.
    window->setMinimumSize(window->minimumSize().boundedTo(room));
    return scroll;
}

QScrollArea *FitFixed(QWidget *window, const QSize &client)
{
    if (QScrollArea *scroll = Existing(window))
        return scroll;
    if (!NeedsScroll(window, client))
        return nullptr;
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("panSchermo"));
    panel->setFixedSize(client);
    // Taken before the panel and the scroll area join the window, so neither of them is moved;
    // child top-level windows are skipped and stay with the window.
    const QList<QWidget *> controls = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *w : controls) {
        if (w->isWindow())
            continue;
        // Visibility is read before setParent, because reparenting hides a widget; setVisible then
        // restores it.
        const bool hidden = w->isHidden();
        const QRect place = w->geometry();
        w->setParent(panel);
        w->setGeometry(place);
        w->setVisible(!hidden);
    }
    QScrollArea *scroll = NewScrollArea(window);
    scroll->setWidget(panel);
    const QSize room = AvailableArea(window).size() - kDecoration;
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // With room 1014x732, a client of 800x900 and bars 17 wide, h is 732, so the vertical bar is
    // needed and w is 817. With a client of 1200x600, w is 1014 and h becomes 617 to make room for
    // the horizontal bar.
    int h = qMin(client.height(), room.height());
    int w = qMin(client.width() + (h < client.height() ? bar : 0), room.width());
    if (w < client.width())
        h = qMin(client.height() + bar, room.height());
    window->setFixedSize(w, h);
    // The window has no layout here, so the scroll area is sized by hand to fill it.
    scroll->setGeometry(0, 0, w, h);
    // A child added to a window that is already shown stays hidden until it is shown.
    scroll->show();
    return scroll;
}

namespace Test {
void SetAvailableArea(const QRect &area)
{
    g_area = area;
}
void Reset()
{
    g_area = QRect();
}
} // namespace Test

} // namespace ScreenFit
