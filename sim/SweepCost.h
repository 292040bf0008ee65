#pragma once
// What a sweep will cost before it runs: how many nec2c processes may run at once and about how
// long the sweep takes. Qt-free; never throws.

#include <cstdint>

// Processes that may run at once: one per core (at least one), no more than half of `memoryBytes`
// in all for their matrices; 0 when one process alone could not hold its matrix in that half.
// `memoryBytes` 0 means the memory is not known: the cores alone decide.
int SweepProcesses(double matrixBytes, std::uint64_t memoryBytes, int cores);

// Seconds a sweep of `frequencies` points of a model of `segments` segments takes with `processes`
// at once (fewer than one count as one): nec2c's matrix fill grows with segments^2 and its
// factorisation with segments^3, and processes that run together slow each other a little. The
// constants come from timing nec2c (see SweepCost.cpp); an estimate for the window, not a bound.
double EstimatedSweepSeconds(int segments, int frequencies, int processes);
