#pragma once
#include <QList>
#include <QString>

class QWidget;

// The one way the program talks to the user in a box.
// Warning, error and information boxes carry OK and Cancel, confirmations Yes and No,
// a plain box OK alone; the caller may name other buttons where its text asks for them.
namespace Msg {

enum class Kind { Information, Warning, Error, Confirmation, Plain };
enum class Button { Ok, Cancel, Yes, No };
using Buttons = QList<Button>;

Buttons DefaultButtons(Kind kind);

Button Show(QWidget *parent, Kind kind, const QString &text);
Button Show(QWidget *parent, Kind kind, const QString &text, const Buttons &buttons);

// Shorthands for the kinds.
inline Button Information(QWidget *p, const QString &t) { return Show(p, Kind::Information, t); }
inline Button Warning(QWidget *p, const QString &t) { return Show(p, Kind::Warning, t); }
inline Button Error(QWidget *p, const QString &t) { return Show(p, Kind::Error, t); }
inline Button Confirm(QWidget *p, const QString &t) { return Show(p, Kind::Confirmation, t); }
inline Button Plain(QWidget *p, const QString &t) { return Show(p, Kind::Plain, t); }

// The text as the screen shows it: "\r\n" and "\n\r" become one line break.
QString ScreenText(const QString &text);

struct Shown {
    Kind kind;
    QString text;
    Buttons buttons;
};

// Tests: boxes are recorded instead of shown; each one takes the next preset answer,
// or its first button when none is left.
namespace Test {
void Begin();
void End();
void PresetAnswers(const QList<Button> &answers);
const QList<Shown> &Log();
void ClearLog();
} // namespace Test

} // namespace Msg
