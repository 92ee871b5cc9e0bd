#pragma once
#include <QStringList>

class QWidget;

namespace Reports {
// Prints a list of lines through the list report, with its title and the date footer.
void PrintList(QWidget *owner, const QString &title, const QStringList &lines);
} // namespace Reports
