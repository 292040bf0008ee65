/*
 * Reads the kernel's monotonic clock and folds its seconds and nanoseconds into one count.
 */
#include "bench/startup/Clock.h"

#include <time.h>

namespace bench::clock {

std::int64_t NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

}  // namespace bench::clock
