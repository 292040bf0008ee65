#include "engine/GainTable.h"

#include "engine/FpuControl.h"
#include "engine/Rounding.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Rows: Sigma bands from 0.06 in steps of 0.02, the last open upwards from 0.22.
// Columns: Tau bands from 0.80 in steps of 0.02, the last open upwards from 0.98.
constexpr std::array<std::array<double, 10>, 9> GainTable = {{
    {7.0, 7.2, 7.3, 7.6, 7.9, 8.3, 8.7, 9.1, 9.5, 10.0},
    {7.2, 7.4, 7.6, 7.8, 8.1, 8.6, 8.9, 9.3, 9.7, 10.4},
    {7.5, 7.7, 7.9, 8.2, 8.4, 8.8, 9.1, 9.5, 10.0, 10.6},
    {8.0, 8.2, 8.3, 8.4, 8.7, 9.0, 9.4, 9.8, 10.4, 11.1},
    {8.3, 8.4, 8.6, 8.8, 9.0, 9.3, 9.6, 10.2, 11.0, 11.6},
    {8.0, 8.3, 8.6, 8.9, 9.2, 9.6, 10.0, 10.7, 11.5, 12.3},
    {7.5, 7.9, 8.2, 8.6, 9.1, 9.5, 10.0, 10.9, 11.7, 13.2},
    {7.0, 7.3, 7.6, 8.0, 8.5, 9.0, 9.7, 10.5, 11.5, 12.5},
    {5.5, 6.1, 6.5, 7.3, 7.8, 8.5, 9.2, 10.1, 10.9, 11.5},
}};

// Whole hundredths of x as the rounding gives them. A value too large to round lies in the open
// upper band all the same, and one too negative (or NaN) below the table, so the lookup never
// fails; the program's own calls never get there.
std::int64_t Hundredths(double x)
{
    if (std::isnan(x))
        return std::numeric_limits<std::int64_t>::min();
    if (std::fabs(x) >= 1e16)
        return x > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return RoundToDecimalSteps(x, 2);
}

// Index of the band whose lower edge, in hundredths, is k rounded down to an even number.
std::size_t Band(std::int64_t k, std::int64_t first, std::int64_t open, std::size_t last)
{
    if (k >= open)
        return last;
    return static_cast<std::size_t>((k - first) / 2);
}

}  // namespace

double EstimateGain(double Tau, double Sigma)
{
    const TFpuControl fpu;
    const std::int64_t kT = Hundredths(Tau);
    const std::int64_t kS = Hundredths(Sigma);
    if (kS < 6 || kT < 80)
        return 0.0;
    return GainTable[Band(kS, 6, 22, 8)][Band(kT, 80, 98, 9)];
}
