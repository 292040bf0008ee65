#pragma once
// A design as the texts the results window shows: numbers rounded to three decimals and written
// with at most 15 significant digits and "." as the separator. No Qt, no locale, nothing that
// depends on the floating-point modes the caller left. FormatNumber and everything built on it
// throw EInvalidOp for a value too large to round (about 9.22e15 and up).

#include "engine/DesignRecord.h"

#include <array>
#include <string>

// RoundToDecimals(x, 3), then the first 15 significant digits of its exact value, the 16th digit
// rounding half up, trailing zeros dropped: "140", "0.143", "-1.5", "2.5E15" (the E form from 10^15
// up). Zero of either sign is "0".
std::string FormatNumber(double x);

inline constexpr int SummaryLineCount = 11;

// Summary line `line`, from 0 ("Нижняя частота: 140 МГц") to 10 ("Длина бума: 1.737 м");
// std::out_of_range for any other index.
std::string BuildSummaryLine(const TDesignResult& result, int line);

inline constexpr int ElementColumnCount = 5;

// Number, length, half length, spacing to the previous element, distance from the boom end.
std::array<std::string, ElementColumnCount> BuildElementRow(const TElementRow& row);
