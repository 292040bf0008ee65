#pragma once
// Rounds a double to n decimal places the way the whole program does: the quotient x / 10^-n is
// formed in 80-bit extended precision and rounded to the nearest 64-bit integer, ties to even,
// whatever precision and rounding the caller left, so that 0.805 gives 0.81 and 0.875 gives 0.87
// (n = 2). Throws EInvalidOp when that quotient is 2^63 - 0.5 or more in magnitude, or not a
// number. n must lie in 0..20 (std::out_of_range).

#include <cstdint>

// The double nearest to 10^-n, the factor of the rounding (slightly above 0.01 for n = 2).
double DecimalFactor(int n);

// The whole number of 10^-n steps that the rounding produces: 81 for 0.805 with n = 2.
std::int64_t RoundToDecimalSteps(double x, int n);

// That number of steps times the factor, the product in extended precision rounded once to double.
double RoundToDecimals(double x, int n);
