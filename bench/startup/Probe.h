#pragma once
// The measuring side of the start-up benchmark, linked into the bench-only twins of the program
// and of the floor program; the product never contains it. It reads its words from the variable
// MIRDEX_BENCH_PROBE and reports on standard output, one line per figure, each time stamp read
// from the machine's monotonic clock (bench/startup/Clock.h) so that the harness can subtract the
// moment it started the process:
//   application T        the application object has been constructed
//   painted T            the first top-level window has been shown and completely painted
//   press K E C P ROWS S «Расчет» clicked at C for E elements, the results window shown at S and
//                        painted with ROWS rows at P; K is cold for the run's first calculation,
//                        warm after
//   peak BYTES           the process's peak resident memory
//   error TEXT           the run is worthless; the process exits with status 2

#include <functional>
#include <string_view>

class QAbstractButton;
class QWidget;

namespace bench {

// Reports "error TEXT" and ends the process with status 2.
[[noreturn]] void Fail(std::string_view what);
// Reports "peak BYTES".
void ReportPeakMemory();

// The probe's words, counted from 0: MIRDEX_BENCH_PROBE split at spaces, so that the twin's
// main() need not pass them; empty past the last.
std::string_view Word(int index);

// How many times the warm presses or clicks come round: the second word, 3 without one. The twin
// presses each of its two designs in every round.
int WarmRepeats();

// What runs once the first window stands painted and as long again has passed as a user's hand
// takes to reach the keyboard; the probe ends the program when it returns. Without one the probe
// reports the peak memory right after the first paint. Set it from a static initialiser: the
// probe starts with the application object.
void SetAfterStartup(std::function<void(QWidget* firstWindow)> action);

// Lets the main loop run as long as a user's hand takes from one press to the next, so that a
// press is not timed together with what the previous one left queued.
void WaitAsAUser();

// Clicks the button and times the click until a top-level window of the class (or a class
// derived from it) has been painted completely, then closes that window again; the button's
// handler may show it modally, the call returns once it is closed. A window with an item view
// counts as painted when the view's viewport has painted with at least `rows` rows in its model.
// A message box instead of the window ends the run. Reports "press KIND ELEMENTS ...".
void TimeClick(QAbstractButton& button, const char* windowClass, int rows, std::string_view kind, int elements);

}  // namespace bench
