#pragma once
#include <QRect>
#include <QSize>

class QScrollArea;
class QWidget;

// Windows that fit the screen's free area. A window whose fixed client area, with room for
// its title bar and borders, is larger than the free area of its screen (a small screen, a
// large scaling, a panel) gets its content in a scroll area (objectName scrSchermo): the
// controls keep their size and place inside it, and the box that takes the focus is
// scrolled into view. A window that fits is left exactly as it is.
namespace ScreenFit {

// Room kept for what the window manager adds around the client area.
inline constexpr QSize kDecoration(10, 36);

// The free area of the screen the window is on (the primary one before it is shown).
QRect AvailableArea(const QWidget *window);
// Whether a client area of this size needs the scroll area on the window's screen.
bool NeedsScroll(const QWidget *window, const QSize &client);

// For a window laid out by its layout: `content` (the only item of the window's layout,
// `client` its minimum size) goes into the scroll area when needed, and the window's
// minimum size drops to what the screen holds. Returns the scroll area, or nullptr when the
// window fits. Calling it again does nothing more.
QScrollArea *FitLaidOut(QWidget *window, QWidget *content, const QSize &client);
// For a fixed-size window whose controls are placed by their geometry: every control moves,
// at its place, into a panel of the client size (panSchermo) in the scroll area, and the
// window's fixed size drops to what the screen holds.
QScrollArea *FitFixed(QWidget *window, const QSize &client);

// Tests: the free area as a screen of that size would give it (an empty rectangle restores
// the real screens).
namespace Test {
void SetAvailableArea(const QRect &area);
void Reset();
} // namespace Test

} // namespace ScreenFit
