/*
 * Checks EstimateGain against a table of tau, sigma and gain. Both inputs go to whole hundredths
 * and then to bands two hundredths wide; values below the table give 0 and values above it stay in
 * the last band. The same GainCases run twice, once as separate tests and once in a loop under
 * each of the CallerWords.
 */
#include "engine/GainTable.h"
#include "tests/support/CallerFpu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

namespace {

struct GainCase {
    std::string_view name;
    double tau;
    double sigma;
    double gain;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name in its messages
// instead of the bytes of the struct.
void PrintTo(const GainCase& c, std::ostream* os) { *os << c.name; }

constexpr GainCase GainCases[] = {
    {"Tau090Sigma017", 0.9, 0.17, 9.6},
    {"Tau085Sigma010", 0.85, 0.1, 7.9},
    {"Tau099Sigma021", 0.99, 0.21, 12.5},
    {"DefaultDesign", 0.8, 0.1434, 8.3},
    {"SigmaRoundingToLowestEdge", 0.80, 0.0601, 7.0},
    {"SigmaOnInnerEdge012", 0.90, 0.12, 9.0},
    {"SigmaOnInnerEdge018", 0.80, 0.18, 7.5},
    {"SigmaOnInnerEdge008", 0.80, 0.08, 7.2},
    {"TauOnEdge084", 0.84, 0.10, 7.9},
    {"TauOnEdge086", 0.86, 0.10, 8.2},
    {"TauOnEdge096", 0.96, 0.10, 10.0},
    {"TauOnEdge098", 0.98, 0.10, 10.6},
    {"Tau0996RoundsToOne", 0.996, 0.10, 10.6},
    {"Tau09999RoundsToOne", 0.9999, 0.10, 10.6},
    {"Tau0995RoundsTo099", 0.995, 0.10, 10.6},
    {"Sigma02199RoundsTo022", 0.80, 0.2199, 5.5},
    {"Sigma0215RoundsTo021", 0.80, 0.215, 7.0},
    {"AutoSigmaOfTau095", 0.95, 0.17985, 10.9},
    {"AutoSigmaOfTau090", 0.9, 0.1677, 9.6},
    {"Tau0875RoundsDown", 0.875, 0.14, 8.8},
    {"Tau0805RoundsUp", 0.805, 0.14, 8.3},
    {"Tau0815RoundsDown", 0.815, 0.14, 8.3},
    {"Tau0825IntoNextColumn", 0.825, 0.14, 8.4},
    {"SigmaBelowTable", 0.9, 0.0549, 0.0},
    {"TauBelowTable", 0.79, 0.14, 0.0},
    {"BothBelowTable", 0.5, 0.01, 0.0},
    {"SigmaFarAbove", 0.8, 0.30, 5.5},
    {"TauAboveOne", 1.5, 0.14, 11.6},
    {"TopCorner", 0.999, 0.2199, 11.5},
    {"Row018Col098", 0.98, 0.18, 13.2},
    {"HugeSigmaStillInOpenRow", 0.8, 1e300, 5.5},
    {"HugeTauStillInOpenColumn", 1e300, 0.1, 10.6},
    {"NegativeHugeBelowTable", -1e300, 0.1, 0.0},
    {"NanBelowTable", NAN, 0.1, 0.0},
};

class GainTableCases : public testing::TestWithParam<GainCase> {};

TEST_P(GainTableCases, LooksUpTheBandsOfTheRoundedHundredths)
{
    const GainCase& c = GetParam();
    // The comparison is exact. For Tau085Sigma010, 85 hundredths falls in the column starting at
    // 84 and sigma 10 in the row starting at 10, which gives 7.9.
    EXPECT_EQ(EstimateGain(c.tau, c.sigma), c.gain);
}

// GoogleTest needs unique test names made of letters, digits or underscores, so a new row's name
// must keep to that.
INSTANTIATE_TEST_SUITE_P(Edges, GainTableCases, testing::ValuesIn(GainCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(GainTable, EveryCellIsReachedByItsLowerEdges)
{
    // One lower-edge value per band; spot-check the whole first and last row and column.
    const double firstRow[] = {7.0, 7.2, 7.3, 7.6, 7.9, 8.3, 8.7, 9.1, 9.5, 10.0};
    const double lastRow[] = {5.5, 6.1, 6.5, 7.3, 7.8, 8.5, 9.2, 10.1, 10.9, 11.5};
    const double firstColumn[] = {7.0, 7.2, 7.5, 8.0, 8.3, 8.0, 7.5, 7.0, 5.5};
    for (int c = 0; c < 10; ++c) {
        // Dividing a whole number of hundredths avoids the error that repeated adding of 0.02
        // would build up.
        const double tau = (80 + 2 * c) / 100.0;
        EXPECT_EQ(EstimateGain(tau, 0.06), firstRow[c]) << "Tau " << tau;
        // One hundredth further is still the same column: for c = 3, tau 0.87 must give 7.3 just
        // as 0.86 would.
        EXPECT_EQ(EstimateGain(tau + 0.01, 0.22), lastRow[c]) << "Tau " << tau + 0.01;
    }
    for (int r = 0; r < 9; ++r) {
        const double sigma = (6 + 2 * r) / 100.0;
        EXPECT_EQ(EstimateGain(0.8, sigma), firstColumn[r]) << "Sigma " << sigma;
        // The upper hundredth of each band; for r = 8 sigma is 0.23, past the last edge, and still
        // gives 5.5.
        EXPECT_EQ(EstimateGain(0.81, sigma + 0.01), firstColumn[r]) << "Sigma " << sigma + 0.01;
    }
}

// The bands are chosen on the 80-bit rounding whatever the caller left: under 53 bits Tau 0.875
// would round to 0.88 and take the next column.
class GainTableUnderCallerWords : public testing::TestWithParam<TCallerWords> {};

TEST_P(GainTableUnderCallerWords, LooksUpTheSameCells)
{
    const TCallerWords& caller = GetParam();
    for (const GainCase& c : GainCases) {
        SCOPED_TRACE(c.name);
        // No row expects -1, so a lookup that never stored its result cannot pass.
        double gain = -1;
        EXPECT_TRUE(GaveTheWordsBack(caller, CallUnder(caller, [&] { gain = EstimateGain(c.tau, c.sigma); })));
        EXPECT_EQ(gain, c.gain);
    }
}

INSTANTIATE_TEST_SUITE_P(Callers, GainTableUnderCallerWords, testing::ValuesIn(CallerWords),
                         [](const auto& p) { return std::string(p.param.Name); });

}  // namespace
