/*
 * Each call scans the kernel's status text afresh for one named line and turns its kilobytes into
 * bytes.
 */
#include "platform/ResidentMemory.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// A line of /proc/self/status such as "VmRSS:	  51234 kB".
std::int64_t StatusKilobytes(std::string_view field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // An unopened file ends the loop at once, giving -1.
    while (std::getline(status, line))
        if (line.size() > field.size() && line.compare(0, field.size(), field) == 0 && line[field.size()] == ':')
            return std::strtoll(line.c_str() + field.size() + 1, nullptr, 10);
    return -1;
}

std::int64_t Bytes(std::int64_t kilobytes)
{
    // 51234 kB gives 52463616; a failure stays -1 rather than becoming -1024.
    return kilobytes < 0 ? -1 : kilobytes * 1024;
}

}  // namespace

std::int64_t CurrentResidentBytes()
{
    return Bytes(StatusKilobytes("VmRSS"));
}

std::int64_t PeakResidentBytes()
{
    return Bytes(StatusKilobytes("VmHWM"));
}
