/*
 * Checks CalculateDesign against worked designs, random inputs and inputs that must fail. The
 * first tests compare values rounded to thousandths with tables; the failure tests also compare
 * the result's bytes before and after the throw. The later tests run the same calculation through
 * CallUnder with different floating-point control words, and ask for the same bits as under
 * ProgramWords and for the caller's words back afterwards. CalculateDesign writes Sigma into its
 * input, so each calculation here gets an input of its own.
 */
#include "engine/DesignCalculation.h"
#include "engine/MathErrors.h"
#include "tests/support/CallerFpu.h"
#include "tests/support/DesignFixtures.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Each column is rounded by itself, so columns need not add up: row 3 shows a spacing of 26,
// though the distances of rows 3 and 4 differ by 1699 - 1672 = 27.
struct ShownRow {
    std::int64_t length, half, spacing, distance;  // thousandths of a metre
};

// The start-up design as the results window shows it, row 1 (shortest) first.
constexpr ShownRow DefaultRows[] = {
    {47, 24, 17, 1737},   {59, 29, 21, 1720},   {74, 37, 26, 1699},   {92, 46, 33, 1672},
    {115, 58, 41, 1639},  {144, 72, 52, 1598},  {180, 90, 64, 1547},  {225, 112, 81, 1482},
    {281, 140, 101, 1402}, {351, 176, 126, 1301}, {439, 219, 157, 1175}, {549, 274, 197, 1018},
    {686, 343, 246, 821}, {857, 429, 307, 575}, {1071, 536, 0, 268},
};

TEST(DesignCalculation, DefaultDesignGivesItsFifteenRows)
{
    TDesignInput input = DefaultInput;
    TDesignResult result{};
    CalculateDesign(input, result);

    // The hexadecimal literal names one exact double, so this comparison needs no tolerance.
    EXPECT_EQ(input.Sigma, 0x1.25aee631f8a09p-3);  // 0.1434, written back into the input
    EXPECT_EQ(result.Sigma, input.Sigma);
    EXPECT_EQ(result.LowFreq, 140);
    EXPECT_EQ(result.HighFreq, 1300);
    EXPECT_EQ(result.Tau, 0.8);
    EXPECT_EQ(result.FeederImpedance, 50);
    EXPECT_EQ(result.BoomDiameter, 25);
    EXPECT_EQ(Milli(result.BoomSpacing), 34269);
    EXPECT_EQ(result.Gain, 8.3);
    EXPECT_EQ(result.ElementCount, 15);
    // The sum is taken before rounding: the fifteen rounded lengths in the table add up to 5170.
    EXPECT_EQ(Milli(result.TotalElementLength), 5169);
    EXPECT_EQ(Milli(result.BoomLength), 1737);

    ASSERT_EQ(std::size(DefaultRows), 15u);
    for (int i = 1; i <= 15; ++i) {
        // Rows are numbered from 1 but stored from 0, so row i is Elements[i - 1] and the longest
        // element is the last one in use.
        const TElementRow& row = result.Elements[i - 1];
        const ShownRow& shown = DefaultRows[i - 1];
        SCOPED_TRACE(testing::Message() << "row " << i);
        EXPECT_EQ(row.Number, i);
        EXPECT_EQ(Milli(row.Length), shown.length);
        EXPECT_EQ(Milli(row.HalfLength), shown.half);
        EXPECT_EQ(Milli(row.SpacingToPrevious), shown.spacing);
        EXPECT_EQ(Milli(row.DistanceFromBoomEnd), shown.distance);
    }
    // The longest element is half the wavelength at 140 MHz, its distance lambda/8 rounded.
    EXPECT_EQ(result.Elements[14].Length, 300.0 / 140 / 2);
    EXPECT_EQ(result.Elements[14].SpacingToPrevious, 0.0);
    EXPECT_EQ(result.Elements[14].DistanceFromBoomEnd, RoundToDecimals(37.5 / 140, 3));
}

TEST(DesignCalculation, TypedSigmaIsUsedUnchanged)
{
    TDesignInput input = TypedSigmaInput(14, 30, 75, 40, 0.9, 0.15);
    TDesignResult result{};
    CalculateDesign(input, result);

    EXPECT_EQ(input.Sigma, 0.15);
    EXPECT_EQ(result.Sigma, 0.15);
    EXPECT_EQ(result.ElementCount, 13);
    // The spacing is in millimetres and the lengths in metres, so thousandths here mean 154.785
    // mm, while 79909 below means 79.909 m.
    EXPECT_EQ(Milli(result.BoomSpacing), 154785);
    EXPECT_EQ(result.Gain, 9.3);
    EXPECT_EQ(Milli(result.TotalElementLength), 79909);
    EXPECT_EQ(Milli(result.BoomLength), 25743);

    const TElementRow& longest = result.Elements[12];
    EXPECT_EQ(longest.Number, 13);
    EXPECT_EQ(Milli(longest.Length), 10714);
    EXPECT_EQ(Milli(longest.HalfLength), 5357);
    EXPECT_EQ(Milli(longest.SpacingToPrevious), 0);
    // 37.5 / 14 = 2.67857 m, rounded to three decimals before the other distances are added to it.
    EXPECT_EQ(Milli(longest.DistanceFromBoomEnd), 2679);

    const TElementRow& shortest = result.Elements[0];
    EXPECT_EQ(Milli(shortest.Length), 3026);
    EXPECT_EQ(Milli(shortest.HalfLength), 1513);
    // The figure fits 2 * Sigma times the next longer element: 0.3 * 3.362 m = 1.009 m.
    EXPECT_EQ(Milli(shortest.SpacingToPrevious), 1009);
    // The distances start from lambda/8 rounded, the boom length from lambda/8 itself.
    EXPECT_EQ(Milli(shortest.DistanceFromBoomEnd), 25744);
}

struct AutoSigmaCase {
    std::string_view name;
    double tau;
    std::int64_t sigmaMilli;
    double sigma;
    std::int32_t count;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const AutoSigmaCase& c, std::ostream* os) { *os << c.name; }

// The three values of sigma fit 0.243 * tau - 0.051; for 0.8 that is 0.1944 - 0.051 = 0.1434.
constexpr AutoSigmaCase AutoSigmaCases[] = {
    {"Tau080", 0.8, 143, 0.1434, 15},
    {"Tau090", 0.9, 168, 0.1677, 28},
    {"Tau095", 0.95, 180, 0.17985, 52},
};

class AutoSigma : public testing::TestWithParam<AutoSigmaCase> {};

TEST_P(AutoSigma, DerivesSigmaFromTauAndCountsTheElements)
{
    const AutoSigmaCase& c = GetParam();
    TDesignInput input = AutoSigmaInput(140, 1300, 50, 25, c.tau);
    TDesignResult result{};
    CalculateDesign(input, result);
    // The tolerance allows for the last bits, since the decimal literal and the computed value may
    // round to neighbouring doubles.
    EXPECT_NEAR(result.Sigma, c.sigma, 1e-15);
    EXPECT_EQ(Milli(result.Sigma), c.sigmaMilli);
    EXPECT_EQ(result.ElementCount, c.count);
}

INSTANTIATE_TEST_SUITE_P(Tau, AutoSigma, testing::ValuesIn(AutoSigmaCases),
                         [](const auto& p) { return std::string(p.param.name); });

struct SpacingCase {
    std::string_view name;
    double ohm;
    double spacingMm;
};

void PrintTo(const SpacingCase& c, std::ostream* os) { *os << c.name; }

// Equal steps in impedance do not give equal steps in spacing: from 50 to 100 ohm it grows about
// 13 times, from 100 to 150 ohm about 66 times.
constexpr SpacingCase SpacingCases[] = {
    {"Ohm50", 50, 34.269}, {"Ohm75", 75, 99.066}, {"Ohm100", 100, 431.038}, {"Ohm150", 150, 28343.227},
};

class BoomSpacing : public testing::TestWithParam<SpacingCase> {};

TEST_P(BoomSpacing, GrowsSteeplyWithTheFeedImpedance)
{
    const SpacingCase& c = GetParam();
    TDesignInput input = AutoSigmaInput(140, 1300, c.ohm, 25, 0.8);
    TDesignResult result{};
    CalculateDesign(input, result);
    // The product of a decimal literal and 1000 may fall just below the whole number, so it is
    // rounded rather than cut off.
    EXPECT_EQ(Milli(result.BoomSpacing), std::llround(c.spacingMm * 1000));
}

INSTANTIATE_TEST_SUITE_P(Impedance, BoomSpacing, testing::ValuesIn(SpacingCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(DesignCalculation, ThreeHundredOhmGivesAHugeButFiniteSpacing)
{
    TDesignInput input = AutoSigmaInput(140, 1300, 300, 25, 0.8);
    TDesignResult result{};
    CalculateDesign(input, result);
    // The tolerance is 1e11 mm because the expected value is given to four digits only.
    EXPECT_NEAR(result.BoomSpacing, 1.806e14, 0.001e14);
}

TEST(DesignCalculation, SmallestDesignHasFourElements)
{
    TDesignInput input = TypedSigmaInput(100, 110, 50, 25, 0.8, 0.06);
    TDesignResult result{};
    CalculateDesign(input, result);
    EXPECT_EQ(result.ElementCount, 4);
}

// Keeps a copy of a completed design, to prove that a failed calculation leaves it alone.
class FailedCalculation : public testing::Test {
protected:
    void SetUp() override
    {
        TDesignInput input = DefaultInput;
        CalculateDesign(input, result);
        // Copied as bytes because memcmp also compares any padding, which a plain assignment need
        // not carry over.
        std::memcpy(&before, &result, sizeof result);
    }
    void ExpectUnchanged() const { EXPECT_EQ(std::memcmp(&before, &result, sizeof result), 0); }

    TDesignResult result{};
    TDesignResult before{};
};

struct ErrorCase {
    std::string_view name;
    TDesignInput input;
    std::string_view message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// Each input is picked to fail at a different step. 1e10 / 1e-300 is already beyond the largest
// double, about 1.8e308, while 1.7e298 / 1e-10 = 1.7e308 still fits and only the bandwidth made
// from it overflows. A lowest frequency of 1e-308 gives a longest element of 300 / 1e-308 / 2 =
// 1.5e310. At 1e-15 the distance 37.5 / 1e-15 is 3.75e19 thousandths, more than a 64-bit integer
// holds.
const ErrorCase ErrorCases[] = {
    {"LowestRowCannotBeRounded", AutoSigmaInput(1e-15, 2e-15, 50, 25, 0.8), "Invalid floating point operation"},
    {"FrequencyRatioOverflows", AutoSigmaInput(1e-300, 1e10, 50, 25, 0.8), "Floating point overflow"},
    {"FeedImpedance1500Overflows", AutoSigmaInput(140, 1300, 1500, 25, 0.8), "Floating point overflow"},
    {"HugeImpedanceOverflowsZ0", AutoSigmaInput(140, 1300, 1e300, 25, 0.8), "Floating point overflow"},
    {"BandwidthOverflows", AutoSigmaInput(1e-10, 1.7e298, 50, 25, 0.8), "Floating point overflow"},
    {"LongestElementOverflows", AutoSigmaInput(1e-308, 1e-307, 50, 25, 0.8), "Floating point overflow"},
};

// Takes the completed design from the fixture and the case from the parameter interface, so SetUp
// runs afresh before every case.
class MathErrors : public FailedCalculation, public testing::WithParamInterface<ErrorCase> {};

TEST_P(MathErrors, StopTheCalculationAndKeepThePreviousDesign)
{
    const ErrorCase& c = GetParam();
    TDesignInput input = c.input;
    try {
        // The fixture's result already holds a good design, so a partial write before the throw
        // would show in ExpectUnchanged.
        CalculateDesign(input, result);
        FAIL() << "no error";
    } catch (const EMathError& e) {
        EXPECT_EQ(std::string_view(e.what()), c.message);
    }
    ExpectUnchanged();
}

INSTANTIATE_TEST_SUITE_P(Steps, MathErrors, testing::ValuesIn(ErrorCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FailedCalculation, ErrorsAreOfTheirOwnKind)
{
    TDesignInput overflow = AutoSigmaInput(140, 1300, 1500, 25, 0.8);
    // The tests above catch the common base EMathError and compare texts; this one pins the
    // derived types.
    EXPECT_THROW(CalculateDesign(overflow, result), EOverflow);
    TDesignInput invalid = AutoSigmaInput(1e-15, 2e-15, 50, 25, 0.8);
    EXPECT_THROW(CalculateDesign(invalid, result), EInvalidOp);
    ExpectUnchanged();
}

TEST_F(FailedCalculation, TooManyElementsReportsTheCountAndWritesNothing)
{
    TDesignInput input = AutoSigmaInput(140, 1300, 50, 25, 0.99);
    try {
        CalculateDesign(input, result);
        FAIL() << "no error";
    } catch (const ETooManyElements& e) {
        // The exception carries the number of elements the design would need, here more than the
        // table's MaxElements rows.
        EXPECT_EQ(e.Count, 238);
    }
    ExpectUnchanged();
}

TEST_F(FailedCalculation, TauJustBelowOneNeedsACountThatNeverWraps)
{
    // nextafter gives 1 - 2^-53, the largest Tau below one. ln(1e300) is about 691 and ln(1 / Tau)
    // about 1.1e-16, so the count comes near 6.2e18: below the int64 limit of 9.2e18, but far
    // beyond 32 bits.
    TDesignInput input = AutoSigmaInput(1, 1e300, 50, 25, std::nextafter(1.0, 0.0));
    try {
        CalculateDesign(input, result);
        FAIL() << "no error";
    } catch (const ETooManyElements& e) {
        // N = 6222811297858609152 exactly (a double there is a multiple of 1024), above 2^62.
        EXPECT_EQ(e.Count, std::int64_t{6'222'811'297'858'609'153});
    }
    ExpectUnchanged();
}

TEST(DesignCalculation, CapacityEndsExactlyAtTwoHundredElements)
{
    // Tau 0.95 with automatic Sigma fits a frequency ratio of about 19,184 and no more.
    TDesignInput fits = AutoSigmaInput(1, 19000, 50, 25, 0.95);
    TDesignResult result{};
    CalculateDesign(fits, result);
    // Either 199 or 200 elements pass, since 19000 lies a little below the limit; the ratio 19400
    // lies above it and has to be refused.
    EXPECT_LE(result.ElementCount, MaxElements);
    EXPECT_GE(result.ElementCount, MaxElements - 1);

    TDesignInput tooMany = AutoSigmaInput(1, 19400, 50, 25, 0.95);
    EXPECT_THROW(CalculateDesign(tooMany, result), ETooManyElements);
}

TEST(DesignCalculation, FewerElementsAfterMoreLeaveTheOldRowsAboveTheCount)
{
    TDesignResult result{};
    TDesignInput fifteen = DefaultInput;
    CalculateDesign(fifteen, result);
    ASSERT_EQ(result.ElementCount, 15);
    // Index 10 is row 11, the first row that a design of ten elements leaves out.
    const TElementRow oldRow11 = result.Elements[10];

    TDesignInput ten = AutoSigmaInput(140, 400, 50, 25, 0.8);
    CalculateDesign(ten, result);
    ASSERT_EQ(result.ElementCount, 10);
    // The longest element now sits in row 10, where the larger design had a shorter one, so
    // readers have to go by ElementCount and not by the last row ever filled.
    EXPECT_EQ(result.Elements[9].Number, 10);
    EXPECT_EQ(result.Elements[9].Length, 300.0 / 140 / 2);
    EXPECT_EQ(result.Elements[9].SpacingToPrevious, 0.0);
    // Rows above the count are nobody's business, but the design never touches them.
    EXPECT_EQ(std::memcmp(&result.Elements[10], &oldRow11, sizeof oldRow11), 0);
}

TEST(DesignCalculation, InvariantsHoldForRandomAcceptedInputs)
{
    // The fixed seed repeats the same run with a given standard library, so a case number in a
    // failure message can be found again.
    std::mt19937_64 rng(20261215);
    // Drawing the logarithm evenly gives each decade from 0.01 to 1e5 the same share; a plain
    // uniform draw would hardly ever reach the low frequencies.
    std::uniform_real_distribution<double> logFreq(std::log(0.01), std::log(1e5));
    std::uniform_real_distribution<double> ratio(1.001, 40.0);
    std::uniform_real_distribution<double> ohm(1, 300);
    std::uniform_real_distribution<double> diam(0.1, 200);
    std::uniform_real_distribution<double> tau(0.8, 0.99);
    std::uniform_real_distribution<double> sigma(0.06, 0.22);
    std::bernoulli_distribution autoSigma(0.5);

    int completed = 0;
    for (int k = 0; k < 5000; ++k) {
        TDesignInput input{};
        input.LowFreq = std::exp(logFreq(rng));
        input.HighFreq = input.LowFreq * ratio(rng);
        input.FeederImpedance = ohm(rng);
        input.BoomDiameter = diam(rng);
        input.Tau = tau(rng);
        input.SigmaAuto = autoSigma(rng);
        // With automatic Sigma the field starts at zero and the calculation fills it in. A typed
        // one is capped at 0.2199 to stay clear of the upper end of the range.
        input.Sigma = input.SigmaAuto ? 0 : std::min(sigma(rng), 0.2199);

        // A sentinel past the table's last row would show any write beyond it.
        struct Guarded {
            TDesignResult result;
            double sentinel;
        } guarded{};
        guarded.sentinel = 12345.0;
        try {
            CalculateDesign(input, guarded.result);
        } catch (const ETooManyElements& e) {
            EXPECT_GT(e.Count, MaxElements);
            // The result started zeroed, so a count of zero shows that the refused design did not
            // set it.
            EXPECT_EQ(guarded.result.ElementCount, 0);
            continue;
        }
        ++completed;
        const TDesignResult& r = guarded.result;
        SCOPED_TRACE(testing::Message() << "case " << k << " count " << r.ElementCount);
        // These two stop the test when they fail, because the count is used as an index just
        // below.
        ASSERT_GE(r.ElementCount, 4);
        ASSERT_LE(r.ElementCount, MaxElements);
        EXPECT_EQ(guarded.sentinel, 12345.0);
        const TElementRow& longest = r.Elements[r.ElementCount - 1];
        EXPECT_EQ(longest.SpacingToPrevious, 0.0);
        for (int i = 1; i < r.ElementCount; ++i) {
            const TElementRow& row = r.Elements[i - 1];
            const TElementRow& longer = r.Elements[i];
            ASSERT_EQ(row.Number, i);
            // The product is formed in long double and rounded once to double. The comparison is
            // exact, so a change in the precision or order of the calculation shows up here.
            EXPECT_EQ(row.Length, static_cast<double>(static_cast<long double>(longer.Length) * input.Tau));
            EXPECT_EQ(row.HalfLength, row.Length / 2);
            EXPECT_GT(row.SpacingToPrevious, 0.0);
            EXPECT_GT(row.DistanceFromBoomEnd, longer.DistanceFromBoomEnd);
        }
        // Distances start from lambda/8 rounded to three decimals and the boom length from the
        // unrounded value, so they may differ by half a thousandth; the relative term covers
        // rounding in very long booms.
        EXPECT_LE(std::fabs(r.BoomLength - r.Elements[0].DistanceFromBoomEnd), 0.0005 + 1e-9 * r.BoomLength);
    }
    // Without this the test could pass with nearly every design refused and hardly any row
    // checked.
    EXPECT_GT(completed, 4000);
}

std::uint64_t Bits(double x)
{
    // Comparing bits tells 0.0 from -0.0 and finds a NaN equal to itself, neither of which ==
    // does.
    return std::bit_cast<std::uint64_t>(x);
}

// The first field in which two designs differ by as much as a bit, or nothing.
std::string FirstDifference(const TDesignResult& a, const TDesignResult& b)
{
    // The count has to match first, because the row loop below uses a's count to index both
    // designs.
    if (a.ElementCount != b.ElementCount)
        return "ElementCount";
    // Pointers to members let one loop compare the fields and name the one that differs.
    const std::pair<const char*, double TDesignResult::*> fields[] = {
        {"LowFreq", &TDesignResult::LowFreq},
        {"HighFreq", &TDesignResult::HighFreq},
        {"Tau", &TDesignResult::Tau},
        {"Sigma", &TDesignResult::Sigma},
        {"FeederImpedance", &TDesignResult::FeederImpedance},
        {"BoomDiameter", &TDesignResult::BoomDiameter},
        {"BoomSpacing", &TDesignResult::BoomSpacing},
        {"Gain", &TDesignResult::Gain},
        {"TotalElementLength", &TDesignResult::TotalElementLength},
        {"BoomLength", &TDesignResult::BoomLength},
    };
    for (const auto& [name, field] : fields) {
        if (Bits(a.*field) != Bits(b.*field))
            return name;
    }
    // Rows above the count are left out, as a calculation does not write them.
    for (int i = 0; i < a.ElementCount; ++i) {
        const TElementRow& r = a.Elements[i];
        const TElementRow& s = b.Elements[i];
        if (r.Number != s.Number || Bits(r.Length) != Bits(s.Length) || Bits(r.HalfLength) != Bits(s.HalfLength) ||
            Bits(r.SpacingToPrevious) != Bits(s.SpacingToPrevious) ||
            Bits(r.DistanceFromBoomEnd) != Bits(s.DistanceFromBoomEnd))
            return "row " + std::to_string(i + 1);
    }
    return "";
}

// The start-up design to its last bits, as both platforms compute it under the program's own
// control words; every other caller's words must give exactly these.
TEST(DesignCalculation, StartUpDesignToTheLastBit)
{
    TDesignInput input = DefaultInput;
    TDesignResult result{};
    CallUnder(ProgramWords, [&] { CalculateDesign(input, result); });
    EXPECT_EQ(Bits(result.Sigma), Bits(0x1.25aee631f8a09p-3));               // 0.1434
    EXPECT_EQ(Bits(result.BoomSpacing), Bits(0x1.122658b730c1ep+5));         // 34.269 mm
    EXPECT_EQ(Bits(result.TotalElementLength), Bits(0x1.4acb3ef7e0842p+2));  // 5.169 m
    EXPECT_EQ(Bits(result.BoomLength), Bits(0x1.bc9936f7ef864p+0));          // 1.737 m
    EXPECT_EQ(Bits(result.Elements[0].Length), Bits(0x1.8205d7df5d351p-5));  // 0.047 m
    EXPECT_EQ(Bits(result.Elements[0].SpacingToPrevious), Bits(0x1.14c742f8fbeafp-6));    // 0.017 m
    EXPECT_EQ(Bits(result.Elements[0].DistanceFromBoomEnd), Bits(0x1.bca293b6b134ep+0));  // 1.737 m

    // The result is reused: thirteen rows go over the fifteen of the first design, and the fields
    // checked below are all written anew.
    TDesignInput typed = TypedSigmaInput(14, 30, 75, 40, 0.9, 0.15);
    CallUnder(ProgramWords, [&] { CalculateDesign(typed, result); });
    EXPECT_EQ(Bits(result.BoomSpacing), Bits(0x1.3591b5495d82bp+7));         // 154.785 mm
    EXPECT_EQ(Bits(result.TotalElementLength), Bits(0x1.3fa262e73803ap+6));  // 79.909 m
    EXPECT_EQ(Bits(result.BoomLength), Bits(0x1.9be4b4a2018aep+4));          // 25.743 m
    // This lies about 0.00043 m above the boom length, just what rounding lambda/8 from 2.67857 to
    // 2.679 adds.
    EXPECT_EQ(Bits(result.Elements[0].DistanceFromBoomEnd), Bits(0x1.9be67605c5dbap+4));  // 25.744 m
}

struct WorkedExample {
    std::string_view name;
    TDesignInput input;
};

const WorkedExample WorkedExamples[] = {
    {"StartUp", DefaultInput},
    {"TypedSigma", TypedSigmaInput(14, 30, 75, 40, 0.9, 0.15)},
    {"AutoSigmaTau090", AutoSigmaInput(140, 1300, 50, 25, 0.9)},
    {"AutoSigmaTau095", AutoSigmaInput(140, 1300, 50, 25, 0.95)},
    {"Ohm300", AutoSigmaInput(140, 1300, 300, 25, 0.8)},
    {"FullTable", LongTableInput},
    {"FewestElements", TypedSigmaInput(100, 110, 50, 25, 0.8, 0.06)},
};

// Under 53 bits the start-up design's spacing changes in its last bits, and over many designs
// about a quarter would show other digits; a rounding toward zero or upward moves them too.
class DesignUnderCallerWords : public testing::TestWithParam<TCallerWords> {
protected:
    void ExpectTheProgramsDesign(const TDesignInput& given)
    {
        // The reference gets its own copy of the input, since a Sigma written back by one
        // calculation must not reach the other.
        TDesignInput expectedInput = given;
        TDesignResult expected{};
        CallUnder(ProgramWords, [&] { CalculateDesign(expectedInput, expected); });

        const TCallerWords& caller = GetParam();
        TDesignInput input = given;
        TDesignResult result{};
        // The words are checked right after the call, before any comparison, so that a calculation
        // that changed them for its caller fails even when its figures are right.
        EXPECT_TRUE(GaveTheWordsBack(caller, CallUnder(caller, [&] { CalculateDesign(input, result); })));
        EXPECT_EQ(Bits(input.Sigma), Bits(expectedInput.Sigma));
        // Comparing with an empty text makes a failure print the name of the first field or row
        // that differs.
        EXPECT_EQ(FirstDifference(result, expected), "");
    }
};

TEST_P(DesignUnderCallerWords, WorkedExamplesGiveTheProgramsBits)
{
    for (const WorkedExample& example : WorkedExamples) {
        SCOPED_TRACE(example.name);
        ExpectTheProgramsDesign(example.input);
    }
}

TEST_P(DesignUnderCallerWords, RandomDesignsGiveTheProgramsBits)
{
    std::mt19937_64 rng(20261217);
    std::uniform_real_distribution<double> logFreq(std::log(1.0), std::log(3000.0));
    std::uniform_real_distribution<double> ratio(1.01, 20.0);
    std::uniform_real_distribution<double> ohm(20, 300);
    std::uniform_real_distribution<double> diam(1, 100);
    std::uniform_real_distribution<double> tau(0.8, 0.95);
    std::uniform_real_distribution<double> sigma(0.06, 0.2199);
    for (int k = 0; k < 200; ++k) {
        const double low = std::exp(logFreq(rng));
        // Odd cases take automatic Sigma and even ones a typed value. The compiler chooses the
        // order in which the arguments draw from rng, so case k may be another design in another
        // build; the check still holds, as both calculations get the same input.
        const TDesignInput input = (k % 2) ? AutoSigmaInput(low, low * ratio(rng), ohm(rng), diam(rng), tau(rng))
                                           : TypedSigmaInput(low, low * ratio(rng), ohm(rng), diam(rng), tau(rng),
                                                             sigma(rng));
        SCOPED_TRACE(testing::Message() << "case " << k);
        ExpectTheProgramsDesign(input);
    }
}

// The errors are found under the caller's words as under the program's, a runtime that traps
// meets no trap, and the words come back after the throw.
TEST_P(DesignUnderCallerWords, ErrorsComeAsUsualAndGiveTheWordsBack)
{
    const TCallerWords& caller = GetParam();
    for (const ErrorCase& c : ErrorCases) {
        SCOPED_TRACE(c.name);
        TDesignInput input = c.input;
        TDesignResult result{};
        std::string message;
        // The exception is caught inside the lambda, so CallUnder returns normally and can report
        // the words as the throw left them.
        const TLeftWords left = CallUnder(caller, [&] {
            try {
                CalculateDesign(input, result);
            } catch (const EMathError& e) {
                message = e.what();
            }
        });
        // The message starts empty, so a calculation that throws nothing fails here.
        EXPECT_EQ(message, c.message);
        EXPECT_TRUE(GaveTheWordsBack(caller, left));
    }

    // The counts are those of the two tests above that expect ETooManyElements, now asked for
    // under each caller's words.
    const std::pair<TDesignInput, std::int64_t> tooMany[] = {
        {AutoSigmaInput(140, 1300, 50, 25, 0.99), 238},
        {AutoSigmaInput(1, 1e300, 50, 25, std::nextafter(1.0, 0.0)), 6'222'811'297'858'609'153},
    };
    for (const auto& [given, count] : tooMany) {
        SCOPED_TRACE(count);
        TDesignInput input = given;
        TDesignResult result{};
        // Zero stays in place when nothing is thrown, and then matches neither expected count.
        std::int64_t needed = 0;
        const TLeftWords left = CallUnder(caller, [&] {
            try {
                CalculateDesign(input, result);
            } catch (const ETooManyElements& e) {
                needed = e.Count;
            }
        });
        EXPECT_EQ(needed, count);
        EXPECT_TRUE(GaveTheWordsBack(caller, left));
    }
}

// A caller that traps keeps the flags it had before the call, and none that the engine raised is
// left pending for it: the overflow would trap at its next x87 instruction.
TEST(DesignCalculation, ATrappingCallerKeepsItsOwnFlagsOnly)
{
    constexpr TCallerWords trapping{"Traps", 0x1372, 0x1F80};
    constexpr std::uint16_t Inexact = 0x0020;
    TDesignInput input = AutoSigmaInput(140, 1300, 1500, 25, 0.8);
    TDesignResult result{};
    std::uint16_t before = 0;
    bool overflow = false;
    const TLeftWords left = CallUnder(trapping, [&] {
        // volatile keeps the compiler from working out 1 / 3 beforehand, so the division runs on
        // the x87 unit and sets its inexact flag. The bit 0x0020 is set in the control word 0x1372
        // too, so that flag raises no trap.
        volatile long double third = 1;
        third = third / 3;  // inexact, which this caller masks
        // Taken before the calculation, to show that the caller had exactly one flag of its own to
        // keep.
        before = X87StatusWord() & X87Masks;
        try {
            CalculateDesign(input, result);
        } catch (const EOverflow&) {
            overflow = true;
        }
    });
    EXPECT_TRUE(overflow);
    EXPECT_EQ(before, Inexact);
    // An overflow flag left behind by the engine would add a bit here; a status cleared altogether
    // would lose the caller's inexact flag.
    EXPECT_EQ(left.X87Status & X87Masks, Inexact);
    EXPECT_TRUE(GaveTheWordsBack(trapping, left));
}

// Runs every DesignUnderCallerWords test once for each entry of CallerWords, with the entry's Name
// as the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Callers, DesignUnderCallerWords, testing::ValuesIn(CallerWords),
                         [](const auto& p) { return std::string(p.param.Name); });

}  // namespace
