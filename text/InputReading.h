#pragma once
// Reading the six input texts: the number grammar, the checks in their fixed order and the exact
// messages of the warning box. UTF-8 throughout; a line break inside a message is "\r\n". No Qt,
// and nothing here reads the process's locale or depends on the floating-point modes it finds.

#include "engine/DesignRecord.h"

#include <cstdint>
#include <string>
#include <string_view>

// Parses a decimal number: blanks (code 32 only), an optional sign, a mantissa of digits with an
// optional point («.» alone is 0), an optional exponent ("e" or "E", a sign, digits taken while
// their magnitude is below 500; a mark without digits is exponent 0), blanks, the end. Never
// throws and never allocates; the result is the nearest double, ties to even, however many digits
// were typed. A value too small becomes 0 or a subnormal (keeping its sign), one that would round
// to infinity fails, and on failure `value` is left unchanged.
bool ParseNumber(std::string_view text, double& value);

// The six edit boxes' texts exactly as typed.
struct TInputTexts {
    std::string Low, High, Ohm, Diam, Tau, Sigma;
};

struct TInputVerdict {
    bool Accepted;
    std::string Message;  // the refusal, or on acceptance empty or the frequency-range warning
};

// The warning for a box whose text is not a number: `before` ("Некорректный ввод значения Tau ("),
// the box's text as it stands, then the line that names the separator.
std::string ConversionMessage(std::string_view before, std::string_view boxText);

// Converts and checks the texts into `input`: clears SigmaAuto, converts the boxes in window order
// storing each field as soon as it is read (an empty Sigma box sets SigmaAuto instead), then runs
// the value checks (band, lower frequency, diameter, impedance, Tau, Sigma). Stops at the first
// failure with Accepted false and the warning box's text, which quotes the box texts unchanged.
// On acceptance Message is empty or the frequency-range warning, to be shown before going on.
TInputVerdict CheckInputs(const TInputTexts& texts, TDesignInput& input);

// The warning for a design that needs more than MaxElements elements, `count` as a plain integer.
std::string TooManyElementsMessage(std::int64_t count);

// The warning for a completed design whose boom halves would intersect: their centres stand no
// farther apart than one half is thick (BoomSpacing <= BoomDiameter, both in mm). Empty when the
// halves stand apart. Shown before the results, which open all the same.
std::string BoomSpacingWarning(const TDesignResult& result);
