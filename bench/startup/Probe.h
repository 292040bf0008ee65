#pragma once
// The measuring side of the start-up benchmark, linked into the bench-only twins of the program
// and of the floor program; the product never contains it. It reports to the harness on file
// descriptor 3 (standard error when that is not open), one line per figure, each time stamp read
// from CLOCK_MONOTONIC so that the harness can subtract the moment it started the process.
//   application T        the application object has been constructed
//   painted T            the first top-level window has been shown and completely painted
//   idle S E             the work the program queued behind its first paint ran from S to E
//   press K E C P ROWS   «Расчет» clicked at C for E elements, the results window painted with
//                        ROWS rows at P; K is cold for the run's first calculation, warm after
//   vmhwm KB             the process's peak resident memory
//   error TEXT           the run is worthless; the process exits with status 2

#include <cstdint>
#include <functional>
#include <string_view>

class QWidget;

namespace bench {

std::int64_t MonotonicNs();
void Report(std::string_view line);
[[noreturn]] void Fail(std::string_view what);
std::int64_t PeakResidentKb();

// The words after the program name, read from /proc so that the twin's main() need not pass them.
std::string_view Argument(int index);

// What runs once the first window stands painted, the program has done what it queued behind that
// painting, and as long again has passed as a user's hand takes to reach the keyboard; the probe
// ends the program when it returns. Without one the probe reports the peak memory right after the
// first paint. Set it from a static initialiser: the probe starts with the application object.
void SetAfterStartup(std::function<void(QWidget* firstWindow)> action);

}  // namespace bench
