/*
 * TestEnv sets up the test seams in its constructor and resets them in its destructor in roughly
 * reverse order, with the program folder pointed at its own QTemporaryDir. When windows are
 * requested, they are created last and destroyed first, so they live wholly inside the prepared
 * environment.
 */
#include "support/TestEnv.h"

#include "app/Application.h"
#include "ui/OpenURL.h"
#include "base/Clock.h"
#include "ui/Avanzamento.h"
#include "ui/Dialogs.h"
#include "ui/MessageBox.h"
#include "ui/ScreenFit.h"
#include "base/ProgramFolder.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QWidget>

TestEnv::TestEnv(bool windows) : m_windows(windows)
{
    // App::Initialise runs once per test process; every later TestEnv only resets the seams.
    static bool initialised = false;
    if (!initialised) {
        App::Initialise();
        initialised = true;
    }
    ProgramFolder::Test::Set(m_dir.path());
    Msg::Test::Begin();
    TMisc::Test::StartRecording();
    Clock::Test::Set(QDateTime());
    Dialogs::Test::Reset();
    TAvanzamento::Test::Reset();
    // The offscreen screen is 800 x 600; the windows are tried on a common desktop's free
    // area unless a test sets another.
    ScreenFit::Test::SetAvailableArea(kDesktop);
    // The windows are created after every seam is in place, so from the start they see the test's
    // folder, clock and recorders.
    if (m_windows)
        App::CreateWindows();
}

TestEnv::~TestEnv()
{
    // The windows go first, while the folder and recorders they may still use are in place.
    if (m_windows)
        App::DestroyWindows();
    Dialogs::Test::Reset();
    TAvanzamento::Test::Reset();
    ScreenFit::Test::Reset();
    Clock::Test::Set(QDateTime());
    TMisc::Test::StopRecording();
    Msg::Test::End();
    ProgramFolder::Test::Set(QString());
}

QString TestEnv::Folder() const
{
    // The trailing slash lets File add a bare name, as in Folder() + "Telvarno.ini".
    return m_dir.path() + QLatin1Char('/');
}

QString TestEnv::File(const QString &name) const
{
    return Folder() + name;
}

QByteArray TestEnv::Bytes(const QString &name) const
{
    QFile f(File(name));
    // A missing or unreadable file gives an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestEnv::WriteBytes(const QString &name, const QByteArray &bytes) const
{
    QFile f(File(name));
    // A failure to open is silent; the test notices it only through later checks.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

void TestEnv::InstallPasswordFile() const
{
    // QFile::copy does not replace an existing file, so a second call leaves the first copy in
    // place.
    QFile::copy(QStringLiteral(SOURCE_ROOT "/app/unins000.dll"), File(QStringLiteral("unins000.dll")));
}

void ShowActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // A window that does not become active only logs a warning; the test goes on.
    if (!QTest::qWaitForWindowActive(window))
        qWarning("window %s did not become active", qPrintable(window->objectName()));
}

QString LastMessage()
{
    const auto &log = Msg::Test::Log();
    return log.isEmpty() ? QString() : log.last().text;
}

qint64 BytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    // For example, the line "rchar: 4096" gives " 4096" after the six-character prefix; trimmed,
    // that is 4096.
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}
