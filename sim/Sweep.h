#pragma once
// A sweep over a band: what each frequency gives (impedance, SWR, gains, the two patterns), the
// frequencies to run, refined where neighbours differ much, and the summary line's figures.
// Qt-free; never throws but for want of memory.

#include "sim/NecModel.h"
#include "sim/NecOutput.h"

#include <complex>
#include <cstddef>
#include <optional>
#include <vector>

inline constexpr int MaxRefinementPoints = 100;   // points added between the first pass's

struct TSweepPoint {
    double Frequency;                    // MHz
    std::complex<double> Impedance;      // ohm
    double Swr;                          // against the reference impedance; infinity for |G| >= 1
    double ForwardGain;                  // dBi, along the boom towards the shortest element
    double BackwardGain;                 // dBi, the other way
    double FrontToBack;                  // dB
    std::vector<double> ElementPlane;    // dBi at phi = 0, 5, ... 355 degrees, theta 90
    std::vector<double> CrossPlane;      // dBi at theta = 0, 5, ... 355 degrees, phi 0
};

// (1 + |G|) / (1 - |G|) with G = (Z - R) / (Z + R), R > 0; infinity where |G| >= 1 (a short, a
// negative resistance) and for an impedance that is not finite (an open end).
double StandingWaveRatio(std::complex<double> impedance, double reference);

// A point from one frequency of nec2c's output of a deck that WriteNecDeck wrote; nothing when
// the output lacks the two patterns of power gain, PatternSteps rows each at the angles the deck
// asks. A gain of -999.99 (nec2c's "no field") is kept as it is, a very low gain.
std::optional<TSweepPoint> MakeSweepPoint(const TNecFrequency& frequency, double reference);

// The frequencies of a sweep, handed out one at a time: first the log-spaced pass in rising
// order, then, as results come in, the geometric middle of two neighbours whose SWR differs by
// more than 0.5 or gain or front-to-back by more than 1 dB, down to a 32nd of the first pass's
// step and at most MaxRefinementPoints in all. Results may come in any order. Neighbours are two
// results with no frequency between them still to run; an infinite SWR beside a finite one counts
// as differing. The points added go after the rest of the first pass, in the order found; once
// MaxRefinementPoints are spent, which pairs got them depends on the order the results came in.
class TSweepPlan {
public:
    TSweepPlan(double low, double high, int count);

    // The next frequency to run, or nothing while every frequency handed out is still running or
    // the sweep is complete.
    std::optional<double> Next();
    // The result of a frequency that Next handed out: point.Frequency is exactly the value Next
    // gave, not the one nec2c printed (5 digits, coarser than the steps of a narrow dense sweep).
    // A point of no frequency still running (never handed out, already in, dropped) is ignored.
    void Add(const TSweepPoint& point);
    // A frequency handed out, exactly as Next gave it, that gave no result (the run failed or was
    // stopped); nothing is added between its neighbours for it. Any other frequency is ignored.
    void Drop(double frequency);

    // Every frequency handed out has its result or was dropped, and none is left to hand out.
    bool Complete() const;
    int Planned() const;           // frequencies handed out or still to hand out
    int Done() const;              // results in
    const std::vector<TSweepPoint>& Points() const;  // the results, in rising frequency

private:
    void Refine(std::size_t index);

    std::vector<double> queue_;      // still to hand out, next first
    std::vector<double> running_;    // handed out, no result yet
    std::vector<TSweepPoint> points_;
    double minimumRatio_;            // neighbours closer than this are not split
    int added_ = 0;
    int dropped_ = 0;
};

struct TSweepSummary {
    double LowestGain;    // dBi
    double HighestGain;
    double WorstSwr;
    double WorstSwrFrequency;  // MHz
};

// The lowest and highest forward gain and the worst SWR (an infinite one the worst), at the
// lowest of its frequencies if several share it. Nothing for an empty sweep.
std::optional<TSweepSummary> Summarize(const std::vector<TSweepPoint>& points);
