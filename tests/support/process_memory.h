#pragma once

// The process's memory as the benchmarks report it, in MB of 10^6 bytes.

#include <QFile>
#include <QList>

#include <malloc.h>
#include <unistd.h>

// Resident pages now (/proc/self/statm).
inline double residentMB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / 1e6;
}

// What the program has taken from the allocator and not given back.
inline double heapMB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1e6;
}
