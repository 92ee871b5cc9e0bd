/*
 * Hands a text to the desktop as a URL, or only stores it while recording. UrlFor strips one pair
 * of enclosing quotes. It then reads the text as a URL when it starts with a listed scheme, in any
 * case, and as a local path otherwise: "C:/a b.txt" given with its quotes becomes a file URL for
 * C:/a b.txt.
 */
#include "ui/OpenURL.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
bool g_recording = false;
QStringList g_recorded;

bool IsLink(const QString &text)
{
    static const char *const schemes[] = {"mailto:", "http://", "https://", "ftp://", "file:"};
    for (const char *s : schemes)
        if (text.startsWith(QLatin1String(s), Qt::CaseInsensitive))
            return true;
    return false;
}
} // namespace

void TMisc::Open(const QString &text)
{
    if (g_recording) {
        g_recorded << text;   // exactly what the caller asked, quotes included
        return;
    }
    QDesktopServices::openUrl(UrlFor(text));
}

QUrl TMisc::UrlFor(const QString &text)
{
    QString target = text;
    // A lone quote has size 1 and is kept as it is.
    if (target.size() >= 2 && target.startsWith(u'"') && target.endsWith(u'"'))
        target = target.mid(1, target.size() - 2);
    return IsLink(target) ? QUrl(target, QUrl::TolerantMode) : QUrl::fromLocalFile(target);
}

void TMisc::Test::StartRecording()
{
    g_recording = true;
    g_recorded.clear();
}

void TMisc::Test::StopRecording()
{
    g_recording = false;
    g_recorded.clear();
}

QStringList TMisc::Test::Recorded()
{
    return g_recorded;
}
