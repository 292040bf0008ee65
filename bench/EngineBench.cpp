// The design engine per call, next to the floor it is judged against: a loop that does nothing but
// the 200 multiplications and additions of the element table, each step in extended precision as
// the design's rounding rules demand; the same loop in plain double shows what the 80-bit
// arithmetic itself costs.

#include "bench/Escape.h"
#include "engine/DesignCalculation.h"
#include "engine/DesignRecord.h"
#include "engine/GainTable.h"
#include "tests/support/DesignFixtures.h"

#include <benchmark/benchmark.h>

#include <iterator>

namespace {

// Static like the program's own record: 8 KB that a benchmark frame need not carry.
TDesignResult Result;

void Calculate(benchmark::State& state, const TDesignInput& design, int expectedCount)
{
    for (auto _ : state) {
        TDesignInput input = design;
        Escape(input);
        CalculateDesign(input, Result);
        Escape(Result);
    }
    if (Result.ElementCount != expectedCount)
        state.SkipWithError("the design does not have the element count it is named after");
    state.counters["elements"] = Result.ElementCount;
}

void BM_CalculateDesign_15(benchmark::State& state) { Calculate(state, DefaultInput, 15); }
void BM_CalculateDesign_200(benchmark::State& state) { Calculate(state, LongTableInput, MaxElements); }

// The least any calculation of 200 elements must do: each length is the longer one times Tau, and
// the lengths are summed. Tau and the longest length are opaque and both results are consumed, so
// the chain can be neither folded nor dropped; nothing else in the loop slows it down.
void BM_ElementTableFloor_200(benchmark::State& state)
{
    for (auto _ : state) {
        double tau = LongTableInput.Tau;
        double length = 300 / LongTableInput.LowFreq / 2;
        Escape(tau);
        Escape(length);
        double total = 0;
        for (int i = 0; i < MaxElements; ++i) {
            length = length * tau;
            total = total + length;
        }
        Escape(length);
        Escape(total);
    }
}

// The same chain with each step formed in extended precision and rounded to a double, as the
// design's rounding rules demand: what the 80-bit arithmetic alone costs over the floor.
void BM_ElementTableFloorExtended_200(benchmark::State& state)
{
    for (auto _ : state) {
        long double tau = LongTableInput.Tau;
        double length = 300 / LongTableInput.LowFreq / 2;
        Escape(tau);
        Escape(length);
        double total = 0;
        for (int i = 0; i < MaxElements; ++i) {
            length = static_cast<double>(length * tau);
            total = static_cast<double>(static_cast<long double>(total) + length);
        }
        Escape(length);
        Escape(total);
    }
}

void BM_EstimateGain(benchmark::State& state)
{
    // Pairs inside the table, in its open upper bands, and below it, in turn.
    constexpr double pairs[][2] = {{0.8, 0.1434}, {0.974, 0.185682}, {0.99, 0.25}, {0.85, 0.05}};
    std::size_t i = 0;
    for (auto _ : state) {
        double tau = pairs[i][0];
        double sigma = pairs[i][1];
        Escape(tau);
        Escape(sigma);
        double gain = EstimateGain(tau, sigma);
        Escape(gain);
        i = (i + 1) % std::size(pairs);
    }
}

}  // namespace

BENCHMARK(BM_CalculateDesign_15);
BENCHMARK(BM_CalculateDesign_200);
BENCHMARK(BM_ElementTableFloor_200);
BENCHMARK(BM_ElementTableFloorExtended_200);
BENCHMARK(BM_EstimateGain);
