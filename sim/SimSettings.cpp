#include "sim/SimSettings.h"

#include "engine/Rounding.h"
#include "sim/NecModel.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

namespace {

TSimProblem Problem(TSimField field, std::string message)
{
    return TSimProblem{field, std::move(message)};
}

// A number that must be finite and above zero. `subject` names it in a message ("Нижняя частота"),
// `ofSubject` in the genitive ("нижней частоты"); `lessOrEqual` agrees with the subject.
std::optional<TSimProblem> CheckPositive(TSimField field, double value, std::string_view subject,
                                         std::string_view ofSubject, std::string_view unit,
                                         std::string_view lessOrEqual)
{
    if (!std::isfinite(value))
        return Problem(field, "Значение " + std::string(ofSubject) + " не является конечным числом.");
    if (value <= 0)
        return Problem(field, std::string(subject) + " (" + SimNumberText(value) + " " + std::string(unit) + ") " +
                                  std::string(lessOrEqual) + " нулю.");
    return std::nullopt;
}

}  // namespace

// Rounded as RoundToDecimals rounds, then written to three decimals and trimmed; to_chars reads no
// locale. Below 1e15 the rounding's quotient stays under 1e18, far inside what it takes, so it
// never throws.
std::string SimNumberText(double x)
{
    char buffer[64];
    const bool fixed = std::fabs(x) < 1e15;
    const std::to_chars_result r =
        fixed ? std::to_chars(buffer, buffer + sizeof buffer, RoundToDecimals(x, 3), std::chars_format::fixed, 3)
              : std::to_chars(buffer, buffer + sizeof buffer, x);
    std::string text(buffer, r.ptr);
    if (fixed) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
        if (text == "-0")
            text = "0";
    }
    return text;
}

TSimSettings DefaultSimSettings(const TDesignResult& design)
{
    // Elements pass through or clamp onto a boom half, so they are thinner than it; builders scale
    // the tubing to the boom, and a quarter of it is what a 25 mm boom usually carries (6 mm).
    const double quarter = design.BoomDiameter / 4;
    double diameter = design.BoomDiameter >= 6 ? std::round(quarter) : std::round(quarter * 10) / 10;
    if (!(diameter > 0))
        diameter = quarter;  // a boom thinner than 0.2 mm: nothing to round to
    return TSimSettings{diameter, false, design.LowFreq, design.HighFreq, 51, design.FeederImpedance};
}

std::optional<TSimProblem> CheckSimSettings(const TDesignResult& design, const TSimSettings& settings)
{
    // Nothing in the settings mends a design whose boom halves touch.
    if (!(design.BoomSpacing > design.BoomDiameter))
        return Problem(TSimField::Design, "Половины бума пересекаются (расстояние между их осями " +
                                              SimNumberText(design.BoomSpacing) + " мм при диаметре " +
                                              SimNumberText(design.BoomDiameter) +
                                              " мм), и такую антенну модель описать не может.");

    if (auto problem = CheckPositive(TSimField::ElementDiameter, settings.ElementDiameter, "Диаметр элементов",
                                     "диаметра элементов", "мм", "меньше или равен"))
        return problem;
    const std::vector<double> diameters = ElementDiameters(design, settings);
    for (int i = 1; i < design.ElementCount; ++i) {
        // Neighbours touch once their radii together reach the spacing of their axes.
        const double spacing = design.Elements[i - 1].SpacingToPrevious * 1000;
        if ((diameters[i - 1] + diameters[i]) / 2 >= spacing)
            return Problem(TSimField::ElementDiameter,
                           "При таком диаметре элементы " + std::to_string(i) + " и " + std::to_string(i + 1) +
                               " касаются друг друга: расстояние между ними " + SimNumberText(spacing) + " мм.");
    }

    if (auto problem = CheckPositive(TSimField::LowFreq, settings.LowFreq, "Нижняя частота", "нижней частоты", "МГц", "меньше или равна"))
        return problem;
    if (auto problem =
            CheckPositive(TSimField::HighFreq, settings.HighFreq, "Верхняя частота", "верхней частоты", "МГц", "меньше или равна"))
        return problem;
    if (settings.HighFreq <= settings.LowFreq)
        return Problem(TSimField::HighFreq, "Верхняя частота (" + SimNumberText(settings.HighFreq) +
                                                " МГц) меньше или равна нижней (" + SimNumberText(settings.LowFreq) +
                                                " МГц).");
    if (settings.FrequencyCount < 2 || settings.FrequencyCount > MaxFrequencyCount)
        return Problem(TSimField::FrequencyCount, "Число частот (" + std::to_string(settings.FrequencyCount) +
                                                      ") должно лежать в пределах от 2 до " +
                                                      std::to_string(MaxFrequencyCount) + ".");
    if (auto problem = CheckPositive(TSimField::ReferenceImpedance, settings.ReferenceImpedance,
                                     "Сопротивление для КСВ", "сопротивления для КСВ", "Ом", "меньше или равно"))
        return problem;

    // The band last: it needs the diameter and the top of the band both sound.
    for (int i = 1; i <= design.ElementCount; ++i) {
        const TElementRow& row = design.Elements[i - 1];
        const double radius = diameters[i - 1] / 2000;
        if (ElementSegments(row.Length, radius, settings.HighFreq) > 0)
            continue;
        // Five segments are the least an element gets: when even they are too short, no band
        // helps and the diameter is at fault.
        if (row.Length / MinimumElementSegments < MinimumSegmentRadii * radius)
            return Problem(TSimField::ElementDiameter,
                           "Элемент " + std::to_string(i) +
                               " слишком толст для модели: даже при пяти отрезках каждый из них короче двух радиусов.");
        return Problem(TSimField::HighFreq,
                       "На верхней частоте " + SimNumberText(settings.HighFreq) + " МГц отрезки элемента " +
                           std::to_string(i) + " вышли бы короче двух радиусов, а такую полосу модель не описывает.");
    }
    return std::nullopt;
}
