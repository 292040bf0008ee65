/*
 * Multiplies the physical page count by the page size.
 */
#include "platform/SystemMemory.h"

#include <unistd.h>

std::uint64_t PhysicalMemoryBytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Widened first, so a 32-bit long cannot overflow.
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}
