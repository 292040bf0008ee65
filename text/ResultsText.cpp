#include "text/ResultsText.h"

#include "engine/FpuControl.h"
#include "engine/Rounding.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace {

// The exact decimal expansion of any double has at most 767 significant digits; asking for that
// many after the first digit writes every double exactly, with room for "-", ".", "e-324".
constexpr int ExactPrecision = 767;

constexpr std::size_t ShownDigits = 15;

template <typename Integer>
std::string IntegerText(Integer n)
{
    char digits[24];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

}  // namespace

std::string FormatNumber(double x)
{
    const TFpuControl fpu;
    const double r = RoundToDecimals(x, 3);
    if (r == 0)
        return "0";  // -0.0 and a negative value that rounded to zero show no sign

    // The expansion has to be exact: rounding it to 15 digits looks at the 16th digit alone, half
    // up, which no correctly rounding conversion reproduces (100000000000000.5 gives ...001).
    char exact[ExactPrecision + 16];
    const std::to_chars_result written =
        std::to_chars(exact, exact + sizeof exact, std::fabs(r), std::chars_format::scientific, ExactPrecision);
    const std::string_view expansion(exact, static_cast<std::size_t>(written.ptr - exact));
    const std::size_t mark = expansion.find('e');
    int exponent = 0;
    std::from_chars(expansion.data() + mark + 1 + (expansion[mark + 1] == '+' ? 1 : 0),
                    expansion.data() + expansion.size(), exponent);

    // The first 16 significant digits: the one before the point and 15 after it.
    char digits[ShownDigits + 1];
    digits[0] = expansion[0];
    for (std::size_t k = 1; k <= ShownDigits; ++k)
        digits[k] = expansion[k + 1];

    std::size_t count = ShownDigits;
    if (digits[ShownDigits] >= '5') {
        std::size_t k = ShownDigits;
        while (k > 0 && digits[k - 1] == '9') {
            digits[k - 1] = '0';
            --k;
        }
        if (k == 0) {
            // 999999999999999|5 becomes 1 followed by zeros, one decade up.
            digits[0] = '1';
            ++exponent;
        } else {
            ++digits[k - 1];
        }
    }
    while (count > 1 && digits[count - 1] == '0')
        --count;

    // E counts the digits before the point: 3 for 144.5, 0 for 0.8, -1 for 0.06.
    const int E = exponent + 1;
    std::string text;
    if (r < 0)
        text.push_back('-');
    if (E >= 1 && E <= 15) {
        const std::size_t whole = static_cast<std::size_t>(E);
        for (std::size_t k = 0; k < whole; ++k)
            text.push_back(k < count ? digits[k] : '0');
        if (count > whole) {
            text.push_back('.');
            text.append(digits + whole, count - whole);
        }
    } else if (E <= 0 && E >= -3) {
        text.append("0.");
        text.append(static_cast<std::size_t>(-E), '0');
        text.append(digits, count);
    } else {
        // From 10^15 up; below 0.0001 the same form would serve, but the rounding leaves no such
        // value.
        text.push_back(digits[0]);
        if (count > 1) {
            text.push_back('.');
            text.append(digits + 1, count - 1);
        }
        text.push_back('E');
        text.append(IntegerText(E - 1));
    }
    return text;
}

namespace {

struct TSummaryLine {
    const char* before;
    double TDesignResult::*value;  // none for the element count, which is not rounded
    const char* after;
};

constexpr std::array<TSummaryLine, SummaryLineCount> SummaryLines{{
    {"Нижняя частота: ", &TDesignResult::LowFreq, " МГц"},
    {"Верхняя частота: ", &TDesignResult::HighFreq, " МГц"},
    {"Значение Tau: ", &TDesignResult::Tau, ""},
    {"Значение Sigma: ", &TDesignResult::Sigma, ""},
    {"Волновое сопротивление линии: ", &TDesignResult::FeederImpedance, " Ом"},
    {"Диаметр бума: ", &TDesignResult::BoomDiameter, " мм"},
    {"Расстояние между половинами бума: ", &TDesignResult::BoomSpacing, " мм"},
    {"Примерное усиление антенны: ", &TDesignResult::Gain, " dBi"},
    {"Количество элементов: ", nullptr, ""},
    {"Количество материала на элементы: ", &TDesignResult::TotalElementLength, " м"},
    {"Длина бума: ", &TDesignResult::BoomLength, " м"},
}};

}  // namespace

std::string BuildSummaryLine(const TDesignResult& result, int line)
{
    const TFpuControl fpu;
    if (line < 0 || line >= SummaryLineCount)
        throw std::out_of_range("BuildSummaryLine: no such line");
    const TSummaryLine& l = SummaryLines[static_cast<std::size_t>(line)];
    const std::string value = l.value ? FormatNumber(result.*l.value) : IntegerText(result.ElementCount);
    return l.before + value + l.after;
}

std::array<std::string, ElementColumnCount> BuildElementRow(const TElementRow& row)
{
    const TFpuControl fpu;
    return {
        IntegerText(row.Number),
        FormatNumber(row.Length),
        FormatNumber(row.HalfLength),
        FormatNumber(row.SpacingToPrevious),
        FormatNumber(row.DistanceFromBoomEnd),
    };
}
