#include "support/Controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

QWidget *Control(QWidget *form, const QString &name)
{
    QWidget *w = form->findChild<QWidget *>(name);
    if (!w)
        qFatal("no control %s in %s", qPrintable(name), qPrintable(form->objectName()));
    return w;
}

QString TextOf(QWidget *form, const QString &name)
{
    QWidget *w = Control(form, name);
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    qFatal("%s has no text", qPrintable(name));
}

void SetTextOf(QWidget *form, const QString &name, const QString &text)
{
    QWidget *w = Control(form, name);
    if (auto *combo = qobject_cast<QComboBox *>(w))
        combo->setEditText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(w))
        label->setText(text);
    else
        qFatal("%s takes no text", qPrintable(name));
}

void Click(QWidget *form, const QString &name)
{
    auto *button = qobject_cast<QAbstractButton *>(Control(form, name));
    if (!button)
        qFatal("%s is not a button", qPrintable(name));
    button->click();
}

QString FocusName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

void PressKey(Qt::Key key)
{
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        qFatal("no widget takes the key");
    QTest::keyClick(target, key);
}
