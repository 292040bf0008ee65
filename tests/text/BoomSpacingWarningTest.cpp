/*
 * Checks the warning for intersecting boom halves in two stages. The first table puts a spacing
 * and a diameter straight into a TDesignResult to pin the bound; the second runs CalculateDesign
 * on whole inputs, so the spacing comes out of the calculation. Both then compare the text from
 * BoomSpacingWarning with Overlap, or with an empty text where the halves stand apart.
 */
#include "engine/DesignCalculation.h"
#include "engine/DesignRecord.h"
#include "text/InputReading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>

namespace {

constexpr std::string_view Overlap =
    "Расстояние между половинами бума меньше или равно диаметру бума: половины бума пересекаются.\r\n"
    "Увеличьте Sigma или импеданс линии питания.";

struct SpacingCase {
    std::string_view name;
    double spacing;
    double diameter;
    bool warns;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing parameter
// instead of the bytes of the struct.
void PrintTo(const SpacingCase& c, std::ostream* os) { *os << c.name; }

// The bound itself: halves exactly one diameter apart touch along their whole length.
const SpacingCase SpacingCases[] = {
    {"ExactlyOneDiameterApartTouch", 25, 25, true},
    {"OneStepAboveTheDiameterStandsApart", std::nextafter(25.0, 30.0), 25, false},
    {"OneStepBelowTheDiameterIntersects", std::nextafter(25.0, 0.0), 25, true},
    {"HalfADiameterApart", 12.5, 25, true},
    {"TheStartUpSpacing", 34.269, 25, false},
    {"AHugeSpacing", 1.806e14, 25, false},
    {"ATinyBoom", 1e-300, 2e-300, true},
};

class BoomSpacingRule : public testing::TestWithParam<SpacingCase> {};

TEST_P(BoomSpacingRule, WarnsWhenTheSpacingIsAtMostTheDiameter)
{
    const SpacingCase& c = GetParam();
    TDesignResult result{};
    // Every field but these two stays zero, so the verdict must follow from the spacing and the
    // diameter alone.
    result.BoomSpacing = c.spacing;
    result.BoomDiameter = c.diameter;
    EXPECT_EQ(BoomSpacingWarning(result), c.warns ? Overlap : std::string_view());
}

INSTANTIATE_TEST_SUITE_P(Bounds, BoomSpacingRule, testing::ValuesIn(SpacingCases),
                         [](const auto& p) { return std::string(p.param.name); });

struct DesignCase {
    std::string_view name;
    TDesignInput input;  // LowFreq, HighFreq, FeederImpedance, BoomDiameter, Tau, Sigma, SigmaAuto
    double spacing;      // BoomSpacing to the three decimals the window shows
    bool warns;
};

void PrintTo(const DesignCase& c, std::ostream* os) { *os << c.name; }

const DesignCase DesignCases[] = {
    {"StartUpDesign", {140, 1300, 50, 25, 0.8, 0, true}, 34.269, false},
    {"TypedSigmaOf006With50Ohm", {140, 1300, 50, 25, 0.8, 0.06, false}, 23.405, true},
    {"Tau09Sigma006With50Ohm", {140, 1300, 50, 25, 0.9, 0.06, false}, 23.084, true},
    {"ShortwaveTau09Sigma008", {14, 30, 50, 40, 0.9, 0.08, false}, 39.929, true},
    {"TypedSigmaOf015Stands", {14, 30, 75, 40, 0.9, 0.15, false}, 154.785, false},
    {"SeventyFiveOhmAutomatic", {140, 1300, 75, 25, 0.8, 0, true}, 99.066, false},
};

class BoomSpacingOfADesign : public testing::TestWithParam<DesignCase> {};

TEST_P(BoomSpacingOfADesign, WarnsExactlyForHalvesThatIntersect)
{
    const DesignCase& c = GetParam();
    TDesignInput input = c.input;
    TDesignResult result{};
    CalculateDesign(input, result);
    // Half a unit of the third decimal, the most that rounding to the table's three places can
    // move a value.
    EXPECT_NEAR(result.BoomSpacing, c.spacing, 0.0005);
    EXPECT_EQ(BoomSpacingWarning(result), c.warns ? Overlap : std::string_view());
}

INSTANTIATE_TEST_SUITE_P(Designs, BoomSpacingOfADesign, testing::ValuesIn(DesignCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
