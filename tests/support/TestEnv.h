#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

class QWidget;

// The screen's free area every test starts with: 1280 x 1024, the smallest on which the
// windows show without scroll areas.
inline constexpr QRect kDesktop(0, 0, 1280, 1024);

// Everything one test needs of its own: a fresh program folder, message boxes recorded
// instead of shown, TMisc Open recorded, the clock and the dialog seams reset.
// With windows = true the whole window set is created (and destroyed at the end).
class TestEnv
{
public:
    explicit TestEnv(bool windows = false);
    ~TestEnv();
    TestEnv(const TestEnv &) = delete;
    TestEnv &operator=(const TestEnv &) = delete;

    QString Folder() const;
    QString File(const QString &name) const;
    QByteArray Bytes(const QString &name) const;
    void WriteBytes(const QString &name, const QByteArray &bytes) const;
    // Copies the delivered password file into the program folder.
    void InstallPasswordFile() const;

private:
    QTemporaryDir m_dir;
    bool m_windows;
};

// Shows a window and makes it the active one, so that focus behaves as on screen.
void ShowActive(QWidget *window);

// The last message box shown, or an empty text.
QString LastMessage();

// The bytes this process has read from files so far (rchar of /proc/self/io), -1 if unknown.
qint64 BytesReadSoFar();
