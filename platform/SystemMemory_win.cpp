/*
 * Takes the physical total from Windows' memory status.
 */
#include "platform/SystemMemory.h"

#include <windows.h>

std::uint64_t PhysicalMemoryBytes()
{
    MEMORYSTATUSEX status{};
    // The call fails unless this is set first.
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status))
        return 0;
    return status.ullTotalPhys;
}
