#pragma once

class QWidget;

// Printing, preview and PDF of the two cards. Each function is the whole action of the
// card's button: it reads what it needs from the card's controls (by their names).
namespace Reports {

void ClientiAnteprima(QWidget *card);   // customer card: print preview
void ClientiStampa(QWidget *card);      // customer card: print
void ClientiPDF(QWidget *card);         // customer card: Contatto.pdf
void ChiamateAnteprima(QWidget *card);  // call card: the preview dialog
void ChiamateStampa(QWidget *card);     // call card: the printing dialog

} // namespace Reports
