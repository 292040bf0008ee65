#include "engine/DesignRecord.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

static_assert(std::is_same_v<decltype(TDesignResult::ElementCount), std::int32_t>);
static_assert(std::is_same_v<decltype(TElementRow::Number), std::int32_t>);
static_assert(std::tuple_size_v<decltype(TDesignResult::Elements)> == MaxElements);
static_assert(MaxElements == 200);

TEST(DesignRecord, TheProgramsRecordsStartAtZero)
{
    EXPECT_EQ(DesignInput.LowFreq, 0);
    EXPECT_EQ(DesignInput.Sigma, 0);
    EXPECT_FALSE(DesignInput.SigmaAuto);
    EXPECT_EQ(DesignResult.ElementCount, 0);
    EXPECT_EQ(DesignResult.BoomLength, 0);
    for (const TElementRow& row : DesignResult.Elements) {
        EXPECT_EQ(row.Number, 0);
        EXPECT_EQ(row.Length, 0);
        EXPECT_EQ(row.DistanceFromBoomEnd, 0);
    }
}

}  // namespace
