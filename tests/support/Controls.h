#pragma once
#include "ui/Dialogs.h"

#include <QDialog>
#include <QString>
#include <functional>

class QWidget;

// Reaching a window's controls by objectName, whatever their kind (text box, drop-down,
// label, check box), as the tests of every window do.
QWidget *Control(QWidget *form, const QString &name);     // fails the run when missing
QString TextOf(QWidget *form, const QString &name);
void SetTextOf(QWidget *form, const QString &name, const QString &text);
void Click(QWidget *form, const QString &name);
QString FocusName();                                      // objectName of the focus widget

// Opens a per-use dialog the way the user does (open presses the opener's button), hands
// the real dialog, prepared and connected by its opener, to use while it is on screen,
// and lets the opener destroy it afterwards. False when no dialog of that class opened.
template <typename W>
bool WithDialog(const std::function<void()> &open, const std::function<void(W &)> &use)
{
    bool seen = false;
    Dialogs::Test::SetModalHandler([&](QDialog *d) {
        if (auto *w = qobject_cast<W *>(d)) {
            seen = true;
            use(*w);
        }
        return 0;
    });
    open();
    Dialogs::Test::SetModalHandler(nullptr);
    return seen;
}
