#include "engine/DesignCalculation.h"

#include "engine/FpuControl.h"
#include "engine/GainTable.h"
#include "engine/MathErrors.h"
#include "engine/Rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the design needs the 80-bit extended format for long double");

namespace {

using Extended = long double;

// Every point where a step's extended value becomes a stored double goes through here, so that a
// value beyond the double range stops the calculation at that very step. Underflow is no error.
double Stored(Extended x)
{
    const double d = static_cast<double>(x);
    if (std::isinf(d))
        throw EOverflow();
    if (std::isnan(d))
        throw EInvalidOp();
    return d;
}

// A value rounded to double but kept in extended for the next sum: the sums of the table carry
// their stored doubles from row to row without a trip through memory.
Extended Rounded(Extended x)
{
    return static_cast<Extended>(static_cast<double>(x));
}

// Round(N) + 1 without ever wrapping: N reaches about 6.4e18 for a Tau just below 1. Every double
// below 2^63 is at most 2^63 - 1024, so its rounding and the one added both fit; the cap is only
// for what no design can reach (a NaN, or an N of 2^63 and more).
std::int64_t ElementsNeeded(double n)
{
    constexpr double Largest = 0x1p63;
    if (!(n < Largest))
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(std::nearbyint(n)) + 1;
}

}  // namespace

void CalculateDesign(TDesignInput& input, TDesignResult& result)
{
    const TFpuControl fpu;
    const Extended tau = input.Tau;

    if (input.SigmaAuto)
        input.Sigma = Stored(0.243L * tau - 0.051L);
    const double sigma = input.Sigma;

    const double b = Stored(Extended(input.HighFreq) / Extended(input.LowFreq));
    const double cotAlpha = Stored((4 * Extended(sigma)) / (1 - tau));
    const double bar = Stored((1 - tau) * 7.7L * (1 - tau) * Extended(cotAlpha) + 1.1L);
    const double bs = Stored(Extended(b) * Extended(bar));
    // 1 / Tau stays in extended and its logarithm is taken without rounding it to double.
    const double n = Stored(std::log(Extended(bs)) / std::log(1 / tau) + 1);
    const double longestLength = Stored((300 / Extended(input.LowFreq)) / 2);
    const double lambda8 = Stored(37.5L / Extended(input.LowFreq));

    const Extended r = input.FeederImpedance;
    const Extended sigmaPrime = Extended(sigma) / std::sqrt(tau);
    const Extended firstTerm = sigmaPrime * ((r / 8) * r);
    const Extended secondTerm = std::sqrt(sigmaPrime * ((sigmaPrime * (r / 8)) * (r / 8)) + 1) * r;
    const double z0 = Stored(secondTerm + firstTerm);

    // 10^(Z0 / 276) as e^(ln 10 * (Z0 / 276)), then times the boom half-diameter.
    const double boomSpacing =
        Stored(std::exp(std::numbers::ln10_v<Extended> * (Extended(z0) / 276)) * (Extended(input.BoomDiameter) / 2));

    const double gain = EstimateGain(input.Tau, sigma);

    const std::int64_t needed = ElementsNeeded(n);
    if (needed > MaxElements)
        throw ETooManyElements(needed);
    const int count = static_cast<int>(needed);

    // The rows are built aside and copied in only once every step has completed, so that a
    // failure half-way leaves the previous design whole.
    std::array<TElementRow, MaxElements> rows;
    Extended boomLength = lambda8;
    Extended totalLength = 0;
    {
        TElementRow& longest = rows[static_cast<std::size_t>(count - 1)];
        longest.Number = count;
        longest.Length = longestLength;
        longest.HalfLength = longestLength / 2;
        longest.SpacingToPrevious = 0;
        // Only the longest element's distance is rounded; every other one builds on it.
        longest.DistanceFromBoomEnd = RoundToDecimals(lambda8, 3);
        totalLength = Rounded(totalLength + Extended(longestLength));
    }
    for (int i = count - 1; i >= 1; --i) {
        const TElementRow& longer = rows[static_cast<std::size_t>(i)];
        TElementRow& row = rows[static_cast<std::size_t>(i - 1)];
        row.Number = i;
        row.Length = static_cast<double>(Extended(longer.Length) * tau);
        // Halving is exact, or for a subnormal length rounded once either way: no need to widen.
        row.HalfLength = row.Length / 2;
        row.SpacingToPrevious =
            static_cast<double>(((Extended(longer.Length) - Extended(row.Length)) * 0.5L) * Extended(cotAlpha));
        row.DistanceFromBoomEnd =
            static_cast<double>(Extended(row.SpacingToPrevious) + Extended(longer.DistanceFromBoomEnd));
        boomLength = Rounded(boomLength + Extended(row.SpacingToPrevious));
        totalLength = Rounded(totalLength + Extended(row.Length));
    }
    // The lengths only shrink, and an infinite spacing or distance carries on into the boom length
    // and the first row's distance, so these three tell whether any step of the table overflowed.
    const double boomLengthStored = Stored(boomLength);
    const double totalLengthStored = Stored(totalLength);
    Stored(rows[0].DistanceFromBoomEnd);

    std::copy(rows.begin(), rows.begin() + count, result.Elements.begin());
    result.LowFreq = input.LowFreq;
    result.HighFreq = input.HighFreq;
    result.Tau = input.Tau;
    result.Sigma = sigma;
    result.FeederImpedance = input.FeederImpedance;
    result.BoomDiameter = input.BoomDiameter;
    result.BoomSpacing = boomSpacing;
    result.Gain = gain;
    result.ElementCount = count;
    result.TotalElementLength = totalLengthStored;
    result.BoomLength = boomLengthStored;
}
