#pragma once
// A design as NEC-2 models it, in the form the NEC-2 user's guide gives for a log-periodic array
// fed by transmission lines: in free space, each element a straight wire across the boom at its
// distance from the boom end, with an odd number of segments; the twin boom a crossed line
// between the centre segments of neighbouring elements; the boom beyond the longest element a
// shorted stub; the source at the centre of the shortest element. Qt-free; pure functions that
// never throw but for want of memory.
//
// Axes: the boom runs along x, from the boom end (x = 0) towards the shortest element; the
// elements lie along y, centred on the boom, in the plane z = 0. Forward is +x (theta 90, phi 0).

#include "engine/DesignRecord.h"
#include "sim/SimSettings.h"

#include <span>
#include <string>
#include <vector>

inline constexpr double SpeedOfLight = 299.792458;  // metres per microsecond: lambda = c / f(MHz)

// Characteristic impedance of two parallel round tubes of diameter d at centre distance s
// (s > d): 120 acosh(s / d) ohm. The design procedure's 276 log10(2s / d) is its wide-spacing
// approximation (TwinLineImpedanceApprox).
double TwinLineImpedance(double spacing, double diameter);
double TwinLineImpedanceApprox(double spacing, double diameter);

// The stub's far end: a one-segment wire as long as a segment of element 1 and as thick, parallel
// to the elements, on the boom's axis this many times the longest element's length behind the
// boom end. The line's short leaves it no voltage, so it carries next to no current; and that far
// from the array (some 50 wavelengths at the design's lowest frequency) it neither couples nor
// shows in a pattern.
inline constexpr double StubEndDistanceFactor = 100;
// The stub's short: a real shunt admittance at the line's end two, S (nec2c gives the same result
// from 1e2 to 1e20).
inline constexpr double StubShortAdmittance = 1e10;

struct TNecWire {
    int Tag;             // elements 1..N carry their number; the stub's far end N + 1
    int Segments;        // odd for an element
    double X;            // m, along the boom
    double HalfLength;   // m; the wire runs from y = -HalfLength to +HalfLength
    double Radius;       // m
};

struct TNecLine {
    int Tag1;
    int Segment1;
    int Tag2;
    int Segment2;
    double Impedance;     // ohm; negative for a crossed (phase-reversed) line
    double Length;        // m
    double Admittance2;   // S, real shunt admittance at end two (a short for the stub), else 0
};

struct TNecModel {
    // Elements from 1 (the shortest) to N, then the stub's far end; a design whose longest element
    // stands at the boom end itself (DistanceFromBoomEnd 0) has no stub and no far end.
    std::vector<TNecWire> Wires;
    // The N - 1 boom sections from element 1 on, crossed (negative Z0); then the stub, not crossed
    // (the boom halves run straight on behind the longest element; shorted, its sign would not
    // change it anyway).
    std::vector<TNecLine> Lines;
    int SourceTag;                // 1
    int SourceSegment;            // the centre segment of element 1
    bool ExtendedKernel;          // EK: some segment is shorter than eight radii
    int SegmentCount;             // segments in all, the stub's far end included
    double BoomImpedance;         // TwinLineImpedance(BoomSpacing, BoomDiameter), ohm
    double BoomImpedanceApprox;   // TwinLineImpedanceApprox of the same, ohm
};

inline constexpr double SegmentsPerWavelength = 20;  // at the top of the sweep, at least
inline constexpr int MinimumElementSegments = 5;
inline constexpr double ExtendedKernelRadii = 8;     // segments shorter than this many radii want EK
inline constexpr double MinimumSegmentRadii = 2;     // the thin-wire model fails below this

// The segment rule for an element of `length` m and `radius` m: no segment longer than a
// twentieth of the wavelength at `topFrequency` MHz, at least five, an odd number. 0 when those
// segments would be shorter than two radii: the model cannot hold that element at that frequency
// (CheckSimSettings refuses such settings).
int ElementSegments(double length, double radius, double topFrequency);

// The elements' diameters in mm, element 1 (the shortest) first: ElementDiameter for all, or with
// TaperByTau ElementDiameter for the longest and each shorter one Tau times the next longer's.
std::vector<double> ElementDiameters(const TDesignResult& design, const TSimSettings& settings);

// The model of `design` for `settings`, which CheckSimSettings has passed. `segmentFactor`
// multiplies each element's segment count of the rule before it is rounded to an odd number
// (the nearest, an even product going up): 1.5 gives the model with half as many segments again
// against which the rule's convergence is checked. Segments refined so may be shorter than two
// radii; the EK switch follows the segments as built.
TNecModel BuildNecModel(const TDesignResult& design, const TSimSettings& settings, double segmentFactor = 1.0);

// Bytes one nec2c process needs for the model's matrix: 16 x segments^2 (complex doubles).
double ModelMatrixBytes(const TNecModel& model);

// The first pass's frequencies: `count` points, log-spaced from `low` to `high`, both exact; one
// point is `low`, none is nothing.
std::vector<double> LogSpacedFrequencies(double low, double high, int count);

// Each pattern the deck asks for is a cut of this many directions, this many degrees apart, from
// 0 to 355 degrees.
inline constexpr int PatternSteps = 72;
inline constexpr double PatternStepDegrees = 5;

// The card deck, one card a line ending in "\n", fields apart by one space as nec2c reads them:
// comment cards (`comments` as CM cards, each cut to 78 characters in all and any byte outside
// printable ASCII made "?", then a CE card of its own), the wires (GW), GE, EK when the model
// needs it, the lines (TL) and the source (EX 0, 1 V), then for each frequency an FR card and the
// two principal-plane patterns (power gain, 5 degree steps): the plane of the elements (theta 90,
// phi 0..355) and the plane across them (phi 0, theta 0..355; nec2c takes theta past 180 as the
// far side, phi 180); EN. Numbers are written with "." whatever the locale, in the shortest form
// that gives back the same double.
std::string WriteNecDeck(const TNecModel& model, std::span<const double> frequencies,
                         std::span<const std::string> comments);

// The comment lines that name a design in a saved deck (ASCII: NEC-2 programs read cards as
// bytes): band, Tau, Sigma, feed line, boom, elements, and the settings of the simulation.
std::vector<std::string> DesignComments(const TDesignResult& design, const TSimSettings& settings);
