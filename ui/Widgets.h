#pragma once
#include "ui/Theme.h"

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

class QLabel;

// A picture used as a button: an SVG icon and/or a word on a rounded tile, hand pointer,
// never takes the focus. Clicks arrive through clicked().
class TImageButton : public QAbstractButton
{
    Q_OBJECT
public:
    TImageButton(const QString &name, const QString &text, const QString &icon, QWidget *parent);
    QSize sizeHint() const override;
    void SetColors(const QColor &top, const QColor &bottom, const QColor &textColor);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_icon;
    QColor m_top{Theme::kBluPulsante};
    QColor m_bottom{Theme::kBlu};
    QColor m_text{Theme::kWhite};
};

// A plain picture from the resources, scaled to its widget; clickable when asked to be.
class TPicture : public QWidget
{
    Q_OBJECT
public:
    TPicture(const QString &name, const QString &resource, QWidget *parent, bool clickable = false);
    void SetResource(const QString &resource);
    // A clickable picture that the keyboard reaches too: it takes the focus by Tab, shows
    // it with a dotted frame, Enter or Space clicks it, and the arrow keys move the focus
    // to the previous (Left, Up) or next (Right, Down) control of the window's Tab chain.
    void SetKeyboardReachable();
signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString m_resource;
    bool m_clickable;
};

// A filled rectangle, optionally with a rounded border: section boxes, bands and tiles.
class TShape : public QWidget
{
    Q_OBJECT
public:
    TShape(const QString &name, const QColor &fill, QWidget *parent, const QColor &border = QColor(), int radius = 0);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_fill;
    QColor m_border;
    int m_radius;
};

// The background of the cards and the launcher: a vertical gradient from steel blue to white.
class TGradientBackground : public QWidget
{
    Q_OBJECT
public:
    explicit TGradientBackground(QWidget *parent, const QColor &top = Theme::kSfondoFinestre, const QColor &bottom = Theme::kWhite);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_top;
    QColor m_bottom;
};

// Small helpers to build windows by code with their objectNames.
QWidget *Named(QWidget *w, const QString &name);
// The font of the input boxes of the cards and list windows: Verdana 12 bold.
QFont BoxFont();
// A label's or a text's colour.
void SetTextColour(QWidget *w, const QColor &colour);

// The frame of the program's larger dialog windows: the shaded background, the pale container
// panel (panContainer) and, at its top, the dark-blue band (shpSfondo) with the window's
// picture (imgTitolo) and its title in white (lblTitolo, titleWidth pixels wide).
struct TDialogFrame {
    TShape *panContainer;
    TShape *shpSfondo;
    QLabel *lblTitolo;
};
TDialogFrame BuildDialogFrame(QWidget *window, const QRect &container, const QString &icon, const QString &title,
                              int titleWidth);

// The pale yellow information panel (shpInfo) at the foot of such a window, at `at` inside
// parent, holding the hint label panInfo in the dialogs' font; the label is returned and
// the panel, when asked, through *panel.
QLabel *BuildInfoPanel(QWidget *parent, const QRect &at, const QString &text, TShape **panel = nullptr);
