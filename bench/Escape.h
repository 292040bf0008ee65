#pragma once
// What keeps the optimiser from folding a benchmark's work away.

#include <benchmark/benchmark.h>

// Hides `x` from the optimiser: its address goes into an empty asm that may read and write any
// memory, so the value is stored before and read back after. DoNotOptimize on a floating-point
// lvalue itself is not enough with GCC: its "+m" operand may leave the value's first store out.
template <class T>
void Escape(T& x)
{
    benchmark::DoNotOptimize(static_cast<const T*>(&x));
}
