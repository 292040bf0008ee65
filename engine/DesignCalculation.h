#pragma once
// Computes a complete twin-boom log-periodic design from a checked input (0 < LowFreq < HighFreq,
// FeederImpedance > 0, BoomDiameter > 0, 0.8 <= Tau < 1, and 0.06 <= Sigma < 0.22 unless
// SigmaAuto). Each step is evaluated in 80-bit extended precision and rounded to double where the
// procedure says so, whatever precision and rounding the caller left. With SigmaAuto the automatic
// Sigma is written back into `input`.
//
// Throws EOverflow (a step leaves the double range), EInvalidOp (the boom-end distance cannot be
// rounded) or ETooManyElements (more than MaxElements elements). On any throw `result` is left
// exactly as it was; on success every summary field and rows 1..ElementCount are replaced, and
// rows above ElementCount keep what an earlier design left there.

#include "engine/DesignRecord.h"

void CalculateDesign(TDesignInput& input, TDesignResult& result);
