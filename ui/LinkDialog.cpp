/*
 * Builds a dialog from a LinkDialogLayout table and drives its one link. The constructor creates
 * each entry in table order and files it by name in m_built, so a later entry can name it as its
 * parent. It collects the link text and any link picture in m_linkParts; these get a hand cursor
 * and this window as event filter. Presses and releases on them then reach lnkWebMouseDown,
 * lnkWebMouseUp and lnkWebClick, and a click opens the subclass's LinkTarget through TMisc::Open.
 */
#include "ui/LinkDialog.h"

#include "ui/OpenURL.h"
#include "ui/Widgets.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

QFont DialogFont(const char *family, int points, bool bold, bool underline)
{
    QFont f(QString::fromLatin1(family), points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

TLinkDialog::TLinkDialog(QWidget *owner, const LinkDialogLayout &layout)
    : TDialogWindow(owner, layout.name, layout.caption, layout.clientSize, layout.centreOnOwner)
{
    // The background is created before any control, so every control created after it stacks in
    // front of it. It covers the client area as it is at construction.
    auto *background = new TGradientBackground(this, layout.backgroundTop, layout.backgroundBottom);
    background->setObjectName(QStringLiteral("shpSfondo"));
    background->setGeometry(rect());

    for (const LinkControlEntry &c : layout.controls) {
        // A parent name must belong to an earlier entry; an unknown name yields null, which the
        // assert stops in debug builds.
        QWidget *parent = c.parent.isEmpty() ? this : m_built.value(c.parent);
        Q_ASSERT(parent);
        QWidget *w = nullptr;
        switch (c.kind) {
        case LinkControl::Panel:
            w = new TShape(c.name, Qt::white, parent, QColor(160, 180, 205), 6);
            break;
        case LinkControl::Picture:
            w = new TPicture(c.name, c.text, parent);
            break;
        case LinkControl::LinkPicture:
            w = new TPicture(c.name, c.text, parent);
            m_linkParts << w;
            break;
        case LinkControl::Label: {
            auto *label = new QLabel(c.text, parent);
            label->setWordWrap(true);
            label->setAlignment(c.alignment);
            w = label;
            break;
        }
        case LinkControl::Link: {
            lnkWeb = new QLabel(c.text, parent);
            m_linkParts << lnkWeb;
            w = lnkWeb;
            break;
        }
        case LinkControl::TextBox: {
            auto *box = new QPlainTextEdit(parent);
            box->setReadOnly(true);
            box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            box->setTabChangesFocus(true);
            box->setPlainText(c.text);
            w = box;
            break;
        }
        case LinkControl::Button: {
            auto *button = new QPushButton(c.text, parent);
            // Only the button named btnChiudi gets a handler here, and that handler closes the
            // window.
            if (c.name == QLatin1String("btnChiudi")) {
                btnChiudi = button;
                connect(button, &QPushButton::clicked, this, &TLinkDialog::btnChiudiClick);
            }
            w = button;
            break;
        }
        }
        w->setObjectName(c.name);
        // An entry left with the default QFont or the default invalid colour keeps what it
        // inherits from its parent.
        if (c.font != QFont())
            w->setFont(c.font);
        if (c.colour.isValid())
            SetTextColour(w, c.colour);
        w->setGeometry(c.geometry);
        if (c.kind == LinkControl::Link)   // only the text itself is the link
            w->resize(w->sizeHint().width(), c.geometry.height());
        m_built.insert(c.name, w);
    }
    // Every table must hold a Link entry and a button named btnChiudi.
    Q_ASSERT(lnkWeb && btnChiudi);
    for (QWidget *part : std::as_const(m_linkParts)) {
        part->setCursor(Qt::PointingHandCursor);
        part->installEventFilter(this);
    }
    // Runs after the loop, so the link starts dark blue whatever colour its entry gave it.
    SetLinkColour(kColoreLink);
}

void TLinkDialog::SetLinkColour(const QColor &colour)
{
    SetTextColour(lnkWeb, colour);
}

void TLinkDialog::lnkWebClick()
{
    // The colour is reset here too, so the link is dark blue again when lnkWebClick is called
    // directly, without the release that normally comes first.
    SetLinkColour(kColoreLink);
    TMisc::Open(LinkTarget());
}

void TLinkDialog::lnkWebMouseDown()
{
    SetLinkColour(kColoreLinkPremuto);
}

void TLinkDialog::lnkWebMouseUp()
{
    SetLinkColour(kColoreLink);
}

void TLinkDialog::btnChiudiClick()
{
    close();
}

bool TLinkDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The link text and its picture share the link's handlers.
    auto *w = qobject_cast<QWidget *>(watched);
    if (w && m_linkParts.contains(w)) {
        if (event->type() == QEvent::MouseButtonPress) {
            lnkWebMouseDown();
            // Consuming the press keeps the label or picture from handling it itself.
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            lnkWebMouseUp();
            // A click: the left button released over the control it was pressed on.
            if (mouse->button() == Qt::LeftButton && w->rect().contains(mouse->position().toPoint()))
                lnkWebClick();
            return true;
        }
    }
    return TDialogWindow::eventFilter(watched, event);
}
