#pragma once
// What the locale tests read and write: the texts, numbers and summary lines whose decimal
// separator must stay "." whatever the process's or the user's locale says.

#include "tests/support/DesignFixtures.h"
#include "text/InputReading.h"
#include "text/ResultsText.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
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

// The locale is really in force: the C library now reads and writes commas.
inline void ExpectTheCLibraryToUseTheComma()
{
    EXPECT_EQ(std::strtod("0.5", nullptr), 0.0);
    EXPECT_EQ(std::strtod("0,5", nullptr), 0.5);
    char printed[16];
    std::snprintf(printed, sizeof printed, "%g", 0.5);
    EXPECT_STREQ(printed, "0,5");
}

// What was read and written under a comma locale is what the "C" locale gives, and that is the
// point-separated reading, not merely equal to it.
inline void ExpectTheSameAsWithThePoint(const TReadings& comma, const TReadings& classic)
{
    EXPECT_EQ(comma.Ok, classic.Ok);
    EXPECT_EQ(comma.Parsed, classic.Parsed);
    EXPECT_EQ(comma.Formatted, classic.Formatted);
    EXPECT_EQ(comma.Message, classic.Message);
    EXPECT_EQ(comma.Summary, classic.Summary);

    // And the results are the point-separated ones, not merely equal to each other.
    EXPECT_EQ(comma.Ok, (std::vector<bool>{true, true, true, true, true, true, true, false, false, false, true, true}));
    EXPECT_EQ(comma.Parsed[4], -1.275);
    EXPECT_EQ(comma.Formatted, (std::vector<std::string>{"140", "1300", "0.143", "14.25", "-1.5", "12.001",
                                                         "34.269", "2.5E15", "0"}));
    EXPECT_EQ(comma.Summary[0], "Нижняя частота: 140.5 МГц");
    EXPECT_EQ(comma.Summary[3], "Значение Sigma: 0.143");
    EXPECT_EQ(comma.Summary[7], "Примерное усиление антенны: 8.3 dBi");
    EXPECT_EQ(comma.Message, "");
}

}  // namespace locale_readings
