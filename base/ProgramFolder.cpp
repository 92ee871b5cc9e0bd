/*
 * Gives the program folder, which is the executable's folder unless a test set another, always
 * with '/' separators and a trailing '/', and builds a file's path by appending its name.
 */
#include "base/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString g_override;
}

namespace ProgramFolder {

QString Path()
{
    QString folder = g_override.isEmpty() ? QCoreApplication::applicationDirPath() : g_override;
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString File(const QString &name)
{
    return Path() + name;
}

namespace Test {
void Set(const QString &folder)
{
    g_override = folder;
}
} // namespace Test

} // namespace ProgramFolder
