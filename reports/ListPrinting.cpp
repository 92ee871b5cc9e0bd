/*
 * Fills the list report "frxReport" with a title and one memo line per entry. It then sizes the
 * memo to the line count and the band to the memo, and prints. An existing report owned directly
 * by the window is reused; otherwise one is created.
 */
#include "reports/ListPrinting.h"

#include "reports/ReportEngine.h"
#include "reports/Templates.h"

#include <QWidget>

namespace Reports {

TReport *ListReport(QWidget *owner)
{
    auto *report = owner->findChild<TReport *>(QStringLiteral("frxReport"), Qt::FindDirectChildrenOnly);
    return report ? report : NewListReport(owner);
}

void FillList(TReport &report, const QString &title, const QStringList &lines)
{
    report.FindMemo(QStringLiteral("txtTitolo"))->SetText(title);
    TReportMemo *list = report.FindMemo(QStringLiteral("txtRiepilogo"));
    list->ClearLines();
    for (const QString &line : lines)
        list->AddLine(line);
    TReportBand *band = report.FindBand(QStringLiteral("MasterData"));
    // Height grows with the line count. For example, 10 lines give 10 × kListLineUnits, and the
    // band adds kListBandExtraUnits on top.
    list->SetHeight(list->Lines().size() * kListLineUnits);
    band->SetHeight(list->Height() + kListBandExtraUnits);
}

bool PrintList(QWidget *owner, const QString &title, const QStringList &lines)
{
    TReport *report = ListReport(owner);
    FillList(*report, title, lines);
    report->Prepare(true);
    return report->Print(owner);
}

} // namespace Reports
