#pragma once
// What a sweep will cost before it runs: how many nec2c processes may run at once and about how
// long the sweep takes. Qt-free; never throws.

#include <cstdint>

// Processes that may run at once: one per core, no more than half of `memoryBytes` in all for
// their matrices; 0 when one process alone could not hold its matrix in that half.
int SweepProcesses(double matrixBytes, std::uint64_t memoryBytes, int cores);

// Seconds a sweep of `frequencies` points of a model of `segments` segments takes with `processes`
// at once: nec2c's matrix fill grows with segments^2 and its factorisation with segments^3.
double EstimatedSweepSeconds(int segments, int frequencies, int processes);
