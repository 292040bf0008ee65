#include "engine/Rounding.h"

#include "engine/FpuControl.h"
#include "engine/MathErrors.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the design needs the 80-bit extended format for long double");

namespace {

// Literals, so that each is the correctly rounded double nearest to its power of ten.
constexpr std::array<double, 21> Factors = {
    1e0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,  1e-8,  1e-9, 1e-10,
    1e-11, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-17, 1e-18, 1e-19, 1e-20};

// 2^63 - 0.5 is exact in the 64-bit significand; from there on the nearest integer is 2^63 or
// beyond, outside a signed 64-bit integer.
constexpr long double QuotientLimit = 0x1p63L - 0.5L;

}  // namespace

double DecimalFactor(int n)
{
    if (n < 0 || n >= static_cast<int>(Factors.size()))
        throw std::out_of_range("RoundToDecimals: decimals out of range");
    return Factors[static_cast<std::size_t>(n)];
}

namespace {

// The rounding itself, under the words its callers have set.
std::int64_t Steps(double x, int n)
{
    const long double quotient = static_cast<long double>(x) / static_cast<long double>(DecimalFactor(n));
    // A NaN fails both comparisons and so lands here as well.
    if (!(std::fabs(quotient) < QuotientLimit))
        throw EInvalidOp();
    // The integer store rounds in the current mode, which the guard has set to nearest with ties
    // to even.
    return static_cast<std::int64_t>(std::llrint(quotient));
}

}  // namespace

std::int64_t RoundToDecimalSteps(double x, int n)
{
    const TFpuControl fpu;
    return Steps(x, n);
}

double RoundToDecimals(double x, int n)
{
    const TFpuControl fpu;
    const std::int64_t steps = Steps(x, n);
    const long double product = static_cast<long double>(steps) * static_cast<long double>(DecimalFactor(n));
    return static_cast<double>(product);
}
