/*
 * Formats sweep points, their summary and the cost estimate as Russian text for the window.
 * Numbers go through FixedNumber, which gives an empty text for a value that is not finite; table
 * cells keep that empty text, while the one-line texts put the infinity sign in place of such an
 * SWR.
 */
#include "sim/SweepText.h"

#include <charconv>
#include <cmath>
#include <complex>

const std::array<std::string, SweepColumnCount>& SweepCaptions()
{
    static const std::array<std::string, SweepColumnCount> captions{
        "Частота, МГц", "R, Ом", "X, Ом", "КСВ", "Усиление, dBi", "Вперед/назад, дБ"};
    return captions;
}

std::string FixedNumber(double x, int decimals)
{
    if (!std::isfinite(x))
        return {};
    // The largest double has 309 digits before the point, so with sign and point there is room for
    // 89 decimals; the calls here ask for 3 at most.
    char buffer[400];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals);
    std::string text(buffer, r.ptr);
    // A small negative value rounds to a zero that keeps its sign; a table shows no "-0.00".
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::array<std::string, SweepColumnCount> SweepRow(const TSweepPoint& point)
{
    return {FixedNumber(point.Frequency, 3),   FixedNumber(point.Impedance.real(), 2),
            FixedNumber(point.Impedance.imag(), 2), FixedNumber(point.Swr, 2),
            FixedNumber(point.ForwardGain, 2), FixedNumber(point.FrontToBack, 2)};
}

std::string SweepPointLine(const TSweepPoint& point)
{
    const double reactance = point.Impedance.imag();
    // The sign is written apart from the magnitude. A reactance of -0.004 rounds to "0.00" and so
    // reads "+ j0.00", not "- j0.00".
    const std::string sign = std::signbit(reactance) && FixedNumber(reactance, 2) != "0.00" ? " - j" : " + j";
    const std::string swr = std::isfinite(point.Swr) ? FixedNumber(point.Swr, 2) : "∞";
    return FixedNumber(point.Frequency, 3) + " МГц: Z = " + FixedNumber(point.Impedance.real(), 2) + sign +
           FixedNumber(std::fabs(reactance), 2) + " Ом, КСВ " + swr + ", усиление " +
           FixedNumber(point.ForwardGain, 2) + " dBi, вперед/назад " + FixedNumber(point.FrontToBack, 2) + " дБ";
}

std::string SweepSummaryLine(const std::vector<TSweepPoint>& points)
{
    const std::optional<TSweepSummary> summary = Summarize(points);
    if (!summary)
        return {};
    const std::string swr = std::isfinite(summary->WorstSwr) ? FixedNumber(summary->WorstSwr, 2) : "∞";
    return "Усиление от " + FixedNumber(summary->LowestGain, 2) + " до " + FixedNumber(summary->HighestGain, 2) +
           " dBi; наибольший КСВ " + swr + " на " + FixedNumber(summary->WorstSwrFrequency, 3) + " МГц";
}

std::string SweepCostLine(int segments, double seconds)
{
    std::string time;
    // The negated test also sends a NaN here. From 0.5 s, lround gives at least 1 second; 100 s is
    // the first value in minutes and reads as 2.
    if (!(seconds >= 0.5))
        time = "меньше секунды";
    else if (seconds < 100)
        time = "около " + std::to_string(std::lround(seconds)) + " с";
    else
        time = "около " + std::to_string(std::lround(seconds / 60)) + " мин";
    return "Сегментов: " + std::to_string(segments) + ", время расчета " + time;
}

std::string BoomLineText(double impedance, double procedureImpedance)
{
    return "Бум как линия: " + FixedNumber(impedance, 1) + " Ом (по формуле расчета " +
           FixedNumber(procedureImpedance, 1) + " Ом)";
}
