#pragma once
#include <QString>

class QObject;
class TReport;
class TPdfExport;

// The three report templates of the program, built in code from their tables.
namespace Reports {

// List report "Riepilogo dati" (component frxReport of the list windows): A4 landscape,
// a title band, a master band whose memo txtRiepilogo grows with the list, a date footer.
TReport *NewListReport(QObject *owner);
// Customer card report "Scheda informativa" (repScheda of the customer card): 24 rows.
TReport *NewSchedaReport(QObject *owner);
// Call card report "Scheda chiamata" (repDocumento of the two call print dialogs): 15 rows.
TReport *NewDocumentoReport(QObject *owner);
// The PDF export component of the customer card (pdfScheda) with its document properties.
TPdfExport *NewPdfScheda(QObject *owner);

inline const QString kReportAuthor = QStringLiteral("Brendoli");

} // namespace Reports
