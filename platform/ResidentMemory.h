#pragma once
// The process's resident memory as the system counts it, in bytes: on Linux the resident set and
// its high-water mark, on Windows the working set and its peak. Never throws; -1 when the system
// does not tell. One file per system beside this header.

#include <cstdint>

std::int64_t CurrentResidentBytes();
std::int64_t PeakResidentBytes();
