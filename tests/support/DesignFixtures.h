#pragma once
// The designs the tests and the benchmarks share, helpers to write others, and a design's summary
// lines all at once.

#include "engine/DesignCalculation.h"
#include "engine/DesignRecord.h"
#include "engine/Rounding.h"
#include "text/ResultsText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The main window's start-up values: 140 to 1300 MHz, 50 ohm, 25 mm, Tau 0.8, Sigma empty.
inline constexpr TDesignInput DefaultInput{140, 1300, 50, 25, 0.8, 0, true};
// 3 to 440 MHz at Tau 0.974, Sigma empty: 200 elements, the most a table holds.
inline constexpr TDesignInput LongTableInput{3, 440, 50, 25, 0.974, 0, true};

inline TDesignInput AutoSigmaInput(double low, double high, double ohm, double diam, double tau)
{
    return TDesignInput{low, high, ohm, diam, tau, 0, true};
}

inline TDesignInput TypedSigmaInput(double low, double high, double ohm, double diam, double tau, double sigma)
{
    return TDesignInput{low, high, ohm, diam, tau, sigma, false};
}

// The design the engine calculates for `input`.
inline TDesignResult CalculatedDesign(TDesignInput input)
{
    TDesignResult result{};
    CalculateDesign(input, result);
    return result;
}

// A value as the results window shows it, in whole thousandths: 1.737 m -> 1737.
inline std::int64_t Milli(double x)
{
    return RoundToDecimalSteps(x, 3);
}

// The eleven summary lines, top to bottom, as the results window builds them one by one; a value
// that cannot be rounded throws EInvalidOp.
inline std::array<std::string, SummaryLineCount> BuildSummaryTexts(const TDesignResult& result)
{
    std::array<std::string, SummaryLineCount> lines;
    for (int line = 0; line < SummaryLineCount; ++line)
        lines[static_cast<std::size_t>(line)] = BuildSummaryLine(result, line);
    return lines;
}
