#pragma once
// Helpers shared by the text tests.

#include <bit>
#include <cstdint>
#include <limits>

// Doubles compared bit for bit, so that -0.0 differs from 0.0.
inline std::uint64_t Bits(double x)
{
    return std::bit_cast<std::uint64_t>(x);
}

// A value no conversion produces, to show that a failed one left its output alone.
inline constexpr double Untouched = -0x1.dead0beefp+77;

inline constexpr double SmallestSubnormal = std::numeric_limits<double>::denorm_min();
