#pragma once
#include <QString>

// The program folder: the folder of the running executable, ending in '/'.
// Every file of the system lives there.
namespace ProgramFolder {

QString Path();
// The full path of a file of the program folder.
QString File(const QString &name);
// Tests point the program at a folder of their own; an empty path restores the real one.
namespace Test {
void Set(const QString &folder);
} // namespace Test

} // namespace ProgramFolder
