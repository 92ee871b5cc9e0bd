#pragma once
#include <QString>

class QWidget;

// Reaching a window's controls by objectName, whatever their kind (text box, drop-down,
// label, check box), as the tests of every window do.
QWidget *Control(QWidget *form, const QString &name);     // fails the run when missing
QString TextOf(QWidget *form, const QString &name);
void SetTextOf(QWidget *form, const QString &name, const QString &text);
void Click(QWidget *form, const QString &name);
QString FocusName();                                      // objectName of the focus widget
