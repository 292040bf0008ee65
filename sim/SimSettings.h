#pragma once
// What the simulation window asks before a sweep: the elements' diameter, whether it tapers by Tau,
// the band of the sweep, its number of points and the impedance the SWR is taken against; their
// defaults for a design, and the check that a sweep can be modelled with them. Qt-free; never
// throws but for want of memory.

#include "engine/DesignRecord.h"

#include <optional>
#include <string>

struct TSimSettings {
    double ElementDiameter;     // mm; with TaperByTau the longest element's, the others shrink by Tau
    bool TaperByTau;
    double LowFreq;             // MHz, the sweep's band
    double HighFreq;
    int FrequencyCount;         // points of the first, log-spaced pass
    double ReferenceImpedance;  // ohm, what the SWR is taken against
};

// The settings a window opens with for `design`: a quarter of the boom's diameter for the
// elements (rounded to a whole millimetre from 6 mm of boom up, else to 0.1 mm), no taper, the
// design's own band, 51 points, the design's feed-line impedance.
TSimSettings DefaultSimSettings(const TDesignResult& design);

// The edit boxes of the window in its focus order; a problem names the one at fault.
// Design: the design itself cannot be modelled (its boom halves touch: BoomSpacing <= BoomDiameter).
enum class TSimField { ElementDiameter, LowFreq, HighFreq, FrequencyCount, ReferenceImpedance, Design };

struct TSimProblem {
    TSimField Field;
    std::string Message;  // one Russian sentence, UTF-8
};

// Checks in the order of the fields; the first problem found, or nothing when a sweep can run.
// Finds a design whose boom halves touch, numbers that are not finite or not above zero, a band whose top is not above its bottom,
// fewer than 2 or more than 201 points, elements as thick as the smallest spacing between two
// neighbours, and a band the model cannot hold (segments shorter than two radii at its top).
std::optional<TSimProblem> CheckSimSettings(const TDesignResult& design, const TSimSettings& settings);
