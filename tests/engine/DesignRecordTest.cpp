/*
 * Checks that DesignInput and DesignResult hold zero or false in the fields sampled here; nothing
 * resets them first, so an earlier write in the same process could fail it.
 */
#include "engine/DesignRecord.h"

#include <gtest/gtest.h>

namespace {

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
