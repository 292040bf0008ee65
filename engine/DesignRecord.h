#pragma once
// The records that carry one design through the program: the six checked inputs, the computed
// design and one row of its element table. Plain data with no behaviour; lengths in metres, the
// boom dimensions in millimetres, frequencies in MHz, impedances in ohms.

#include <array>
#include <cstdint>

inline constexpr int MaxElements = 200;

struct TDesignInput {
    double LowFreq;
    double HighFreq;
    double FeederImpedance;
    double BoomDiameter;
    double Tau;
    double Sigma;     // used only when SigmaAuto is false; CalculateDesign writes the automatic one
    bool SigmaAuto;   // the Sigma box was left empty
};

struct TElementRow {
    std::int32_t Number;
    double Length;
    double HalfLength;
    double SpacingToPrevious;    // to the next longer element; 0 for the longest
    double DistanceFromBoomEnd;  // from the boom end beyond the longest element
};

struct TDesignResult {
    double LowFreq;
    double HighFreq;
    double Tau;
    double Sigma;
    double FeederImpedance;
    double BoomDiameter;
    double BoomSpacing;          // centre distance between the boom halves, mm
    double Gain;                 // dBi
    std::int32_t ElementCount;
    double TotalElementLength;
    double BoomLength;
    std::array<TElementRow, MaxElements> Elements;  // element i is Elements[i - 1]
};

// The program's one input record and one result record, in static storage: every number 0 and
// SigmaAuto false until the first press of «Расчет». Only the user-interface thread touches them.
extern TDesignInput DesignInput;
extern TDesignResult DesignResult;
