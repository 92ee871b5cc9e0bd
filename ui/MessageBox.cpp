/*
 * Shows program messages through QMessageBox, or records them instead between Test::Begin and
 * Test::End. Show and the Test functions share the three globals. g_recording picks the path,
 * g_answers is used up front to back by recorded boxes, and g_log keeps every recorded box in
 * order. Show turns the caller's Msg buttons into standard buttons and turns the chosen one back.
 */
#include "ui/MessageBox.h"

#include <QMessageBox>

namespace {
bool g_recording = false;
QList<Msg::Button> g_answers;
QList<Msg::Shown> g_log;

QMessageBox::StandardButton ToStandard(Msg::Button b)
{
    switch (b) {
    case Msg::Button::Ok: return QMessageBox::Ok;
    case Msg::Button::Cancel: return QMessageBox::Cancel;
    case Msg::Button::Yes: return QMessageBox::Yes;
    case Msg::Button::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

Msg::Button FromStandard(int b, const Msg::Buttons &buttons)
{
    switch (b) {
    case QMessageBox::Ok: return Msg::Button::Ok;
    case QMessageBox::Cancel: return Msg::Button::Cancel;
    case QMessageBox::Yes: return Msg::Button::Yes;
    case QMessageBox::No: return Msg::Button::No;
    default: break;
    }
    // Closed by Escape without a cancel button: the last button is the "no" answer.
    return buttons.last();
}

QMessageBox::Icon IconOf(Msg::Kind kind)
{
    switch (kind) {
    case Msg::Kind::Information: return QMessageBox::Information;
    case Msg::Kind::Warning: return QMessageBox::Warning;
    case Msg::Kind::Error: return QMessageBox::Critical;
    case Msg::Kind::Confirmation: return QMessageBox::Question;
    case Msg::Kind::Plain: return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}
} // namespace

namespace Msg {

Buttons DefaultButtons(Kind kind)
{
    switch (kind) {
    case Kind::Confirmation: return {Button::Yes, Button::No};
    case Kind::Plain: return {Button::Ok};
    default: return {Button::Ok, Button::Cancel};
    }
}

// Replacing "\r\n" first matters: "a\r\n\rb" becomes "a\n\rb" and then "a\nb", and any lone "\r"
// left becomes "\n".
QString ScreenText(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

Button Show(QWidget *parent, Kind kind, const QString &text)
{
    return Show(parent, kind, text, DefaultButtons(kind));
}

Button Show(QWidget *parent, Kind kind, const QString &text, const Buttons &buttons)
{
    if (g_recording) {
        g_log.append({kind, text, buttons});
        // The buttons list must not be empty, since with no preset answer left its first entry is
        // returned.
        return g_answers.isEmpty() ? buttons.first() : g_answers.takeFirst();
    }
    QMessageBox box(parent);
    box.setWindowTitle(QStringLiteral("Telvarno"));
    box.setIcon(IconOf(kind));
    box.setText(ScreenText(text));
    QMessageBox::StandardButtons set;
    for (Button b : buttons)
        set |= ToStandard(b);
    box.setStandardButtons(set);
    // The first listed button is the default, so a confirmation takes Yes on Enter.
    box.setDefaultButton(ToStandard(buttons.first()));
    return FromStandard(box.exec(), buttons);
}

namespace Test {
void Begin()
{
    // Clearing here means a test never sees answers or log entries left by an earlier one.
    g_recording = true;
    g_answers.clear();
    g_log.clear();
}
void End()
{
    g_recording = false;
    g_answers.clear();
    g_log.clear();
}
void PresetAnswers(const QList<Button> &answers)
{
    g_answers = answers;
}
const QList<Shown> &Log()
{
    return g_log;
}
void ClearLog()
{
    g_log.clear();
}
} // namespace Test

} // namespace Msg
