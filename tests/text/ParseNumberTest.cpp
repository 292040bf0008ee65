#include "TextTestSupport.h"

#include "tests/support/CallerFpu.h"
#include "text/InputReading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace {

struct ParseCase {
    std::string_view name;
    std::string_view text;
    bool ok;
    double value;  // ignored when !ok
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

constexpr double Max = std::numeric_limits<double>::max();

const ParseCase ParseCases[] = {
    // Mantissas in every shape the grammar allows.
    {"Integer", "140", true, 140},
    {"TrailingPoint", "12.", true, 12},
    {"LeadingPoint", ".5", true, 0.5},
    {"PointAloneIsZero", ".", true, 0},
    {"PlusSign", "+140", true, 140},
    {"MinusSign", "-5", true, -5},
    {"MinusZeroKeepsItsSign", "-0", true, -0.0},
    {"MinusPointKeepsItsSign", "-.", true, -0.0},
    {"LeadingZeros", "007.250", true, 7.25},
    {"BlanksAround", "  140  ", true, 140},
    {"BlanksBeforeTheSign", "  -1.5", true, -1.5},
    {"TenthIsTheNearestDouble", "0.1", true, 0x1.999999999999ap-4},
    {"TauBound", "0.8", true, 0x1.999999999999ap-1},
    // Exponents.
    {"Exponent", "8e-1", true, 0.8},
    {"CapitalMark", "6E-2", true, 0.06},
    {"ExponentPlus", "1.5e+3", true, 1500},
    {"MarkWithoutDigitsIsExponentZero", "5e", true, 5},
    {"MarkAndSignWithoutDigits", "5e-", true, 5},
    {"MarkWithoutDigitsThenBlanks", "5E  ", true, 5},
    {"PointAndMarkAlone", "+.e", true, 0},
    {"PointAndExponent", ".e5", true, 0},
    {"LeadingZerosInTheExponent", "1e0000000001", true, 10},
    {"LeadingZerosInANegativeExponent", "1e-0000000001", true, 0.1},
    {"ExponentAndMantissaCancel", "0.00000000000000000000000000000000000000000000000000140e53", true, 140},
    // The ends of the double range.
    {"Largest", "1.7976931348623157e308", true, Max},
    {"JustBelowTheMidpointToInfinity", "1.7976931348623158e308", true, Max},
    {"OverflowNearTheTop", "1.7976931348623159e308", false, 0},
    {"Overflow", "1e400", false, 0},
    {"OverflowLargestExponent", "1e4999", false, 0},
    {"ManyDigitsBeforeAnOverflowingExponent", "0.000000000000000000000001e333", false, 0},
    {"SmallestNormal", "2.2250738585072014e-308", true, 0x1p-1022},
    {"SmallestSubnormal", "4e-324", true, SmallestSubnormal},
    {"JustAboveHalfTheSmallestSubnormal", "2.4703282292062328e-324", true, SmallestSubnormal},
    {"JustBelowHalfTheSmallestSubnormal", "2.47032822920623e-324", true, 0},
    {"UnderflowIsZero", "1e-400", true, 0},
    {"NegativeUnderflowIsMinusZero", "-1e-400", true, -0.0},
    {"UnderflowWithTheLargestNegativeExponent", "9.99e-4999", true, 0},
    {"ZeroWithAHugeExponent", "0e4999", true, 0},
    // Texts that fail.
    {"Empty", "", false, 0},
    {"BlanksOnly", "   ", false, 0},
    {"PlusAlone", "+", false, 0},
    {"MinusAloneWithBlanks", " - ", false, 0},
    {"ExponentWithoutMantissa", "e5", false, 0},
    {"Comma", "140,5", false, 0},
    {"GroupedWithABlank", "1 300", false, 0},
    {"GroupedWithAComma", "1,300", false, 0},
    {"LeadingTab", "\t140", false, 0},
    {"TrailingTab", "140\t", false, 0},
    {"TrailingNoBreakSpace", "140\u00a0", false, 0},
    {"SecondPoint", "1.2.3", false, 0},
    {"SignAfterTheNumber", "5-", false, 0},
    {"TwoSigns", "+-5", false, 0},
    {"BlankAfterTheSign", "- 5", false, 0},
    {"BlankInsideTheExponent", "1e 5", false, 0},
    {"TwoExponentSigns", "1e--5", false, 0},
    {"FractionalExponent", "1e1.5", false, 0},
    {"Unit", "140MHz", false, 0},
    {"CyrillicUnit", "140 МГц", false, 0},
    {"Inf", "inf", false, 0},
    {"Infinity", "-Infinity", false, 0},
    {"Nan", "nan", false, 0},
    {"Hex", "0x10", false, 0},
    {"FullwidthDigits", "\uff11\uff14\uff10", false, 0},
    {"NulInside", std::string_view("14\0" "0", 4), false, 0},
};

class ParseNumberCases : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberCases, FollowsTheGrammar)
{
    const ParseCase& c = GetParam();
    double value = Untouched;
    ASSERT_EQ(ParseNumber(c.text, value), c.ok);
    if (c.ok)
        EXPECT_EQ(Bits(value), Bits(c.value)) << value << " instead of " << c.value;
    else
        EXPECT_EQ(Bits(value), Bits(Untouched));
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseNumberCases, testing::ValuesIn(ParseCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The digits go through the SSE unit's arithmetic (rounding to nearest, subnormals kept) and, for
// long mantissas, through integers: whatever either unit's word the caller left, the same bits.
class ParseNumberUnderCallerWords : public testing::TestWithParam<TCallerWords> {};

TEST_P(ParseNumberUnderCallerWords, ReadsTheSameBits)
{
    const TCallerWords& caller = GetParam();
    const std::string midpoint = "1.00000000000000011102230246251565404236316680908203125";
    const std::string beyond = midpoint + std::string(300, '0') + "1";
    const ParseCase longMantissas[] = {
        {"MidpointGoesToEven", midpoint, true, 1.0},
        {"BeyondTheMidpointGoesUp", beyond, true, std::nextafter(1.0, 2.0)},
    };
    const auto check = [&](const ParseCase& c) {
        SCOPED_TRACE(c.name);
        double value = Untouched;
        bool ok = !c.ok;
        EXPECT_TRUE(GaveTheWordsBack(caller, CallUnder(caller, [&] { ok = ParseNumber(c.text, value); })));
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(Bits(value), Bits(c.ok ? c.value : Untouched));
    };
    for (const ParseCase& c : ParseCases)
        check(c);
    for (const ParseCase& c : longMantissas)
        check(c);
}

INSTANTIATE_TEST_SUITE_P(Callers, ParseNumberUnderCallerWords, testing::ValuesIn(CallerWords),
                         [](const auto& p) { return std::string(p.param.Name); });

// The exponent takes digits while its magnitude is below 500; a digit left over when it has
// reached 500 makes the text invalid, whatever the value would have been.
TEST(ParseNumber, ExponentDigitsStopAtAMagnitudeOf500)
{
    double value = Untouched;
    EXPECT_TRUE(ParseNumber("1e-499", value));
    EXPECT_EQ(Bits(value), Bits(0.0));
    EXPECT_TRUE(ParseNumber("1e-4999", value));  // 499, then one more digit
    EXPECT_EQ(Bits(value), Bits(0.0));

    value = Untouched;
    EXPECT_FALSE(ParseNumber("1e-5000", value));  // 500, and a 0 left over
    EXPECT_FALSE(ParseNumber("0e5000", value));
    EXPECT_FALSE(ParseNumber("1e-50000", value));
    EXPECT_FALSE(ParseNumber("1e-99999999999999999999", value));
    EXPECT_FALSE(ParseNumber("1e+5000", value));
    EXPECT_EQ(Bits(value), Bits(Untouched));

    // Leading zeros never raise the magnitude, however many there are.
    const std::string zeros(1000, '0');
    EXPECT_TRUE(ParseNumber("25e-" + zeros + "1", value));
    EXPECT_EQ(value, 2.5);
}

// Hundreds of digits still round once, to the nearest double: 1 + 2^-53 is the exact midpoint
// between 1 and the next double up, which goes to the even one, and anything beyond it, however
// far down the digits, goes up.
TEST(ParseNumber, LongMantissasRoundCorrectly)
{
    const std::string midpoint = "1.00000000000000011102230246251565404236316680908203125";
    const double above = std::nextafter(1.0, 2.0);
    double value = Untouched;

    ASSERT_TRUE(ParseNumber(midpoint, value));
    EXPECT_EQ(value, 1.0);
    ASSERT_TRUE(ParseNumber(midpoint + std::string(2000, '0'), value));
    EXPECT_EQ(value, 1.0);
    ASSERT_TRUE(ParseNumber(midpoint + std::string(2000, '0') + "1", value));
    EXPECT_EQ(value, above);
    ASSERT_TRUE(ParseNumber("1.0000000000000001110223024625156540423631668090820312499999999", value));
    EXPECT_EQ(value, 1.0);

    // The same digits shifted through a long integer part and a compensating exponent.
    ASSERT_TRUE(ParseNumber("100000000000000011102230246251565404236316680908203125" +
                                std::string(600, '0') + "1e-654",
                            value));
    EXPECT_EQ(value, above);

    // A long run of zeros after the point before the first significant digit.
    ASSERT_TRUE(ParseNumber("0." + std::string(350, '0') + "5e350", value));
    EXPECT_EQ(value, 0.5);
}
}  // namespace
