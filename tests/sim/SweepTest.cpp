// The sweep's rules: the SWR, a point from nec2c's figures, the plan of frequencies and the
// summary line's figures.

#include "sim/Sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

TEST(Sweep, StandingWaveRatio)
{
    struct Case {
        std::string_view name;
        std::complex<double> impedance;
        double reference;
        double swr;
    };
    const Case cases[] = {
        {"Matched", {50, 0}, 50, 1.0},
        {"HalfTheReference", {25, 0}, 50, 2.0},
        {"TwiceTheReference", {150, 0}, 75, 2.0},
        // |G| = 1 / sqrt(5): SWR (3 + sqrt(5)) / 2.
        {"Complex", {25, 25}, 50, (3 + std::sqrt(5.0)) / 2},
        {"ComplexConjugate", {25, -25}, 50, (3 + std::sqrt(5.0)) / 2},
        {"Short", {0, 0}, 50, Infinity},
        {"PureReactance", {0, 30}, 50, Infinity},
        {"Open", {Infinity, 0}, 50, Infinity},
        {"NegativeResistance", {-10, 5}, 50, Infinity},
        {"MinusTheReference", {-50, 0}, 50, Infinity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::isinf(c.swr)) {
            EXPECT_EQ(StandingWaveRatio(c.impedance, c.reference), Infinity);
        } else {
            EXPECT_NEAR(StandingWaveRatio(c.impedance, c.reference), c.swr, 1e-12);
        }
    }
}

std::vector<TPatternRow> Cut(bool phiSteps, double first)
{
    std::vector<TPatternRow> rows;
    for (int k = 0; k < PatternSteps; ++k) {
        const double angle = 5.0 * k;
        const double total = first - 0.25 * k;
        rows.push_back({phiSteps ? 90.0 : angle, phiSteps ? angle : 0.0, -999.99, total, total});
    }
    return rows;
}

TNecFrequency DeckFrequency()
{
    return {200, {60, -20}, true, {Cut(true, 8.0), Cut(false, 3.0)}};
}

TEST(Sweep, MakeSweepPointTakesThePlanesAndTheGains)
{
    const std::optional<TSweepPoint> point = MakeSweepPoint(DeckFrequency(), 50);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->Frequency, 200);
    EXPECT_EQ(point->Impedance, std::complex<double>(60, -20));
    EXPECT_EQ(point->Swr, StandingWaveRatio({60, -20}, 50));
    ASSERT_EQ(point->ElementPlane.size(), 72u);
    ASSERT_EQ(point->CrossPlane.size(), 72u);
    EXPECT_EQ(point->ElementPlane[1], 7.75);
    EXPECT_EQ(point->CrossPlane[1], 2.75);
    EXPECT_EQ(point->ForwardGain, 8.0);
    EXPECT_EQ(point->BackwardGain, -1.0);
    EXPECT_EQ(point->FrontToBack, 9.0);
}

TEST(Sweep, MakeSweepPointKeepsNoField)
{
    TNecFrequency frequency = DeckFrequency();
    frequency.Patterns[0][36].Total = -999.99;
    const std::optional<TSweepPoint> point = MakeSweepPoint(frequency, 50);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->BackwardGain, -999.99);
    EXPECT_EQ(point->FrontToBack, 8.0 + 999.99);
}

TEST(Sweep, MakeSweepPointWantsTheDecksTwoCuts)
{
    struct Case {
        std::string_view name;
        std::function<void(TNecFrequency&)> change;
    };
    const Case cases[] = {
        {"NoPatterns", [](TNecFrequency& f) { f.Patterns.clear(); }},
        {"OnePattern", [](TNecFrequency& f) { f.Patterns.pop_back(); }},
        {"ThreePatterns", [](TNecFrequency& f) { f.Patterns.push_back(f.Patterns[0]); }},
        {"RowMissing", [](TNecFrequency& f) { f.Patterns[1].pop_back(); }},
        {"RowTooMany", [](TNecFrequency& f) { f.Patterns[0].push_back(f.Patterns[0].back()); }},
        {"CutsSwapped", [](TNecFrequency& f) { std::swap(f.Patterns[0], f.Patterns[1]); }},
        {"OtherAngle", [](TNecFrequency& f) { f.Patterns[0][10].Phi = 55.0; }},
        {"DirectiveGain", [](TNecFrequency& f) { f.PowerGain = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TNecFrequency frequency = DeckFrequency();
        c.change(frequency);
        EXPECT_FALSE(MakeSweepPoint(frequency, 50));
    }
}

TSweepPoint Result(double frequency, double swr, double gain = 7.0, double frontToBack = 15.0)
{
    return {frequency, {50, 0}, swr, gain, gain - frontToBack, frontToBack, {}, {}};
}

// Hands out and answers every frequency at once, the answers from `response`.
void RunAll(TSweepPlan& plan, const std::function<TSweepPoint(double)>& response)
{
    while (const std::optional<double> frequency = plan.Next())
        plan.Add(response(*frequency));
}

TEST(SweepPlan, FirstPassIsLogSpacedAndRising)
{
    TSweepPlan plan(140, 1300, 51);
    EXPECT_EQ(plan.Planned(), 51);
    std::vector<double> handed;
    while (const std::optional<double> frequency = plan.Next())
        handed.push_back(*frequency);
    ASSERT_EQ(handed.size(), 51u);
    EXPECT_EQ(handed.front(), 140.0);
    EXPECT_EQ(handed.back(), 1300.0);
    const double ratio = std::pow(1300.0 / 140.0, 1.0 / 50);
    for (std::size_t i = 1; i < handed.size(); ++i)
        EXPECT_NEAR(handed[i] / handed[i - 1], ratio, 1e-12) << i;
    EXPECT_FALSE(plan.Complete());
    EXPECT_EQ(plan.Done(), 0);
}

// A plan of two frequencies whose results differ as given: whether their middle is added.
TEST(SweepPlan, RefinesWhereNeighboursDiffer)
{
    struct Case {
        std::string_view name;
        TSweepPoint low;
        TSweepPoint high;
        bool refined;
    };
    const Case cases[] = {
        {"Same", Result(100, 1.2), Result(400, 1.2), false},
        {"SwrByLittle", Result(100, 1.2), Result(400, 1.69), false},
        {"SwrByMuch", Result(100, 1.2), Result(400, 1.71), true},
        {"SwrFallingByMuch", Result(100, 1.8), Result(400, 1.2), true},
        {"SwrInfiniteBesideFinite", Result(100, 1.2), Result(400, Infinity), true},
        {"SwrInfiniteBesideFiniteBelow", Result(100, Infinity), Result(400, 30), true},
        {"SwrInfiniteBothSides", Result(100, Infinity), Result(400, Infinity), false},
        {"GainByLittle", Result(100, 1.2, 7.0), Result(400, 1.2, 7.9), false},
        {"GainByMuch", Result(100, 1.2, 7.0), Result(400, 1.2, 8.1), true},
        {"GainFallingByMuch", Result(100, 1.2, 7.0), Result(400, 1.2, 5.9), true},
        {"FrontToBackByLittle", Result(100, 1.2, 7.0, 15.0), Result(400, 1.2, 7.0, 15.9), false},
        {"FrontToBackByMuch", Result(100, 1.2, 7.0, 15.0), Result(400, 1.2, 7.0, 13.9), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSweepPlan plan(100, 400, 2);
        ASSERT_EQ(plan.Next(), 100.0);
        ASSERT_EQ(plan.Next(), 400.0);
        EXPECT_FALSE(plan.Next());
        plan.Add(c.low);
        EXPECT_FALSE(plan.Next());  // the other is still running
        plan.Add(c.high);
        const std::optional<double> middle = plan.Next();
        EXPECT_EQ(middle.has_value(), c.refined);
        if (middle) {
            EXPECT_EQ(*middle, 200.0);  // the geometric mean
        }
        EXPECT_EQ(plan.Planned(), c.refined ? 3 : 2);
        EXPECT_EQ(plan.Complete(), !c.refined);
    }
}

TEST(SweepPlan, MiddleIsTheGeometricMean)
{
    TSweepPlan plan(100, 300, 2);
    RunAll(plan, [](double f) { return Result(f, f < 200 ? 1.0 : 2.0); });
    ASSERT_GE(plan.Points().size(), 3u);
    EXPECT_EQ(plan.Points()[1].Frequency, std::sqrt(100.0 * 300.0));
}

// A step in the SWR inside one step of the first pass: its two sides are split five times, down
// to a 32nd of the step, and no further.
TEST(SweepPlan, StopsSplittingAtAThirtySecondOfTheStep)
{
    TSweepPlan plan(100, 1000, 11);
    // Between the first pass's 398.1 and 501.2, and between two of the 32nds of that step.
    const double edge = 429.5;
    RunAll(plan, [&](double f) { return Result(f, f < edge ? 1.1 : 3.0); });
    EXPECT_TRUE(plan.Complete());
    EXPECT_EQ(plan.Planned(), 11 + 5);
    const std::vector<TSweepPoint>& points = plan.Points();
    ASSERT_EQ(points.size(), 16u);
    double closest = Infinity;
    for (std::size_t i = 1; i < points.size(); ++i)
        closest = std::min(closest, std::log(points[i].Frequency / points[i - 1].Frequency));
    EXPECT_NEAR(closest, std::log(10.0) / 10 / 32, 1e-12);
}

// Results that come back out of order (several processes; every second one first, then the rest
// from the top down) refine the same points: two results are neighbours only when nothing is
// planned or running between them.
TEST(SweepPlan, RefinesTheSameWhateverTheOrder)
{
    auto response = [](double f) { return Result(f, f < 429.5 || f > 700 ? 1.1 : 3.0, f > 150 ? 7.0 : 5.0); };
    TSweepPlan inOrder(100, 1000, 11);
    RunAll(inOrder, response);
    TSweepPlan scrambled(100, 1000, 11);
    for (;;) {
        std::vector<double> batch;
        while (const std::optional<double> frequency = scrambled.Next())
            batch.push_back(*frequency);
        if (batch.empty())
            break;
        for (std::size_t i = 0; i < batch.size(); i += 2)
            scrambled.Add(response(batch[i]));
        for (std::size_t i = batch.size() - 1 - batch.size() % 2; i < batch.size(); i -= 2)
            scrambled.Add(response(batch[i]));
    }
    EXPECT_TRUE(scrambled.Complete());
    ASSERT_EQ(scrambled.Points().size(), inOrder.Points().size());
    EXPECT_GT(inOrder.Points().size(), 11u + 10u);
    for (std::size_t i = 0; i < inOrder.Points().size(); ++i)
        EXPECT_EQ(scrambled.Points()[i].Frequency, inOrder.Points()[i].Frequency) << i;
}

// Where every neighbour differs (the gain climbs 100 dB a step), no more than 100 points are added.
TEST(SweepPlan, AddsAtMostAHundredPoints)
{
    TSweepPlan plan(100, 1000, 11);
    RunAll(plan, [](double f) { return Result(f, 1.2, 1000 * std::log10(f)); });
    EXPECT_TRUE(plan.Complete());
    EXPECT_EQ(plan.Planned(), 11 + MaxRefinementPoints);
    EXPECT_EQ(plan.Done(), 11 + MaxRefinementPoints);
}

// The first pass is handed out before any point it gave rise to.
TEST(SweepPlan, AddedPointsComeAfterTheFirstPass)
{
    TSweepPlan plan(100, 1000, 4);
    const std::optional<double> first = plan.Next();
    const std::optional<double> second = plan.Next();
    ASSERT_TRUE(first && second);
    plan.Add(Result(*first, 1.0));
    plan.Add(Result(*second, 5.0));
    const std::optional<double> third = plan.Next();
    ASSERT_TRUE(third);
    EXPECT_NEAR(*third, 464.159, 0.001);
    EXPECT_EQ(plan.Next(), 1000.0);
    EXPECT_EQ(plan.Next(), std::sqrt(*first * *second));
}

// To 5 digits, as nec2c prints a frequency ("FREQUENCY : 1.4679E+02 MHz").
double NecPrinted(double frequency)
{
    const double scale = std::pow(10.0, std::floor(std::log10(frequency)) - 4);
    return std::round(frequency / scale) * scale;
}

// Results come back in any order, each under the frequency that was handed out, and the points
// stand in rising frequency.
TEST(SweepPlan, TakesResultsInAnyOrder)
{
    TSweepPlan plan(140, 1300, 5);
    std::vector<double> handed;
    while (const std::optional<double> frequency = plan.Next())
        handed.push_back(*frequency);
    ASSERT_EQ(handed.size(), 5u);
    for (const std::size_t i : {3, 0, 4, 2, 1})
        plan.Add(Result(handed[i], 1.5));
    EXPECT_TRUE(plan.Complete());
    ASSERT_EQ(plan.Points().size(), 5u);
    for (std::size_t i = 0; i < handed.size(); ++i)
        EXPECT_EQ(plan.Points()[i].Frequency, handed[i]);
    // A result of no frequency handed out changes nothing.
    plan.Add(Result(700, 1.5));
    EXPECT_EQ(plan.Points().size(), 5u);
}

// 144-146 MHz in 201 points: neighbours stand 6.9e-5 apart, closer than nec2c's 5 digits tell
// them. Each result is taken for exactly the frequency it names and for no other: a result or a
// drop that names one already in, or nec2c's rounding of one still running, leaves the neighbours
// alone, and every neighbour gets its own result.
TEST(SweepPlan, CloseFrequenciesOfADenseSweepKeepTheirOwnResults)
{
    auto swr = [](std::size_t i) { return 1.0 + 0.001 * static_cast<double>(i); };
    struct Case {
        std::string_view name;
        std::function<void(TSweepPlan&, const std::vector<double>&)> change;
    };
    const Case cases[] = {
        {"Nothing", [](TSweepPlan&, const std::vector<double>&) {}},
        {"SecondResultOfOneIn", [](TSweepPlan& p, const std::vector<double>& f) { p.Add(Result(f[100], 3.0)); }},
        {"DropOfOneIn", [](TSweepPlan& p, const std::vector<double>& f) { p.Drop(f[100]); }},
        {"ResultUnderNecsDigits",
         [](TSweepPlan& p, const std::vector<double>& f) { p.Add(Result(NecPrinted(f[101]), 3.0)); }},
        {"DropUnderNecsDigits", [](TSweepPlan& p, const std::vector<double>& f) { p.Drop(NecPrinted(f[101])); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSweepPlan plan(144, 146, 201);
        std::vector<double> handed;
        while (const std::optional<double> frequency = plan.Next())
            handed.push_back(*frequency);
        ASSERT_EQ(handed.size(), 201u);
        ASSERT_LT(handed[101] / handed[100] - 1, 1e-4);
        ASSERT_NE(NecPrinted(handed[101]), handed[101]);

        plan.Add(Result(handed[100], swr(100)));
        c.change(plan, handed);
        EXPECT_EQ(plan.Done(), 1);
        // The rest from the top down.
        for (std::size_t i = handed.size(); i-- > 0;) {
            if (i != 100)
                plan.Add(Result(handed[i], swr(i)));
        }
        EXPECT_TRUE(plan.Complete());
        EXPECT_EQ(plan.Planned(), 201);
        EXPECT_EQ(plan.Points().size(), 201u);
        for (std::size_t i = 0; i < std::min(handed.size(), plan.Points().size()); ++i) {
            EXPECT_EQ(plan.Points()[i].Frequency, handed[i]) << i;
            EXPECT_EQ(plan.Points()[i].Swr, swr(i)) << i;
        }
    }
}

// A result that never comes (a failed or stopped run) is dropped: no point for it, nothing added
// between its neighbours for it, and the sweep still completes.
TEST(SweepPlan, DropLeavesAGap)
{
    TSweepPlan plan(100, 400, 3);
    ASSERT_EQ(plan.Next(), 100.0);
    const std::optional<double> middle = plan.Next();
    ASSERT_TRUE(middle);
    ASSERT_EQ(plan.Next(), 400.0);
    plan.Add(Result(100, 1.0));
    plan.Add(Result(400, 9.0));
    EXPECT_FALSE(plan.Complete());
    plan.Drop(*middle);
    EXPECT_FALSE(plan.Next());
    EXPECT_TRUE(plan.Complete());
    EXPECT_EQ(plan.Planned(), 3);
    EXPECT_EQ(plan.Done(), 2);
    ASSERT_EQ(plan.Points().size(), 2u);
    EXPECT_EQ(plan.Points()[0].Frequency, 100.0);
    EXPECT_EQ(plan.Points()[1].Frequency, 400.0);
}

TEST(SweepPlan, CompleteOnlyWhenAllIsIn)
{
    TSweepPlan plan(100, 400, 2);
    EXPECT_FALSE(plan.Complete());
    ASSERT_TRUE(plan.Next());
    ASSERT_TRUE(plan.Next());
    EXPECT_FALSE(plan.Complete());  // nothing to hand out, two running
    plan.Add(Result(100, 1.2));
    EXPECT_FALSE(plan.Complete());
    plan.Add(Result(400, 1.3));
    EXPECT_TRUE(plan.Complete());
}

TEST(Sweep, Summarize)
{
    EXPECT_FALSE(Summarize({}));
    struct Case {
        std::string_view name;
        std::vector<TSweepPoint> points;
        TSweepSummary summary;
    };
    const Case cases[] = {
        {"OnePoint", {Result(150, 1.4, 6.5)}, {6.5, 6.5, 1.4, 150}},
        {"Range", {Result(150, 1.4, 6.5), Result(200, 2.6, 8.2), Result(300, 1.1, 5.7)}, {5.7, 8.2, 2.6, 200}},
        {"InfiniteSwrIsTheWorst", {Result(150, 40, 6.5), Result(200, Infinity, 7.0)}, {6.5, 7.0, Infinity, 200}},
        {"TieGoesToTheLowestFrequency", {Result(300, 2.0, 6.0), Result(150, 2.0, 6.0)}, {6.0, 6.0, 2.0, 150}},
        {"NoFieldIsTheLowestGain", {Result(150, 1.4, -999.99), Result(200, 1.5, 7.0)}, {-999.99, 7.0, 1.5, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TSweepSummary> summary = Summarize(c.points);
        ASSERT_TRUE(summary);
        EXPECT_EQ(summary->LowestGain, c.summary.LowestGain);
        EXPECT_EQ(summary->HighestGain, c.summary.HighestGain);
        EXPECT_EQ(summary->WorstSwr, c.summary.WorstSwr);
        EXPECT_EQ(summary->WorstSwrFrequency, c.summary.WorstSwrFrequency);
    }
}

}  // namespace
