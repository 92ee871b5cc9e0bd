#include "reports/CardPrinting.h"

namespace Reports {

void ClientiAnteprima(QWidget *) {}
void ClientiStampa(QWidget *) {}
void ClientiPDF(QWidget *) {}
void ChiamateAnteprima(QWidget *) {}
void ChiamateStampa(QWidget *) {}

} // namespace Reports
