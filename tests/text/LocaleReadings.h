#pragma once
// What the locale tests read and write: the texts, numbers and summary lines whose decimal
// separator must stay "." whatever the process's or the user's locale says.

#include "ui/InputReading.h"
#include "ui/ResultsText.h"

#include <array>
#include <string>
#include <vector>

namespace locale_readings {

const std::vector<std::string> Texts = {
    "140.000", "1300.000", "0.8", ".5", "  -12.75e-1 ", "6E-2", "1e-400", "1,5", "140,000", "1 300", "5e", ".",
};

const std::vector<double> Values = {140, 1300, 0.1434, 14.25, -1.5, 12.0005, 34.26911, 2.5e15, 0.0004};

struct TReadings {
    std::vector<bool> Ok;
    std::vector<double> Parsed;
    std::vector<std::string> Formatted;
    std::string Message;
    std::array<std::string, 11> Summary;
};

inline TReadings ReadEverything()
{
    TReadings r;
    for (const std::string& text : Texts) {
        double value = 0;
        r.Ok.push_back(ParseNumber(text, value));
        r.Parsed.push_back(value);
    }
    for (double x : Values)
        r.Formatted.push_back(FormatNumber(x));
    TDesignInput input{};
    r.Message = CheckInputs({"140", "140.5", "50", "25", "0.8", ""}, input).Message;
    TDesignResult result{};
    result.LowFreq = 140.5;
    result.Sigma = 0.1434;
    result.Gain = 8.3;
    result.ElementCount = 15;
    r.Summary = BuildSummaryTexts(result);
    return r;
}

}  // namespace locale_readings
