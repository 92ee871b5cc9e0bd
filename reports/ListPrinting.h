#pragma once
#include <QString>
#include <QStringList>

class QWidget;
class TReport;

// The list print of the search and call-back windows: a title and the list's lines.
namespace Reports {

// The window's list report (frxReport), made on first use; it lives as long as the window.
TReport *ListReport(QWidget *owner);
// Writes the title and the lines into the list report and sizes its master band.
void FillList(TReport &report, const QString &title, const QStringList &lines);
// The whole print action of a list window: fill, prepare, print dialog, print.
// Returns whether anything was printed.
bool PrintList(QWidget *owner, const QString &title, const QStringList &lines);

// What the master band grows by for every line of the list, and what it keeps below it.
constexpr double kListLineUnits = 12.822;
constexpr double kListBandExtraUnits = 10;

} // namespace Reports
