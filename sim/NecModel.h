#pragma once
// A design as NEC-2 models it, in the form the NEC-2 user's guide gives for a log-periodic array
// fed by transmission lines: in free space, each element a straight wire across the boom at its
// distance from the boom end, with an odd number of segments; the twin boom a crossed line
// between the centre segments of neighbouring elements; the boom beyond the longest element a
// shorted stub; the source at the centre of the shortest element. Qt-free; pure functions.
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
    std::vector<TNecWire> Wires;  // elements from 1 (the shortest) to N, then the stub's far end
    std::vector<TNecLine> Lines;  // the N - 1 boom sections from element 1 on, then the stub
    int SourceTag;                // 1
    int SourceSegment;            // the centre segment of element 1
    bool ExtendedKernel;          // EK: some segment is shorter than eight radii
    int SegmentCount;             // segments in all, the stub's far end included
    double BoomImpedance;         // TwinLineImpedance(BoomSpacing, BoomDiameter), ohm
    double BoomImpedanceApprox;   // TwinLineImpedanceApprox of the same, ohm
};

// The segment rule: no segment longer than a twentieth of the wavelength at the top of the sweep,
// at least five per element, an odd number; never shorter than two radii (CheckSimSettings
// refuses settings that would need it).
int ElementSegments(double length, double radius, double topFrequency);

// The model of `design` for `settings`, which CheckSimSettings has passed.
TNecModel BuildNecModel(const TDesignResult& design, const TSimSettings& settings);

// Bytes one nec2c process needs for the model's matrix: about 16 x segments^2.
double ModelMatrixBytes(const TNecModel& model);

// The first pass's frequencies: `count` points, log-spaced from `low` to `high`, both included.
std::vector<double> LogSpacedFrequencies(double low, double high, int count);

// The card deck: comment cards (`comments`, each cut to fit NEC-2's card buffer, then CE), the
// wires, GE, EK when the model needs it, the lines and the source, then for each frequency an FR
// card and the two principal-plane patterns (power gain, 5 degree steps): the plane of the
// elements (theta 90, phi 0..355) and the plane across them (phi 0, theta 0..355); EN. Numbers
// are written with "." whatever the locale, to enough digits to give back the same doubles.
std::string WriteNecDeck(const TNecModel& model, std::span<const double> frequencies,
                         std::span<const std::string> comments);

// The comment lines that name a design in a saved deck (ASCII: NEC-2 programs read cards as
// bytes): band, Tau, Sigma, feed line, boom, elements, and the settings of the simulation.
std::vector<std::string> DesignComments(const TDesignResult& design, const TSimSettings& settings);
