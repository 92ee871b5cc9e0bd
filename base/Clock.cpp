/*
 * Gives the current date and time from the system clock, or the moment a test fixed with Set for
 * as long as that moment is valid.
 */
#include "base/Clock.h"

namespace {
QDateTime g_fixed;
}

namespace Clock {

QDateTime Current()
{
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}

QDate Today()
{
    return Current().date();
}

QTime Now()
{
    return Current().time();
}

namespace Test {
void Set(const QDateTime &fixed)
{
    g_fixed = fixed;
}
} // namespace Test

} // namespace Clock
