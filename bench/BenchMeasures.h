#pragma once
// The memory figures the benchmarks print.
#include <QFile>
#include <sys/resource.h>
#include <unistd.h>

// The process's peak resident size so far.
inline long PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// The process's resident size now.
inline long ResidentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readAll().split(' ').value(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) / 1024;
}
