/*
 * Draws a rounded focus highlight as a sibling widget stacked behind an input box. It is kept 4
 * pixels larger on every side by watching the box's move and resize events; its owner shows and
 * hides it.
 */
#include "ui/FocusFrame.h"

#include "ui/Theme.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

TFocusFrame::TFocusFrame(QWidget *box)
    : QWidget(box->parentWidget()), m_box(box)
{
    setObjectName(NameFor(box->objectName()));
    // Clicks on the rim pass through to whatever lies under the frame.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    Follow();
    stackUnder(box);
    box->installEventFilter(this);
}

TFocusFrame *TFocusFrame::Attach(QWidget *box)
{
    return new TFocusFrame(box);
}

QString TFocusFrame::NameFor(const QString &boxName)
{
    // An input box carries the "txt" prefix, or "lbl" where it stands in for a label
    // (the call card's year box lblAnnoRit has the frame effAnnoRit).
    const bool prefixed = boxName.startsWith(QLatin1String("txt")) || boxName.startsWith(QLatin1String("lbl"));
    // Example: txtNome gives effNome; cmbProv, without a known prefix, gives effcmbProv.
    return QStringLiteral("eff") + (prefixed ? boxName.mid(3) : boxName);
}

void TFocusFrame::Follow()
{
    // A box at (10,10) sized 100x20 gets a frame at (6,6) sized 108x28.
    setGeometry(m_box->geometry().adjusted(-4, -4, 4, 4));
}

bool TFocusFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        Follow();
    // Returns false so the box still handles its own moves and resizes.
    return false;
}

void TFocusFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient border(0, 0, 0, height());
    border.setColorAt(0, Theme::kFocusBordo);
    border.setColorAt(1, Theme::kWhite);
    p.setPen(QPen(QBrush(border), 2));
    p.setBrush(Theme::kFocusRiempimento);
    // Inset by 1 so the 2-pixel pen, centred on the outline, stays inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
}
