// What a sweep costs: the processes that memory and cores allow, and the time it takes.

#include "sim/SweepCost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace {

constexpr std::uint64_t GB = 1'000'000'000;

TEST(SweepCost, ProcessesFitHalfTheMemory)
{
    struct Case {
        std::string_view name;
        double matrixBytes;
        std::uint64_t memoryBytes;
        int cores;
        int processes;
    };
    const Case cases[] = {
        {"CoresDecide", 3.44e6, 16 * GB, 8, 8},
        {"MemoryUnknown", 50.8e9, 0, 8, 8},
        {"MemoryDecides", 2e9, 16 * GB, 8, 4},
        {"FloorOfWhatFits", 2.1e9, 16 * GB, 8, 3},  // 8 GB hold 3.8 of them
        {"OneFitsExactly", 8e9, 16 * GB, 8, 1},
        {"NoneFits", 8e9 + 1, 16 * GB, 8, 0},
        // The 200-element design: 56,351 segments, 50.8 GB a process.
        {"LongTableRefused", 16.0 * 56351 * 56351, 24 * GB, 8, 0},
        {"NoCoresCountAsOne", 3.44e6, 16 * GB, 0, 1},
        {"OneCore", 3.44e6, 16 * GB, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SweepProcesses(c.matrixBytes, c.memoryBytes, c.cores), c.processes);
    }
}

// The rough figures of the NEC notes for nec2c, one frequency: 0.05 s at 300 segments, 0.7 s at
// 1,000 and 7.5 s at 2,000. The estimate is for the window: within a factor of 1.5 of them.
TEST(SweepCost, EstimateFollowsMeasuredRuns)
{
    struct Case {
        int segments;
        double seconds;
    };
    const Case cases[] = {{300, 0.05}, {1000, 0.7}, {2000, 7.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segments);
        const double estimate = EstimatedSweepSeconds(c.segments, 1, 1);
        EXPECT_GT(estimate, c.seconds / 1.5);
        EXPECT_LT(estimate, c.seconds * 1.5);
    }
}

TEST(SweepCost, EstimateSharesFrequenciesAmongProcesses)
{
    const double one = EstimatedSweepSeconds(464, 1, 1);
    EXPECT_DOUBLE_EQ(EstimatedSweepSeconds(464, 51, 1), 51 * one);
    // 51 frequencies on 8 processes take 7 rounds, each a little slower than a run alone.
    const double eight = EstimatedSweepSeconds(464, 51, 8);
    EXPECT_GT(eight, 7 * one);
    EXPECT_LT(eight, 7 * one * 1.6);
    EXPECT_DOUBLE_EQ(EstimatedSweepSeconds(464, 51, 0), 51 * one);  // no process counts as one
    EXPECT_EQ(EstimatedSweepSeconds(464, 0, 4), 0);
    EXPECT_LT(EstimatedSweepSeconds(464, 51, 1), EstimatedSweepSeconds(465, 51, 1));
}

}  // namespace
