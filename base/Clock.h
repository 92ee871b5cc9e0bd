#pragma once
#include <QDateTime>

// Today's date and the time of day, from one clock that tests can set.
namespace Clock {

QDate Today();
QTime Now();
QDateTime Current();
namespace Test {
void Set(const QDateTime &fixed);   // an invalid value returns to the system clock
} // namespace Test

} // namespace Clock
