/*
 * Finds a window's controls by objectName and ends the whole run with qFatal when one is missing
 * or of the wrong kind, so a renamed control fails loudly instead of quietly testing nothing.
 */
#include "support/Controls.h"

#include "ui/CardKit.h"

#include <QAbstractButton>
#include <QApplication>

QWidget *Control(QWidget *form, const QString &name)
{
    QWidget *w = form->findChild<QWidget *>(name);
    if (!w)
        qFatal("no control %s in %s", qPrintable(name), qPrintable(form->objectName()));
    return w;
}

QString TextOf(QWidget *form, const QString &name)
{
    bool ok = false;
    const QString text = ControlText(Control(form, name), &ok);
    if (!ok)
        qFatal("%s has no text", qPrintable(name));
    return text;
}

void SetTextOf(QWidget *form, const QString &name, const QString &text)
{
    if (!SetControlText(Control(form, name), text))
        qFatal("%s takes no text", qPrintable(name));
}

void Click(QWidget *form, const QString &name)
{
    // qobject_cast accepts every QAbstractButton kind, such as push, check and radio buttons;
    // click() emits the same signals a user click does.
    auto *button = qobject_cast<QAbstractButton *>(Control(form, name));
    if (!button)
        qFatal("%s is not a button", qPrintable(name));
    button->click();
}

QString FocusName()
{
    // Empty when no widget has focus.
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}
