#pragma once
// What the simulation window asks before a sweep: the elements' diameter, whether it tapers by Tau,
// the band of the sweep, its number of points and the impedance the SWR is taken against; their
// defaults for a design, and the check that a sweep can be modelled with them. Qt-free; never
// throws but for want of memory.

#include "engine/DesignRecord.h"

#include <optional>
#include <string>

inline constexpr int MaxFrequencyCount = 201;  // points of the first pass, at most

struct TSimSettings {
    double ElementDiameter;     // mm; with TaperByTau the longest element's, the others shrink by Tau
    bool TaperByTau;
    double LowFreq;             // MHz, the sweep's band
    double HighFreq;
    int FrequencyCount;         // points of the first, log-spaced pass
    double ReferenceImpedance;  // ohm, what the SWR is taken against
};

// The settings a window opens with for `design`: a quarter of the boom's diameter for the
// elements (rounded half up to a whole millimetre from 6 mm of boom up, else to 0.1 mm, and left
// unrounded below 0.2 mm of boom), no taper, the design's own band, 51 points, the design's
// feed-line impedance.
TSimSettings DefaultSimSettings(const TDesignResult& design);

// The edit boxes of the window in its focus order; a problem names the one at fault.
// Design: the design itself cannot be modelled (its boom halves touch: BoomSpacing <= BoomDiameter).
enum class TSimField { ElementDiameter, LowFreq, HighFreq, FrequencyCount, ReferenceImpedance, Design };

struct TSimProblem {
    TSimField Field;
    std::string Message;  // one Russian sentence, UTF-8
};

// The first problem found, or nothing when a sweep can run. The design first (its boom halves
// touch), then the fields in their order: numbers that are not finite or not above zero, elements
// so thick that two neighbours touch (half their diameters together reach their spacing), a band
// whose top is not above its bottom, fewer than 2 or more than MaxFrequencyCount points; last a
// band the model cannot hold (an element's segments shorter than two radii at the top: the field
// HighFreq, or ElementDiameter when even five segments are that short). Numbers in the messages
// are written with ".", whatever the locale.
std::optional<TSimProblem> CheckSimSettings(const TDesignResult& design, const TSimSettings& settings);

// A number as the simulation's messages and comment cards show it: "." as the separator whatever
// the locale, rounded to three decimals as the results window rounds (RoundToDecimals: 0.1875
// gives 0.187), no trailing zeros ("25", "0.5", "34.269"); from 1e15 up, and a NaN or an
// infinity, in the shortest form that gives back the same double.
std::string SimNumberText(double x);
