#include "sim/SweepCost.h"

#include <algorithm>
#include <cmath>

int SweepProcesses(double matrixBytes, std::uint64_t memoryBytes, int cores)
{
    const int byCores = std::max(1, cores);
    if (memoryBytes == 0)
        return byCores;
    const double fits = std::floor(static_cast<double>(memoryBytes) / 2 / matrixBytes);
    if (!(fits >= 1))
        return 0;
    return fits < byCores ? static_cast<int>(fits) : byCores;
}

double EstimatedSweepSeconds(int segments, int frequencies, int processes)
{
    // Debian's nec2c 1.3 timed on an 8-core AMD EPYC machine, one frequency a run with its two
    // pattern cuts, on decks of the start-up design of 302, 464, 992, 1486 and 1992 segments
    // (0.05, 0.13, 0.93, 2.75 and 6.25 s): the fill and the factorisation fit those within 5 %,
    // the start of a process and the reading of its deck took under 0.01 s. Eight runs at once
    // each took about 1.5 times as long as one alone (memory shared, other work on the machine).
    constexpr double StartSeconds = 0.005;
    constexpr double FillSeconds = 3.2e-7;     // per segment squared
    constexpr double FactorSeconds = 6.3e-10;  // per segment cubed
    constexpr double SlowdownPerProcess = 0.06;  // each further process at once
    const double n = std::max(0, segments);
    const int atOnce = std::max(1, processes);
    const double perFrequency = (StartSeconds + FillSeconds * n * n + FactorSeconds * n * n * n) *
                                (1 + SlowdownPerProcess * (atOnce - 1));
    const double rounds = std::ceil(static_cast<double>(std::max(0, frequencies)) / atOnce);
    return rounds * perFrequency;
}
