// The text rules per call: reading one typed number, writing one shown number, checking the six
// inputs, and every text of a full results window.

#include "bench/Escape.h"
#include "engine/DesignCalculation.h"
#include "engine/DesignRecord.h"
#include "tests/support/DesignFixtures.h"
#include "text/InputReading.h"
#include "text/ResultsText.h"

#include <benchmark/benchmark.h>

#include <iterator>
#include <string_view>

namespace {

void BM_ParseNumber(benchmark::State& state)
{
    // What people type, and the long and exponent forms the grammar also takes.
    constexpr std::string_view texts[] = {"140", "1300", "0.8", "25", "0.974", "  50  ",
                                          "1.25e2", "0.123456789012345678901234567890"};
    std::size_t i = 0;
    for (auto _ : state) {
        double value = 0;
        bool ok = ParseNumber(texts[i], value);
        Escape(ok);
        Escape(value);
        i = (i + 1) % std::size(texts);
    }
}

void BM_FormatNumber(benchmark::State& state)
{
    // Element lengths and distances, a boom spacing, a gain, and a value near the top of the range.
    constexpr double values[] = {1.0714285714285714, 0.5357142857142857, 0.0625, 14.2,
                                 45.23571283, 9.5, 123456.7895, 0.0004};
    std::size_t i = 0;
    for (auto _ : state) {
        double x = values[i];
        Escape(x);
        std::string text = FormatNumber(x);
        Escape(text);
        i = (i + 1) % std::size(values);
    }
}

void BM_CheckInputs(benchmark::State& state)
{
    const TInputTexts texts{"140", "1300", "50", "25", "0.8", ""};
    TDesignInput input{};
    for (auto _ : state) {
        TInputVerdict verdict = CheckInputs(texts, input);
        Escape(verdict);
        Escape(input);
    }
}

// Everything the results window writes for a 200-element design: the summary and every row.
void BM_ResultsTexts_200(benchmark::State& state)
{
    static TDesignResult result;
    TDesignInput input = LongTableInput;
    CalculateDesign(input, result);
    for (auto _ : state) {
        auto summary = BuildSummaryTexts(result);
        Escape(summary);
        for (int i = 0; i < result.ElementCount; ++i) {
            auto row = BuildElementRow(result.Elements[static_cast<std::size_t>(i)]);
            Escape(row);
        }
    }
    state.counters["elements"] = result.ElementCount;
}

}  // namespace

BENCHMARK(BM_ParseNumber);
BENCHMARK(BM_FormatNumber);
BENCHMARK(BM_CheckInputs);
BENCHMARK(BM_ResultsTexts_200);
