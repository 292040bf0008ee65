#pragma once
// Reading the six input texts: the number grammar, the checks in their fixed order and the exact
// messages of the warning box. UTF-8 throughout; a line break inside a message is "\r\n". No Qt,
// and nothing here reads the process's locale.

#include "engine/DesignRecord.h"

#include <cstdint>
#include <string>
#include <string_view>

// Parses a decimal number: blanks (code 32), an optional sign, digits with an optional point,
// an optional exponent, blanks. Never throws; the result is the nearest double, a value too small
// becomes 0 or a subnormal, one that would round to infinity fails, and on failure `value` is
// left unchanged.
bool ParseNumber(std::string_view text, double& value);

// The six edit boxes' texts exactly as typed.
struct TInputTexts {
    std::string Low, High, Ohm, Diam, Tau, Sigma;
};

struct TInputVerdict {
    bool Accepted;
    std::string Message;  // the refusal, or on acceptance empty or the frequency-range warning
};

// Converts and checks the texts into `input`, storing each field as soon as it is read, and stops
// at the first failure.
TInputVerdict CheckInputs(const TInputTexts& texts, TDesignInput& input);

// The warning for a design that needs more than MaxElements elements.
std::string TooManyElementsMessage(std::int64_t count);
