#include "reports/ListPrinting.h"

namespace Reports {
void PrintList(QWidget *, const QString &, const QStringList &) {}
} // namespace Reports
