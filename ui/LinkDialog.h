#pragma once
#include "ui/Forms.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QRect>

class QLabel;
class QPushButton;

// Link text: dark blue at rest and after a click, orange while a mouse button is held
// down on the link or on its picture.
inline const QColor kColoreLink(0, 0, 139);
inline const QColor kColoreLinkPremuto(255, 165, 0);

// A font of the windows' tables.
QFont DialogFont(const char *family, int points, bool bold = false, bool underline = false);

// The kinds of control the help, information and credits windows are made of.
enum class LinkControl {
    Panel,        // white rounded panel
    Picture,      // picture from the resources
    LinkPicture,  // picture that works as the link lnkWeb: same colours, same click
    Label,        // text; word-wrapped when its font is not a link's
    Link,         // the link text lnkWeb: underlined, hand pointer, sized to its text
    TextBox,      // read-only multi-line text box with word wrap
    Button,       // push button
};

// One control of a window: name, kind, the panel it sits on (empty: the window), its
// place, its text (the resource of a picture), font, colour and alignment of a label.
struct LinkControlEntry {
    QString name;
    LinkControl kind;
    QString parent;
    QRect geometry;
    QString text;
    QFont font = QFont();
    QColor colour = QColor();
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

struct LinkDialogLayout {
    QString name;
    QString caption;
    QSize clientSize;
    bool centreOnOwner;
    QColor backgroundTop;    // vertical shading of the background
    QColor backgroundBottom;
    QList<LinkControlEntry> controls;   // created in order; a panel comes before what it holds
};

// A per-use dialog with one link to the outside (the link text lnkWeb and its picture)
// and a "Chiudi" button. The window builds its controls from its table; pressing the
// link or its picture turns the link orange, releasing it turns it dark blue again, and a
// click hands the window's target to the shell.
class TLinkDialog : public TDialogWindow
{
    Q_OBJECT
public:
    TLinkDialog(QWidget *owner, const LinkDialogLayout &layout);

    void lnkWebClick();
    void lnkWebMouseDown();
    void lnkWebMouseUp();
    void btnChiudiClick();

    QLabel *lnkWeb = nullptr;
    QPushButton *btnChiudi = nullptr;

protected:
    // The text handed to TMisc::Open by a click on the link.
    virtual QString LinkTarget() const = 0;
    // A control built from the table.
    QWidget *Built(const QString &name) const { return m_built.value(name); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetLinkColour(const QColor &colour);
    QHash<QString, QWidget *> m_built;
    QList<QWidget *> m_linkParts;   // lnkWeb and its picture
};
