#pragma once
// The rows the harnesses print for bench/run's table, one line a figure, tab-separated: name,
// value with unit, reference, its value with unit, ratio, goal, goal met, aim, aim reached. A
// figure without a goal of its own shows where the time of one that has a goal goes.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// Empty for none; an aim, unlike a goal, may be missed without a fault.
struct TJudged {
    std::string Goal;
    bool Met = true;
    std::string Aim;
    bool Reached = true;
};

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The smallest value that at least `share` of the values do not exceed (nearest rank).
inline double Percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double rank = std::ceil(share * static_cast<double>(values.size()));
    const auto index = static_cast<std::size_t>(std::max(1.0, rank)) - 1;
    return values[std::min(index, values.size() - 1)];
}

// Three significant digits or more, never an exponent: 0.123, 12.3, 1234.
inline std::string Figure(double x)
{
    char text[32];
    std::snprintf(text, sizeof text, x >= 100 ? "%.0f" : x >= 10 ? "%.1f" : x >= 1 ? "%.2f" : "%.3f", x);
    return text;
}

// A goal's number, to three significant digits without trailing zeros: 1.4, 0.156, 500.
inline std::string GoalNumber(double x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", x);
    return text;
}

// "<= 1.4x", "<= 0.156x".
inline std::string AtMostTimes(double ratio)
{
    return "<= " + GoalNumber(ratio) + "x";
}

// A row whose ratio is not value / reference (the median of paired ratios, say); without a
// reference the reference's cells and the ratio stay empty.
inline void RowWithRatio(const std::string& name, const std::string& value, const std::string& reference,
                         const std::string& referenceValue, const std::string& ratio, const TJudged& judged = {})
{
    const char* met = judged.Goal.empty() ? "" : judged.Met ? "yes" : "NO";
    const char* reached = judged.Aim.empty() ? "" : judged.Reached ? "yes" : "not yet";
    std::printf("%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", name.c_str(), value.c_str(), reference.c_str(),
                referenceValue.c_str(), ratio.c_str(), judged.Goal.c_str(), met, judged.Aim.c_str(), reached);
    std::fflush(stdout);
}

inline std::string Times(double ratio)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", ratio);
    return text;
}

inline void Row(const std::string& name, double value, const std::string& unit, const std::string& reference,
                double referenceValue, const TJudged& judged = {})
{
    RowWithRatio(name, Figure(value) + " " + unit, reference, Figure(referenceValue) + " " + unit,
                 Times(value / referenceValue), judged);
}

}  // namespace bench
