#pragma once
// The clock that the harness and the programs it starts read alike: one clock for every process of
// the machine, so that the harness can subtract the moment it started a child from a moment the
// child reports. One file per system beside this header.

#include <cstdint>

namespace bench::clock {

std::int64_t NowNs();

}  // namespace bench::clock
