#pragma once
// The clock that the harness and the programs it starts read alike: Qt's monotonic clock, which is
// one clock for every process of the machine (CLOCK_MONOTONIC on Linux, the performance counter on
// Windows), so that the harness can subtract the moment it started a child from a moment the child
// reports.

#include <QDeadlineTimer>

#include <cstdint>

namespace bench::clock {

inline std::int64_t NowNs()
{
    return QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs();
}

// A span of nanoseconds in milliseconds, as the tables give times.
inline double Ms(std::int64_t ns)
{
    return static_cast<double>(ns) / 1e6;
}

}  // namespace bench::clock
