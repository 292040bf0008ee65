/*
 * Pins down the text that ResultsAsText builds from summary lines, captions and rows. Lines are
 * joined by line feeds and cells by tabs, an empty line parts the summary from the captions, and
 * no line feed follows the last line. Each entry of the table runs as a test of its own.
 */
#include "text/ResultsText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

struct TextCase {
    std::string_view name;
    std::vector<std::string> summary;
    std::vector<std::string> captions;
    std::vector<std::vector<std::string>> rows;
    std::string_view text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

const TextCase TextCases[] = {
    {"NoRowsEndsWithTheCaptions", {"a: 1", "b: 2"}, {"A", "B"}, {}, "a: 1\nb: 2\n\nA\tB"},
    {"RowsFollowTheCaptionsOneLineEach",
     {"s"},
     {"A", "B", "C"},
     {{"1", "0.5", "0"}, {"2", "1.25", "7"}},
     "s\n\nA\tB\tC\n1\t0.5\t0\n2\t1.25\t7"},
    // An in-place edit can leave the number empty: each empty cell keeps its tab.
    {"EmptyCellKeepsItsTab", {"s"}, {"A", "B"}, {{"", "x"}, {"y", ""}}, "s\n\nA\tB\n\tx\ny\t"},
    {"NoSummaryStillHasTheEmptyLine", {}, {"A"}, {{"1"}}, "\nA\n1"},
    {"TextsAreTakenAsTheyAre",
     {"Нижняя частота: 140 МГц"},
     {"Номер", "Длина"},
     {{"1 2", " x "}},
     "Нижняя частота: 140 МГц\n\nНомер\tДлина\n1 2\t x "},
};

class ResultsAsTextCases : public testing::TestWithParam<TextCase> {};

TEST_P(ResultsAsTextCases, Text)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(ResultsAsText(c.summary, c.captions, c.rows), c.text);
}

// Google Test builds the test's name from this text, so an entry needs a unique name of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(ResultsAsText, ResultsAsTextCases, testing::ValuesIn(TextCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
