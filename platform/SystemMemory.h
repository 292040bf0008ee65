#pragma once
// The machine's physical memory in bytes, 0 when the system does not tell. Never throws.

#include <cstdint>

std::uint64_t PhysicalMemoryBytes();
