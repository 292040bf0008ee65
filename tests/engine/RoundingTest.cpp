/*
 * Checks decimal rounding in its two forms: RoundToDecimalSteps gives the whole number of steps in
 * x, and RoundToDecimals gives that number times DecimalFactor. RoundCases feeds both, first under
 * the test's own floating-point settings and then under each of the CallerWords, where the
 * caller's words must also come back unchanged. Further tests pin the factors, the largest
 * quotient that fits, and the exceptions for values that cannot be rounded.
 */
#include "engine/MathErrors.h"
#include "engine/Rounding.h"
#include "tests/support/CallerFpu.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

// The expected result is kept as a count of steps of 10 to the power -n, so 0.805 at n = 2 is 81.
struct RoundCase {
    std::string_view name;
    double x;
    int n;
    std::int64_t steps;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }

// Decimals that look like exact halves go by the exact value of their double, seen through the
// 80-bit quotient; a quotient rounded to double would turn several of them the other way.
constexpr RoundCase RoundCases[] = {
    {"Tau0805", 0.805, 2, 81},        {"Tau0815", 0.815, 2, 81},   {"Tau0825", 0.825, 2, 82},
    {"Tau0875", 0.875, 2, 87},        {"Tau0895", 0.895, 2, 89},   {"Tau0905", 0.905, 2, 91},
    {"Tau0925", 0.925, 2, 93},        {"Tau0975", 0.975, 2, 97},   {"Tau0995", 0.995, 2, 99},
    {"Tau0996", 0.996, 2, 100},       {"Sigma0065", 0.065, 2, 7},  {"Sigma0075", 0.075, 2, 7},
    {"Sigma0175", 0.175, 2, 17},      {"Sigma0215", 0.215, 2, 21}, {"Sigma02199", 0.2199, 2, 22},
    {"Sigma00601", 0.0601, 2, 6},     {"Sigma00549", 0.0549, 2, 5},
    {"BinaryHalfFallsBelowTheFactor", 0.0625, 3, 62}, {"BinaryHalfUpFallsBelow", 0.1875, 3, 187},
    {"NegativeBinaryHalf", -0.0625, 3, -62}, {"Zero", 0.0, 3, 0},        {"NegativeZero", -0.0, 3, 0},
    {"BelowHalfAThousandth", 0.0004, 3, 0}, {"Thousands", 12.0005, 3, 12001},
    {"WholeNumbers", 1300.0, 0, 1300}, {"TieToEvenDown", 2.5, 0, 2}, {"TieToEvenUp", 3.5, 0, 4}, {"NegativeTieToEven", -2.5, 0, -2},
};

class RoundingCases : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundingCases, GivesTheStepsOfTheExtendedQuotient)
{
    const RoundCase& c = GetParam();
    // 0.0625 is exactly 62.5 thousandths, but the factor lies slightly above 0.001, so the
    // quotient falls just under the half and gives 62. With n = 0 the factor is 1, and 2.5 is a
    // true tie that goes to the even 2.
    EXPECT_EQ(RoundToDecimalSteps(c.x, c.n), c.steps);
    EXPECT_EQ(RoundToDecimals(c.x, c.n),
              static_cast<double>(static_cast<long double>(c.steps) * static_cast<long double>(DecimalFactor(c.n))));
}

INSTANTIATE_TEST_SUITE_P(Halves, RoundingCases, testing::ValuesIn(RoundCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Rounding, FactorsAreTheDoublesNearestToThePowersOfTen)
{
    // Hexadecimal literals fix every bit of the expected double.
    EXPECT_EQ(DecimalFactor(2), 0x1.47ae147ae147bp-7);  // 0.01, slightly above
    EXPECT_EQ(DecimalFactor(3), 0x1.0624dd2f1a9fcp-10); // 0.001, slightly above
    EXPECT_THROW(DecimalFactor(-1), std::out_of_range);
    EXPECT_THROW(DecimalFactor(21), std::out_of_range);
}

TEST(Rounding, ResultsAreTheProductRoundedOnceNotTheNearestDecimal)
{
    // 14.2 rounds to 14200 thousandths, whose product with the factor lies one ulp above 14.2.
    EXPECT_EQ(RoundToDecimals(14.2, 3), std::nextafter(14.2, 20.0));
    // Here 81 and 87 steps times the factor do land on the doubles nearest to 0.81 and 0.87.
    EXPECT_EQ(RoundToDecimals(0.805, 2), 0.81);
    EXPECT_EQ(RoundToDecimals(0.875, 2), 0.87);
}

TEST(Rounding, QuotientAtTwoToTheSixtyThreeMinusAHalfIsInvalid)
{
    // The largest x whose quotient by 0.001 stays below 2^63 - 0.5, and the next double above it.
    double x = 9.2233720368547e15;
    // Doubles of this size are 2 apart, so each step moves the quotient by about 2000 and the loop
    // ends after 38 steps. The bound needs a 64-bit significand, hence the long double literals.
    while (static_cast<long double>(x) / static_cast<long double>(DecimalFactor(3)) < 0x1p63L - 0.5L)
        x = std::nextafter(x, INFINITY);
    const double firstInvalid = x;
    const double lastValid = std::nextafter(x, 0.0);
    // These are the digits of DecimalFactor(3) with the exponent raised by 63, so the quotient is
    // exactly 2^63, one more than the largest std::int64_t.
    EXPECT_EQ(firstInvalid, 0x1.0624dd2f1a9fcp+53);
    EXPECT_EQ(lastValid, 0x1.0624dd2f1a9fbp+53);
    EXPECT_THROW(RoundToDecimalSteps(firstInvalid, 3), EInvalidOp);
    // The quotient -2^63 would fit in std::int64_t, yet it is refused, so the accepted range is
    // symmetric.
    EXPECT_THROW(RoundToDecimalSteps(-firstInvalid, 3), EInvalidOp);
    // The strict comparison rejects a result clamped to the limit; the true one lies about 2000
    // steps inside it.
    EXPECT_LT(RoundToDecimalSteps(lastValid, 3), std::numeric_limits<std::int64_t>::max());
    EXPECT_GT(RoundToDecimalSteps(-lastValid, 3), std::numeric_limits<std::int64_t>::min());
}

TEST(Rounding, NonFiniteValuesAreInvalid)
{
    EXPECT_THROW(RoundToDecimals(INFINITY, 3), EInvalidOp);
    EXPECT_THROW(RoundToDecimals(-INFINITY, 3), EInvalidOp);
    EXPECT_THROW(RoundToDecimals(NAN, 3), EInvalidOp);
    // EXPECT_THROW checks only the type, so the message needs a handler, and catching EMathError
    // shows that a handler for that type receives this error.
    try {
        RoundToDecimals(1e300, 3);
        FAIL() << "no exception";
    } catch (const EMathError& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
}

// Whatever precision, rounding or traps the caller left, the quotient is the 80-bit one rounded to
// nearest: under 53 bits 0.805 would give 0.80 and 0.875 0.88.
class RoundingUnderCallerWords : public testing::TestWithParam<TCallerWords> {};

TEST_P(RoundingUnderCallerWords, GivesTheStepsOfTheExtendedQuotient)
{
    const TCallerWords& caller = GetParam();
    for (const RoundCase& c : RoundCases) {
        SCOPED_TRACE(c.name);
        // Computed before CallUnder, so the caller's precision and rounding cannot affect the
        // expected value.
        const double expected =
            static_cast<double>(static_cast<long double>(c.steps) * static_cast<long double>(DecimalFactor(c.n)));
        std::int64_t steps = 0;
        double rounded = 0;
        const TLeftWords left = CallUnder(caller, [&] {
            steps = RoundToDecimalSteps(c.x, c.n);
            rounded = RoundToDecimals(c.x, c.n);
        });
        EXPECT_TRUE(GaveTheWordsBack(caller, left));
        EXPECT_EQ(steps, c.steps);
        // Comparing bits tells -0.0 from 0.0, which == does not: the NegativeZero row must come
        // back as positive zero.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(rounded), std::bit_cast<std::uint64_t>(expected));
    }
}

TEST_P(RoundingUnderCallerWords, AnUnroundableQuotientIsInvalidAndGivesTheWordsBack)
{
    const TCallerWords& caller = GetParam();
    const double values[] = {0x1.0624dd2f1a9fcp+53, -1e300, INFINITY, NAN};
    for (const double x : values) {
        SCOPED_TRACE(x);
        bool invalid = false;
        const TLeftWords left = CallUnder(caller, [&] {
            // The exception is caught inside the lambda, so CallUnder returns normally and the
            // words can still be compared.
            try {
                RoundToDecimals(x, 3);
            } catch (const EInvalidOp&) {
                invalid = true;
            }
        });
        EXPECT_TRUE(invalid);
        EXPECT_TRUE(GaveTheWordsBack(caller, left));
    }
    // The largest value that still rounds, found under the caller's words too.
    std::int64_t steps = 0;
    EXPECT_TRUE(GaveTheWordsBack(caller, CallUnder(caller, [&] { steps = RoundToDecimalSteps(0x1.0624dd2f1a9fbp+53, 3); })));
    // The reference count comes from the same function under the test's own words, so this checks
    // that the caller's words make no difference.
    EXPECT_EQ(steps, RoundToDecimalSteps(0x1.0624dd2f1a9fbp+53, 3));
}

INSTANTIATE_TEST_SUITE_P(Callers, RoundingUnderCallerWords, testing::ValuesIn(CallerWords),
                         [](const auto& p) { return std::string(p.param.Name); });

}  // namespace
