#pragma once
// Sweeps made up for the tests of the simulation window and its plots, so that they need no
// engine: smooth curves with a narrow SWR spike and a front-to-back dip, as real sweeps show, and
// two patterns with a forward lobe.

#include "sim/Sweep.h"

#include <cmath>
#include <numbers>
#include <vector>

// The patterns of a lobe of `gain` dBi forward, `frontToBack` dB weaker backward.
inline void FillPatterns(TSweepPoint& point, double gain, double frontToBack)
{
    point.ElementPlane.clear();
    point.CrossPlane.clear();
    for (int step = 0; step < PatternSteps; ++step) {
        const double angle = step * 5 * std::numbers::pi / 180;
        // phi from forward in the element plane; theta 90 is forward across it.
        const double forward = (1 + std::cos(angle)) / 2;
        const double across = (1 + std::sin(angle)) / 2;
        const double back = std::pow(10.0, -frontToBack / 20);
        point.ElementPlane.push_back(gain + 20 * std::log10(std::max(forward * forward, back * back) + 1e-3));
        point.CrossPlane.push_back(gain + 20 * std::log10(std::max(across, back) + 1e-3) - 1);
    }
}

inline TSweepPoint MadeUpPoint(double frequency, double swr, double gain, double frontToBack)
{
    TSweepPoint point{frequency, {50 * swr, 10.0}, swr, gain, gain - frontToBack, frontToBack, {}, {}};
    FillPatterns(point, gain, frontToBack);
    return point;
}

// `count` log-spaced points over the band: SWR about 1.3 with a spike of 11.5 at the fourth point,
// gain from 6 to 8 dBi, front-to-back about 20 dB with a dip to 4 dB at the tenth point.
inline std::vector<TSweepPoint> MadeUpSweep(double low = 140, double high = 1300, int count = 21)
{
    std::vector<TSweepPoint> points;
    for (int i = 0; i < count; ++i) {
        const double frequency = low * std::pow(high / low, static_cast<double>(i) / (count - 1));
        const double swr = i == 3 ? 11.5 : 1.3 + 0.2 * std::sin(i * 0.7);
        const double gain = 6 + 2.0 * i / (count - 1);
        const double frontToBack = i == 9 ? 4 : 20 + 2 * std::cos(i * 0.5);
        points.push_back(MadeUpPoint(frequency, swr, gain, frontToBack));
    }
    return points;
}
