#pragma once
#include <QString>

class QWidget;
class TReport;

// Printing, preview and PDF of the two cards. Each function is the whole action of the
// card's button: it reads what it needs from the card's controls (by their names).
namespace Reports {

void ClientiAnteprima(QWidget *card);   // customer card: print preview
void ClientiStampa(QWidget *card);      // customer card: print
void ClientiPDF(QWidget *card);         // customer card: Contatto.pdf

// The text of the form's control of that name (the report templates name the controls
// they print), whatever its kind (ui/CardKit.h); empty when the form has none of that name.
QString ControlText(const QWidget *form, const QString &name);

// The customer card report filled from the customer card; row 22 gets the given title.
TReport *SchedaReport(QWidget *card);
void FillScheda(TReport &report, const QWidget *card, const QString &zonaTitle);
// The call card report filled from the call card.
void FillDocumento(TReport &report, const QWidget *card);

inline const QString kFileContattoPdf = QStringLiteral("Contatto.pdf");
inline const QString kTitoloZona = QStringLiteral("Zona:");
inline const QString kTitoloZonaPdf = QStringLiteral("Zona di appartenenza:");
inline const QString kMsgPdfCreato =
    QStringLiteral("L'esportazione della scheda in PDF \u00E8 terminata con successo.\r\n\r\nSi vuole aprire il file?");

} // namespace Reports
