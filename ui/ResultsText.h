#pragma once
// A design as the texts the results window shows: numbers rounded to three decimals and written
// with at most 15 significant digits and "." as the separator. No Qt, no locale. FormatNumber and
// everything built on it throw EInvalidOp for a value too large to round (about 9.22e15 and up).

#include "engine/DesignRecord.h"

#include <array>
#include <string>

std::string FormatNumber(double x);

// The eleven summary lines, top to bottom.
std::array<std::string, 11> BuildSummaryTexts(const TDesignResult& result);

// Number, length, half length, spacing to the previous element, distance from the boom end.
std::array<std::string, 5> BuildElementRow(const TElementRow& row);
