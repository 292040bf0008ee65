/*
 * Turns parsed solver results into sweep points and decides which frequencies still have to run. A
 * frequency moves from queue_ to running_ in Next, and leaves running_ through Add, which files
 * its point in points_, or through Drop, which only counts it. Add then calls Refine, which may
 * put new midpoints on queue_, so a caller has to go back to Next until Complete holds. Summarize
 * reduces the collected points to four figures.
 */
#include "sim/Sweep.h"

#include "sim/NecModel.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

bool SwrDiffers(double a, double b)
{
    if (std::isinf(a) || std::isinf(b))
        return std::isinf(a) != std::isinf(b);
    return std::abs(a - b) > 0.5;
}

bool Differ(const TSweepPoint& a, const TSweepPoint& b)
{
    return SwrDiffers(a.Swr, b.Swr) || std::abs(a.ForwardGain - b.ForwardGain) > 1.0
           || std::abs(a.FrontToBack - b.FrontToBack) > 1.0;
}

// The totals of a pattern whose rows run at `fixed` in one angle and 0, 5, ... 355 degrees in
// the other, as the deck asks.
bool TakeTotals(const std::vector<TPatternRow>& rows, bool phiSteps, std::vector<double>& totals)
{
    constexpr double AngleTolerance = 0.005;  // nec2c prints angles to 0.01 degree
    if (rows.size() != static_cast<std::size_t>(PatternSteps))
        return false;
    totals.clear();
    totals.reserve(rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const double step = PatternStepDegrees * static_cast<double>(k);
        const double stepping = phiSteps ? rows[k].Phi : rows[k].Theta;
        const double fixed = phiSteps ? rows[k].Theta - 90.0 : rows[k].Phi;
        if (std::abs(stepping - step) > AngleTolerance || std::abs(fixed) > AngleTolerance)
            return false;
        totals.push_back(rows[k].Total);
    }
    return true;
}

}  // namespace

double StandingWaveRatio(std::complex<double> impedance, double reference)
{
    if (!std::isfinite(impedance.real()) || !std::isfinite(impedance.imag()))
        return Infinity;
    // For Z = 100 and R = 50 the reflection is 50 / 150 = 1/3, which gives a ratio of (4/3) /
    // (2/3) = 2.
    const double reflection = std::abs(impedance - reference) / std::abs(impedance + reference);
    // Written as a negation so that a NaN ends here too; Z = -R divides by zero and gives an
    // infinite reflection.
    if (!(reflection < 1.0))
        return Infinity;
    return (1.0 + reflection) / (1.0 - reflection);
}

std::optional<TSweepPoint> MakeSweepPoint(const TNecFrequency& frequency, double reference)
{
    if (!frequency.PowerGain || frequency.Patterns.size() != 2)
        return std::nullopt;
    TSweepPoint point{};
    if (!TakeTotals(frequency.Patterns[0], true, point.ElementPlane)
        || !TakeTotals(frequency.Patterns[1], false, point.CrossPlane))
        return std::nullopt;
    // This is the frequency as read from the output. TSweepPlan::Add looks for an exact match, so
    // the value that Next gave has to replace it before the point goes to the plan.
    point.Frequency = frequency.Frequency;
    point.Impedance = frequency.Impedance;
    point.Swr = StandingWaveRatio(frequency.Impedance, reference);
    point.ForwardGain = point.ElementPlane[0];
    point.BackwardGain = point.ElementPlane[PatternSteps / 2];
    point.FrontToBack = point.ForwardGain - point.BackwardGain;
    return point;
}

// From 100 to 200 MHz with 11 points the first pass's log step is ln 2 / 10 = 0.0693 and the bound
// is exp(0.00325) = 1.00325, between the ratios 1.00217 (s/32) and 1.00434 (s/16). A single point
// has no neighbours, so its bound stays infinite.
TSweepPlan::TSweepPlan(double low, double high, int count)
    : queue_(LogSpacedFrequencies(low, high, count)), minimumRatio_(Infinity)
{
    // Each split halves the log distance: the first pass's step s goes to s/2, s/4 ... s/32, and
    // neighbours s/32 apart are not split again. The bound sits halfway between s/32 and s/16
    // so that rounding of the midpoints cannot decide it.
    if (count > 1)
        minimumRatio_ = std::exp(1.5 * std::log(high / low) / (count - 1) / 32.0);
}

std::optional<double> TSweepPlan::Next()
{
    if (queue_.empty())
        return std::nullopt;
    const double frequency = queue_.front();
    queue_.erase(queue_.begin());
    running_.push_back(frequency);
    return frequency;
}

void TSweepPlan::Add(const TSweepPoint& point)
{
    // Exact comparison works because the caller hands back the very double that Next returned.
    const auto running = std::find(running_.begin(), running_.end(), point.Frequency);
    if (running == running_.end())
        return;
    running_.erase(running);
    const auto at = std::lower_bound(points_.begin(), points_.end(), point.Frequency,
                                     [](const TSweepPoint& p, double f) { return p.Frequency < f; });
    // Inserting at the lower bound keeps points_ in rising frequency, which the search above and
    // the neighbour lookup in Refine rely on.
    const auto inserted = points_.insert(at, point);
    Refine(static_cast<std::size_t>(inserted - points_.begin()));
}

void TSweepPlan::Drop(double frequency)
{
    const auto running = std::find(running_.begin(), running_.end(), frequency);
    if (running == running_.end())
        return;
    running_.erase(running);
    ++dropped_;
}

// Checks the new point, points_[index], against its neighbours on either side: a pair is looked at
// once, when its second result comes in, since nothing is then planned between them.
void TSweepPlan::Refine(std::size_t index)
{
    auto pending = [&](double low, double high) {
        auto between = [&](double f) { return f > low && f < high; };
        return std::any_of(queue_.begin(), queue_.end(), between)
               || std::any_of(running_.begin(), running_.end(), between);
    };
    auto consider = [&](const TSweepPoint& low, const TSweepPoint& high) {
        if (added_ >= MaxRefinementPoints || high.Frequency / low.Frequency < minimumRatio_)
            return;
        if (!Differ(low, high) || pending(low.Frequency, high.Frequency))
            return;
        // The geometric mean halves the log distance: 100 and 121 MHz give 110.
        queue_.push_back(std::sqrt(low.Frequency * high.Frequency));
        ++added_;
    };
    if (index > 0)
        consider(points_[index - 1], points_[index]);
    if (index + 1 < points_.size())
        consider(points_[index], points_[index + 1]);
}

bool TSweepPlan::Complete() const
{
    return queue_.empty() && running_.empty();
}

int TSweepPlan::Planned() const
{
    // Next, Add and Drop only move a frequency from one of these counts to another; the total
    // grows by one with each midpoint that Refine queues.
    return static_cast<int>(queue_.size() + running_.size() + points_.size()) + dropped_;
}

int TSweepPlan::Done() const
{
    return static_cast<int>(points_.size());
}

const std::vector<TSweepPoint>& TSweepPlan::Points() const
{
    return points_;
}

std::optional<TSweepSummary> Summarize(const std::vector<TSweepPoint>& points)
{
    if (points.empty())
        return std::nullopt;
    TSweepSummary summary{points[0].ForwardGain, points[0].ForwardGain, points[0].Swr, points[0].Frequency};
    for (const TSweepPoint& point : points) {
        summary.LowestGain = std::min(summary.LowestGain, point.ForwardGain);
        summary.HighestGain = std::max(summary.HighestGain, point.ForwardGain);
        // Equality also holds between two infinite ratios, so the lowest frequency wins a tie
        // whatever the order of the points.
        if (point.Swr > summary.WorstSwr
            || (point.Swr == summary.WorstSwr && point.Frequency < summary.WorstSwrFrequency)) {
            summary.WorstSwr = point.Swr;
            summary.WorstSwrFrequency = point.Frequency;
        }
    }
    return summary;
}
