/*
 * Pins down the exact Russian text that the sweep report functions return, comparing whole strings
 * so that a changed space, sign or decimal fails. The tests go from a single formatted number to
 * the lines for a point, a sweep, a calculation's cost and a boom. Sweep points come from one
 * helper, and each table row carries a name that is printed when its comparison fails.
 */
#include "sim/SweepText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// The sixth field is derived, so the two gains and their difference agree: gain 7.12 with
// frontToBack 18.3 stores -11.18. The last two fields stay empty.
TSweepPoint Point(double frequency, double r, double x, double swr, double gain, double frontToBack)
{
    return TSweepPoint{frequency, {r, x}, swr, gain, gain - frontToBack, frontToBack, {}, {}};
}

TEST(SweepText, FixedNumberRoundsToItsDecimalsWithAPoint)
{
    struct Case {
        const char* name;
        double value;
        int decimals;
        const char* expected;
    };
    // 1.075 has no exact double, so 1.075001 makes the step up to 1.08 certain. -0.004 must lose
    // its sign once it rounds to zero.
    const Case cases[] = {
        {"whole frequency keeps three zeros", 140, 3, "140.000"},
        {"frequency rounds to a kilohertz", 205.12549, 3, "205.125"},
        {"two decimals", 48.204, 2, "48.20"},
        {"rounds up", 1.075001, 2, "1.08"},
        {"negative", -3.254, 2, "-3.25"},
        {"a small negative is a plain zero", -0.004, 2, "0.00"},
        {"negative zero", -0.0, 2, "0.00"},
        {"one decimal", 100.44, 1, "100.4"},
        {"large", 12345678.5, 2, "12345678.50"},
        {"infinity is an empty cell", Infinity, 2, ""},
        {"NaN is an empty cell", std::numeric_limits<double>::quiet_NaN(), 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FixedNumber(c.value, c.decimals), c.expected) << c.name;
}

TEST(SweepText, PointLineGivesTheSignOfTheReactanceAndAnInfiniteSwr)
{
    struct Case {
        const char* name;
        TSweepPoint point;
        const char* expected;
    };
    // The sign stands apart from the magnitude, so -3.1 reads "- j3.10". It follows the rounded
    // value, which is why -0.001 gives "+ j0.00".
    const Case cases[] = {
        {"capacitive", Point(205.125, 48.2, -3.1, 1.07, 7.12, 18.3),
         "205.125 МГц: Z = 48.20 - j3.10 Ом, КСВ 1.07, усиление 7.12 dBi, вперед/назад 18.30 дБ"},
        {"inductive", Point(140, 60, 12.345, 1.3, 6, 20),
         "140.000 МГц: Z = 60.00 + j12.35 Ом, КСВ 1.30, усиление 6.00 dBi, вперед/назад 20.00 дБ"},
        {"a reactance that rounds to zero has no minus", Point(300, 50, -0.001, 1, 7, 15),
         "300.000 МГц: Z = 50.00 + j0.00 Ом, КСВ 1.00, усиление 7.00 dBi, вперед/назад 15.00 дБ"},
        {"infinite SWR", Point(286, 0, 40, Infinity, 2, 4),
         "286.000 МГц: Z = 0.00 + j40.00 Ом, КСВ ∞, усиление 2.00 dBi, вперед/назад 4.00 дБ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SweepPointLine(c.point), c.expected) << c.name;
}

TEST(SweepText, SummaryLineNamesTheGainRangeAndTheWorstSwr)
{
    // The worst SWR sits at the middle point, so reporting the first or last frequency would fail.
    const std::vector<TSweepPoint> points{Point(140, 50, 0, 1.2, 5.7, 10), Point(205, 20, 60, 11.5, 6.1, 12),
                                          Point(500, 50, 0, 1.4, 8.7, 20)};
    EXPECT_EQ(SweepSummaryLine(points), "Усиление от 5.70 до 8.70 dBi; наибольший КСВ 11.50 на 205.000 МГц");
    EXPECT_EQ(SweepSummaryLine({}), "");
}

TEST(SweepText, CostLineInSecondsThenMinutes)
{
    struct Case {
        const char* name;
        int segments;
        double seconds;
        const char* expected;
    };
    // 750 s is 12.5 min, expected as 13.
    const Case cases[] = {
        {"under half a second", 45, 0.2, "Сегментов: 45, время расчета меньше секунды"},
        {"seconds", 1563, 40.4, "Сегментов: 1563, время расчета около 40 с"},
        {"just under 100 s", 2000, 99.4, "Сегментов: 2000, время расчета около 99 с"},
        {"minutes", 9000, 750, "Сегментов: 9000, время расчета около 13 мин"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SweepCostLine(c.segments, c.seconds), c.expected) << c.name;
}

TEST(SweepText, BoomLineGivesBothImpedancesToATenthOfAnOhm)
{
    EXPECT_EQ(BoomLineText(100.46, 120.94), "Бум как линия: 100.5 Ом (по формуле расчета 120.9 Ом)");
}

}  // namespace
