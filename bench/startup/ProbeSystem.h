#pragma once
// What the probe needs from the operating system, one file per system beside this header: the
// channel to the harness, the peak memory and the command line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bench::system {

// Writes one report line (with its line end) to the harness in a single write, so that lines never
// interleave; standard error when no harness handed a channel over.
void WriteReport(std::string_view line);

// The process's peak resident memory so far, in KiB; -1 when the system does not tell.
std::int64_t PeakResidentKb();

// The program's command line, its name first, in UTF-8.
std::vector<std::string> CommandLineWords();

}  // namespace bench::system
