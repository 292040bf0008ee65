/*
 * Both figures come from a fresh query of the process's own counters, with a zeroed cb carrying
 * failure to the callers.
 */
#include "platform/ResidentMemory.h"

#include <windows.h>

#include <psapi.h>

namespace {

PROCESS_MEMORY_COUNTERS Counters()
{
    PROCESS_MEMORY_COUNTERS counters{};
    // Set before the call, cb then stays nonzero unless the query fails.
    counters.cb = sizeof counters;
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        counters.cb = 0;
    return counters;
}

}  // namespace

std::int64_t CurrentResidentBytes()
{
    const PROCESS_MEMORY_COUNTERS counters = Counters();
    return counters.cb ? static_cast<std::int64_t>(counters.WorkingSetSize) : -1;
}

std::int64_t PeakResidentBytes()
{
    const PROCESS_MEMORY_COUNTERS counters = Counters();
    return counters.cb ? static_cast<std::int64_t>(counters.PeakWorkingSetSize) : -1;
}
