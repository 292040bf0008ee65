/*
 * Checks how numbers, element rows and summary lines are written for the results window. A table
 * of fixed cases and a generated sweep cover FormatNumber; the row and summary builders then run
 * on hand-filled results and on the calculated start-up design. The last suite repeats the table
 * and the start-up texts under each set of caller's words, and checks that the words come back
 * unchanged even when a value cannot be rounded.
 */
#include "text/ResultsText.h"

#include "engine/DesignCalculation.h"
#include "engine/MathErrors.h"
#include "tests/support/CallerFpu.h"
#include "tests/support/DesignFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace {

struct FormatCase {
    std::string_view name;
    double x;
    std::string_view text;
};

// Google Test finds this overload by the argument's type and prints the case's name in a failure
// message instead of the raw bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

const FormatCase FormatCases[] = {
    {"Whole", 140, "140"},
    {"WholeThousands", 1300, "1300"},
    {"TwoDecimals", 14.25, "14.25"},
    // The rounding leaves 14.2 one ulp above its double; 15 digits hide that.
    {"RepresentationErrorHidden", 14.2, "14.2"},
    {"ThreeDecimals", 0.1434, "0.143"},
    {"RoundsToWhole", 3.9999, "4"},
    {"HalfAThousandthUp", 12.0005, "12.001"},
    {"BelowHalfAThousandthIsZero", 0.0004, "0"},
    {"NegativeRoundingToZeroIsUnsigned", -0.0004, "0"},
    {"Zero", 0.0, "0"},
    {"MinusZeroIsUnsigned", -0.0, "0"},
    {"Negative", -1.5, "-1.5"},
    {"SmallestShown", 0.001, "0.001"},
    {"LeadingZerosAfterThePoint", 0.06, "0.06"},
    {"FractionBelowOne", 0.8, "0.8"},
    {"TwelveDigitsAndThreeDecimals", 123456789012.345, "123456789012.345"},
    {"SixteenthDigitRoundsUp", 1234567890123.4567, "1234567890123.46"},
    // Half up on the 16th digit of the exact expansion, where printf would round half to even.
    {"HalfUpNotHalfEven", 100000000000000.5, "100000000000001"},
    {"HalfUpInTheExponentForm", 1000000000000005, "1.00000000000001E15"},
    {"CarryIntoTheNextDecade", 99999999999999.99, "100000000000000"},
    {"CarryIntoTheExponentForm", 999999999999999.9, "1E15"},
    {"LargestFixed", 999999999999999, "999999999999999"},
    {"FirstInTheExponentForm", 1e15, "1E15"},
    {"ExponentForm", 2e15, "2E15"},
    {"ExponentFormWithDigits", 2.5e15, "2.5E15"},
    {"NegativeExponentForm", -2.5e15, "-2.5E15"},
    {"LargestThatRounds", 0x1.0624dd2f1a9fbp+53, "9.22337203685477E15"},
    // 187.5 thousandths in binary, below the half by the factor's excess: the 80-bit quotient
    // keeps it below, a 53-bit one would make it a tie and round it up to 0.188.
    {"BinaryHalfGoesByTheExtendedQuotient", 0.1875, "0.187"},
};

class FormatNumberCases : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberCases, WritesTheThreeDecimalRounding)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatNumber(c.x), c.text);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatNumberCases, testing::ValuesIn(FormatCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(FormatNumber, ValuesThatCannotBeRoundedAreInvalidOperations)
{
    // The next double after LargestThatRounds in the table. A thousand times this one passes 2^63,
    // 9223372036854775808, while a thousand times the table's value stays below it, so the two fix
    // the limit to one step of a double.
    EXPECT_THROW(FormatNumber(0x1.0624dd2f1a9fcp+53), EInvalidOp);  // about 9.22e15
    // The limit holds for the magnitude, so a large negative value fails as well.
    EXPECT_THROW(FormatNumber(-1e16), EInvalidOp);
    EXPECT_THROW(FormatNumber(std::numeric_limits<double>::infinity()), EInvalidOp);
    EXPECT_THROW(FormatNumber(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
}

// Below 10^12 in magnitude every value shows exactly its rounding to thousandths, trailing zeros
// removed: the text of the whole number of thousandths, with the point put in by hand.
TEST(FormatNumber, ShowsTheThousandthsOfEveryOrdinaryValue)
{
    // Works on integers alone, so it shares no rounding with the code it checks. For 1500
    // thousandths the digits split into 1 and 500, the zeros go, and the text is 1.5; for -60 the
    // sign is set aside, 0060 splits into 0 and 060, and the text is -0.06.
    const auto expected = [](long long milli) {
        const bool negative = milli < 0;
        std::string digits = std::to_string(negative ? -milli : milli);
        // Four digits at least leave one before the point: 1 becomes 0001 and then 0.001.
        if (digits.size() < 4)
            digits.insert(0, 4 - digits.size(), '0');
        std::string text = digits.substr(0, digits.size() - 3);
        std::string decimals = digits.substr(digits.size() - 3);
        // Whole values lose all three decimals, and with them the point: 2000 gives 2.
        while (!decimals.empty() && decimals.back() == '0')
            decimals.pop_back();
        if (!decimals.empty())
            text += "." + decimals;
        return (negative && text != "0") ? "-" + text : text;
    };
    // The fixed seed gives the same 20000 values at every run, so a failure can be repeated. The
    // unsigned product wraps around at 2^64, which the generator relies on.
    std::uint64_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        // The number of digits is drawn before the value, so short numbers turn up about as often
        // as long ones; a plain draw below 10^15 would hardly ever give a small one.
        const int digits = 1 + static_cast<int>((state >> 33) % 15);  // up to 15 significant digits
        // With two digits the value lies between 0 and 99 thousandths; with fifteen it stays below
        // 10^15 thousandths, which keeps x below 10^12 and out of the exponent form.
        long long milli = static_cast<long long>((state >> 11) % static_cast<std::uint64_t>(std::pow(10.0, digits)));
        // Multiplier and increment are both odd, so the lowest bit flips at each step and the
        // signs alternate.
        if (state & 1)
            milli = -milli;
        // A whole number below 10^15 is exact in a double, so the division is the only place where
        // x can stray from the decimal value.
        const double x = static_cast<double>(milli) / 1000;
        // Stops at the first mismatch, and names the thousandths that caused it, instead of
        // reporting thousands of them.
        ASSERT_EQ(FormatNumber(x), expected(milli)) << milli;
    }
}

// The longest element: 150 m, half 75 m, spacing 0, 37.5 m from the boom end.
TElementRow Longest(std::int32_t number)
{
    return TElementRow{number, 150, 75, 0, 37.5};
}

TEST(ElementRow, WritesItsFiveColumns)
{
    EXPECT_EQ(BuildElementRow(Longest(17)), (std::array<std::string, 5>{"17", "150", "75", "0", "37.5"}));
    // Each length is rounded by itself: 0.0468 is 46.8 thousandths and gives 0.047, 0.0234 gives
    // 0.023 and 0.01675, at 16.75 thousandths, gives 0.017.
    EXPECT_EQ(BuildElementRow(TElementRow{1, 0.0468, 0.0234, 0.01675, 1.7374}),
              (std::array<std::string, 5>{"1", "0.047", "0.023", "0.017", "1.737"}));
    // One value out of range fails the whole row. Half of it, 5e15, would still round, so the
    // length is what throws here.
    EXPECT_THROW(BuildElementRow(TElementRow{2, 1e16, 5e15, 0, 0}), EInvalidOp);
}

TEST(SummaryTexts, SeventeenElementsAndAHugeUpperFrequency)
{
    // The values make no real antenna; they are picked for their texts. The spacing of 1e-4 rounds
    // to 0, 1234.5678 goes up to 1234.568, and 99.9996 carries over to a plain 100.
    TDesignResult result{};
    result.LowFreq = 1.5;
    result.HighFreq = 2e15;
    result.Tau = 0.95;
    result.Sigma = 0.06;
    result.FeederImpedance = 0.5;
    result.BoomDiameter = 2.25;
    result.BoomSpacing = 1e-4;
    result.Gain = 0;
    result.ElementCount = 17;
    result.TotalElementLength = 1234.5678;
    result.BoomLength = 99.9996;
    const std::array<std::string, 11> expected = {
        "Нижняя частота: 1.5 МГц",
        "Верхняя частота: 2E15 МГц",
        "Значение Tau: 0.95",
        "Значение Sigma: 0.06",
        "Волновое сопротивление линии: 0.5 Ом",
        "Диаметр бума: 2.25 мм",
        "Расстояние между половинами бума: 0 мм",
        "Примерное усиление антенны: 0 dBi",
        "Количество элементов: 17",
        "Количество материала на элементы: 1234.568 м",
        "Длина бума: 100 м",
    };
    for (int line = 0; line < SummaryLineCount; ++line)
        EXPECT_EQ(BuildSummaryLine(result, line), expected[static_cast<std::size_t>(line)]) << "line " << line;
    // Lines count from 0, so SummaryLineCount itself is the first index past the end.
    EXPECT_THROW(BuildSummaryLine(result, -1), std::out_of_range);
    EXPECT_THROW(BuildSummaryLine(result, SummaryLineCount), std::out_of_range);

    // A value too large to round spoils its own line only; the lines before it still build.
    result.BoomSpacing = 1e16;
    EXPECT_THROW(BuildSummaryLine(result, 6), EInvalidOp);
    EXPECT_EQ(BuildSummaryLine(result, 5), expected[5]);
    EXPECT_EQ(BuildSummaryLine(result, 8), expected[8]);
}

// The start-up design, 140 to 1300 MHz, 50 ohm, 25 mm, Tau 0.8 and the automatic Sigma, as the
// results window shows it.
class DefaultDesign : public testing::Test {
protected:
    void SetUp() override
    {
        // The calculation gets a copy, so DefaultInput stays the same for the other tests.
        TDesignInput input = DefaultInput;
        CalculateDesign(input, result);
    }
    TDesignResult result{};
};

TEST_F(DefaultDesign, ElevenSummaryLines)
{
    const std::array<std::string, 11> expected = {
        "Нижняя частота: 140 МГц",
        "Верхняя частота: 1300 МГц",
        "Значение Tau: 0.8",
        "Значение Sigma: 0.143",
        "Волновое сопротивление линии: 50 Ом",
        "Диаметр бума: 25 мм",
        "Расстояние между половинами бума: 34.269 мм",
        "Примерное усиление антенны: 8.3 dBi",
        "Количество элементов: 15",
        "Количество материала на элементы: 5.169 м",
        "Длина бума: 1.737 м",
    };
    EXPECT_EQ(BuildSummaryTexts(result), expected);
}

TEST_F(DefaultDesign, FifteenRowsShortestFirst)
{
    using Row = std::array<std::string, 5>;
    // The columns are number, length, half length, spacing to the next element and distance from
    // the boom end. Lengths grow by 1/Tau, 1.25 here: 0.144, 0.18, 0.225. A spacing taken from a
    // distance gives the next distance, as in row 14: 0.575 - 0.307 = 0.268; the last element has
    // no next one and shows 0. Each cell is rounded from its own value, so the half of 0.047 can
    // show as 0.024.
    const Row expected[] = {
        {"1", "0.047", "0.024", "0.017", "1.737"},  {"2", "0.059", "0.029", "0.021", "1.72"},
        {"3", "0.074", "0.037", "0.026", "1.699"},  {"4", "0.092", "0.046", "0.033", "1.672"},
        {"5", "0.115", "0.058", "0.041", "1.639"},  {"6", "0.144", "0.072", "0.052", "1.598"},
        {"7", "0.18", "0.09", "0.064", "1.547"},    {"8", "0.225", "0.112", "0.081", "1.482"},
        {"9", "0.281", "0.14", "0.101", "1.402"},   {"10", "0.351", "0.176", "0.126", "1.301"},
        {"11", "0.439", "0.219", "0.157", "1.175"}, {"12", "0.549", "0.274", "0.197", "1.018"},
        {"13", "0.686", "0.343", "0.246", "0.821"}, {"14", "0.857", "0.429", "0.307", "0.575"},
        {"15", "1.071", "0.536", "0", "0.268"},
    };
    // The loop takes its bound from the result, so a larger count would read past the fifteen
    // expected rows.
    ASSERT_EQ(result.ElementCount, 15);
    for (int i = 1; i <= result.ElementCount; ++i)
        EXPECT_EQ(BuildElementRow(result.Elements[i - 1]), expected[i - 1]) << "row " << i;
}

// The texts of the start-up design and of the table of values under every caller's words, and
// the same errors, with the caller's words given back after them.
class TextsUnderCallerWords : public testing::TestWithParam<TCallerWords> {};

TEST_P(TextsUnderCallerWords, FormatNumberWritesTheSameTexts)
{
    const TCallerWords& caller = GetParam();
    for (const FormatCase& c : FormatCases) {
        SCOPED_TRACE(c.name);
        std::string text;
        // The call only stores its text; the comparisons run after CallUnder has returned, outside
        // the caller's words.
        EXPECT_TRUE(GaveTheWordsBack(caller, CallUnder(caller, [&] { text = FormatNumber(c.x); })));
        EXPECT_EQ(text, c.text);
    }
}

TEST_P(TextsUnderCallerWords, StartUpDesignShowsTheSameLinesAndRows)
{
    const TCallerWords& caller = GetParam();
    TDesignInput input = DefaultInput;
    TDesignResult result{};
    std::array<std::string, SummaryLineCount> expectedLines;
    std::array<std::array<std::string, 5>, 15> expectedRows;
    // The design and the expected texts are made once under the program's own words. Only the text
    // building then runs under the caller's, so a difference points to the text code and not to
    // the calculation.
    CallUnder(ProgramWords, [&] {
        CalculateDesign(input, result);
        expectedLines = BuildSummaryTexts(result);
        for (int i = 0; i < 15; ++i)
            expectedRows[static_cast<std::size_t>(i)] = BuildElementRow(result.Elements[static_cast<std::size_t>(i)]);
    });
    ASSERT_EQ(result.ElementCount, 15);
    // Ties the reference to a known text; without it, two equally wrong texts would agree.
    ASSERT_EQ(expectedLines[6], "Расстояние между половинами бума: 34.269 мм");

    for (int line = 0; line < SummaryLineCount; ++line) {
        std::string text;
        EXPECT_TRUE(GaveTheWordsBack(caller, CallUnder(caller, [&] { text = BuildSummaryLine(result, line); })));
        EXPECT_EQ(text, expectedLines[static_cast<std::size_t>(line)]) << "line " << line;
    }
    for (int i = 0; i < 15; ++i) {
        std::array<std::string, 5> row;
        const TElementRow& element = result.Elements[static_cast<std::size_t>(i)];
        EXPECT_TRUE(GaveTheWordsBack(caller, CallUnder(caller, [&] { row = BuildElementRow(element); })));
        EXPECT_EQ(row, expectedRows[static_cast<std::size_t>(i)]) << "row " << i + 1;
    }
}

TEST_P(TextsUnderCallerWords, ValuesThatCannotBeRoundedThrowAndGiveTheWordsBack)
{
    const TCallerWords& caller = GetParam();
    TDesignResult result{};
    result.BoomSpacing = 1e16;
    // Runs a call that must throw EInvalidOp. The exception is caught inside the function given to
    // CallUnder, so CallUnder returns normally and the words left behind can still be examined.
    const auto expectInvalid = [&](const char* what, const auto& call) {
        SCOPED_TRACE(what);
        bool invalid = false;
        const TLeftWords left = CallUnder(caller, [&] {
            try {
                call();
            } catch (const EInvalidOp&) {
                invalid = true;
            }
        });
        EXPECT_TRUE(invalid);
        EXPECT_TRUE(GaveTheWordsBack(caller, left));
    };
    expectInvalid("FormatNumber", [] { FormatNumber(0x1.0624dd2f1a9fcp+53); });
    expectInvalid("FormatNumber of infinity", [] { FormatNumber(std::numeric_limits<double>::infinity()); });
    expectInvalid("BuildSummaryLine", [&] { BuildSummaryLine(result, 6); });
    expectInvalid("BuildElementRow", [] { BuildElementRow(TElementRow{2, 1e16, 5e15, 0, 0}); });
}

INSTANTIATE_TEST_SUITE_P(Callers, TextsUnderCallerWords, testing::ValuesIn(CallerWords),
                         [](const auto& p) { return std::string(p.param.Name); });

}  // namespace
