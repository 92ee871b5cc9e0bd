/*
 * Draws window parts by code. TImageButton paints a gradient tile with an SVG icon and a word,
 * TPicture an SVG scaled to its size that can be clicked and, if asked, reached by the keyboard,
 * TShape a filled rounded rectangle, and TGradientBackground a vertical shade. BuildDialogFrame
 * and BuildInfoPanel put these together into the standard dialog header and information footer,
 * giving each part a fixed objectName and geometry. Each SVG is loaded from its resource path by
 * DrawSvg on every paint, and a resource that does not load draws nothing.
 */
#include "ui/Widgets.h"

#include "ui/Theme.h"

#include <QLabel>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace {
// Scaling example: a picture whose default size is 100x50, drawn into a 48x48 target, becomes
// 48x24 and is centred 12 pixels down from the target's top.
void DrawSvg(QPainter &p, const QString &resource, const QRectF &target)
{
    QSvgRenderer svg(resource);
    if (!svg.isValid())
        return;
    // Keep the picture's proportions, centred in the target.
    QSizeF size = svg.defaultSize();
    size.scale(target.size(), Qt::KeepAspectRatio);
    QRectF r(QPointF(), size);
    r.moveCenter(target.center());
    svg.render(&p, r);
}
} // namespace

// Returns the same pointer, so the name can be set inside the expression that creates the widget.
QWidget *Named(QWidget *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

QFont BoxFont()
{
    return Theme::Verdana(12, true);
}

void SetTextColour(QWidget *w, const QColor &colour)
{
    // Both roles are set: labels draw with WindowText and edit boxes with Text, so one call serves
    // either kind.
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    w->setPalette(palette);
}

TImageButton::TImageButton(const QString &name, const QString &text, const QString &icon, QWidget *parent)
    : QAbstractButton(parent), m_icon(icon)
{
    setObjectName(name);
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFont(Theme::Verdana(10, true));
}

void TImageButton::SetColors(const QColor &top, const QColor &bottom, const QColor &textColor)
{
    m_top = top;
    m_bottom = bottom;
    m_text = textColor;
    update();
}

QSize TImageButton::sizeHint() const
{
    // A tile with a word is 148x32; an icon-only button is a 32x32 square.
    return text().isEmpty() ? QSize(32, 32) : QSize(148, 32);
}

void TImageButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel antialiased border on pixel centres, so it is not
    // clipped at the widget's edges.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The tile is drawn only when there is a word; an icon-only button shows just its picture.
    if (!text().isEmpty()) {
        QLinearGradient g(0, 0, 0, height());
        QColor top = m_top, bottom = m_bottom;
        // Pressing swaps the gradient so the tile looks sunk, and hovering lightens both ends by
        // 15%; the border keeps using the unchanged bottom colour.
        if (isDown()) std::swap(top, bottom);
        else if (underMouse()) { top = top.lighter(115); bottom = bottom.lighter(115); }
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        p.setBrush(g);
        p.setPen(QPen(m_bottom.darker(130), 1));
        p.drawRoundedRect(r, 5, 5);
    }
    QRectF textRect = r;
    if (!m_icon.isEmpty()) {
        // Icon only: a square as large as the smaller side, centred. With a word: a square of
        // height minus 8 at x 6, so on a 148x32 button the icon spans 6 to 30 and the text starts
        // at 34.
        const qreal side = text().isEmpty() ? qMin(width(), height()) : height() - 8;
        QRectF iconRect(text().isEmpty() ? r.center().x() - side / 2 : 6, r.center().y() - side / 2, side, side);
        DrawSvg(p, m_icon, iconRect);
        textRect.setLeft(iconRect.right() + 4);
    }
    if (!text().isEmpty()) {
        p.setPen(m_text);
        p.setFont(font());
        p.drawText(textRect, Qt::AlignCenter, text());
    }
    // A disabled button keeps its colours under a translucent white wash.
    if (!isEnabled()) {
        p.fillRect(rect(), QColor(255, 255, 255, 120));
    }
}

TPicture::TPicture(const QString &name, const QString &resource, QWidget *parent, bool clickable)
    : QWidget(parent), m_resource(resource), m_clickable(clickable)
{
    setObjectName(name);
    if (clickable)
        setCursor(Qt::PointingHandCursor);
}

void TPicture::SetKeyboardReachable()
{
    setFocusPolicy(Qt::StrongFocus);
}

void TPicture::keyPressEvent(QKeyEvent *event)
{
    // Handled only after SetKeyboardReachable and with no modifier held, so Tab and shifted keys
    // reach the base class; Enter and Space are consumed even on a picture that is not clickable.
    if (focusPolicy() == Qt::StrongFocus && event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (m_clickable)
                emit clicked();
            event->accept();
            return;
        case Qt::Key_Left:
        case Qt::Key_Up:
            focusNextPrevChild(false);
            event->accept();
            return;
        case Qt::Key_Right:
        case Qt::Key_Down:
            focusNextPrevChild(true);
            event->accept();
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}

void TPicture::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Repaints so the dotted focus frame appears; the same call in focusOutEvent removes it.
    update();
}

void TPicture::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TPicture::SetResource(const QString &resource)
{
    m_resource = resource;
    update();
}

void TPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    DrawSvg(p, m_resource, rect());
    if (hasFocus()) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Theme::kBlu, 2, Qt::DotLine));
        // The inset keeps the 2-pixel pen inside the widget on every side.
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void TPicture::mouseReleaseEvent(QMouseEvent *event)
{
    // A release counts only inside the picture, so dragging off it before letting go gives no
    // click.
    if (m_clickable && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

TShape::TShape(const QString &name, const QColor &fill, QWidget *parent, const QColor &border, int radius)
    : QWidget(parent), m_fill(fill), m_border(border), m_radius(radius)
{
    setObjectName(name);
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(m_fill);
    // The default QColor() is invalid, which means no outline.
    if (m_border.isValid())
        p.setPen(QPen(m_border, 1));
    else
        p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

TGradientBackground::TGradientBackground(QWidget *parent, const QColor &top, const QColor &bottom)
    : QWidget(parent), m_top(top), m_bottom(bottom)
{
}

void TGradientBackground::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, m_top);
    g.setColorAt(1, m_bottom);
    p.fillRect(rect(), g);
}

TDialogFrame BuildDialogFrame(QWidget *window, const QRect &container, const QString &icon, const QString &title,
                              int titleWidth)
{
    auto *background = new TGradientBackground(window);
    // Takes the window's size at the time of the call.
    background->setGeometry(window->rect());
    TDialogFrame f;
    f.panContainer = new TShape(QStringLiteral("panContainer"), Theme::kAzzurrino, window, Theme::kBordoContenitore, 6);
    f.panContainer->setGeometry(container);
    f.shpSfondo = new TShape(QStringLiteral("shpSfondo"), Theme::kBlu, f.panContainer, Theme::kBlu, 6);
    // The band sits 8 pixels inside the container and is 64 tall; the title starts at x 70, 10
    // pixels right of the 48-pixel picture placed at x 12.
    f.shpSfondo->setGeometry(8, 8, container.width() - 16, 64);
    auto *imgTitolo = new TPicture(QStringLiteral("imgTitolo"), icon, f.shpSfondo);
    imgTitolo->setGeometry(12, 8, 48, 48);
    f.lblTitolo = new QLabel(title, f.shpSfondo);
    f.lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    f.lblTitolo->setGeometry(70, 8, titleWidth, 48);
    f.lblTitolo->setFont(Theme::Verdana(15, true));
    f.lblTitolo->setStyleSheet(QStringLiteral("color: white;"));
    return f;
}

QLabel *BuildInfoPanel(QWidget *parent, const QRect &at, const QString &text, TShape **panel)
{
    auto *shpInfo = new TShape(QStringLiteral("shpInfo"), Theme::kInfo, parent, Theme::kBordoInfo, 4);
    shpInfo->setGeometry(at);
    auto *panInfo = new QLabel(text, shpInfo);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    // The label is inset 12 pixels at the sides and 4 at top and bottom: a 400x60 panel holds a
    // 376x52 label.
    panInfo->setGeometry(12, 4, at.width() - 24, at.height() - 8);
    panInfo->setFont(Theme::DialogFont());
    // The panel is handed back only when the caller passes somewhere to put it.
    if (panel)
        *panel = shpInfo;
    return panInfo;
}
