// The simulation's settings: their defaults for a design and the check before a sweep, each
// problem with the field at fault and its message.

#include "sim/SimSettings.h"

#include "ModelDesigns.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string_view>

namespace {

using namespace model_designs;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

TEST(SimSettings, DefaultsForStartupDesign)
{
    const TSimSettings s = DefaultSimSettings(StartupDesign());
    EXPECT_EQ(s.ElementDiameter, 6);
    EXPECT_FALSE(s.TaperByTau);
    EXPECT_EQ(s.LowFreq, 140);
    EXPECT_EQ(s.HighFreq, 1300);
    EXPECT_EQ(s.FrequencyCount, 51);
    EXPECT_EQ(s.ReferenceImpedance, 50);
}

TEST(SimSettings, DefaultDiameterIsQuarterOfBoomRounded)
{
    struct Case {
        std::string_view name;
        double boom;
        double diameter;
    };
    const Case cases[] = {
        {"StartupBoom", 25, 6},           // 6.25
        {"HalfGoesUp", 22, 6},            // 5.5
        {"ThickBoom", 50, 13},            // 12.5
        {"SixMillimetreBoom", 6, 2},      // 1.5, whole millimetres from here up
        {"ThinBoomTenths", 5, 1.3},       // 1.25
        {"WireBoom", 2.2, 0.6},           // 0.55
        {"HairBoomUnrounded", 0.1, 0.025},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDesignResult design = TinyDesign();
        design.BoomDiameter = c.boom;
        EXPECT_DOUBLE_EQ(DefaultSimSettings(design).ElementDiameter, c.diameter);
    }
    // The rest comes from the design itself.
    const TSimSettings tiny = DefaultSimSettings(TinyDesign());
    EXPECT_EQ(tiny.LowFreq, 200);
    EXPECT_EQ(tiny.HighFreq, 350);
    EXPECT_EQ(tiny.ReferenceImpedance, 50);
}

TEST(SimSettings, CheckFindsEachProblemWithItsField)
{
    struct Case {
        std::string_view name;
        std::function<void(TDesignResult&, TSimSettings&)> change;
        std::optional<TSimField> field;  // nothing: the settings pass
        std::string_view message;
    };
    const Case cases[] = {
        {"Defaults", [](TDesignResult&, TSimSettings&) {}, std::nullopt, ""},
        {"BoomHalvesTouch", [](TDesignResult& d, TSimSettings&) { d.BoomSpacing = d.BoomDiameter; }, TSimField::Design,
         "Половины бума пересекаются (расстояние между их осями 25 мм при диаметре 25 мм), и такую антенну модель описать не может."},
        {"BoomHalvesCut", [](TDesignResult& d, TSimSettings&) { d.BoomSpacing = 20.5; }, TSimField::Design,
         "Половины бума пересекаются (расстояние между их осями 20.5 мм при диаметре 25 мм), и такую антенну модель описать не может."},
        {"DiameterZero", [](TDesignResult&, TSimSettings& s) { s.ElementDiameter = 0; }, TSimField::ElementDiameter,
         "Диаметр элементов (0 мм) меньше или равен нулю."},
        {"DiameterNegative", [](TDesignResult&, TSimSettings& s) { s.ElementDiameter = -1.5; },
         TSimField::ElementDiameter, "Диаметр элементов (-1.5 мм) меньше или равен нулю."},
        {"DiameterNaN", [](TDesignResult&, TSimSettings& s) { s.ElementDiameter = NaN; }, TSimField::ElementDiameter,
         "Значение диаметра элементов не является конечным числом."},
        {"DiameterInfinite", [](TDesignResult&, TSimSettings& s) { s.ElementDiameter = Infinity; },
         TSimField::ElementDiameter, "Значение диаметра элементов не является конечным числом."},
        // The start-up design's elements 1 and 2 stand 16.893 mm apart.
        {"ElementsTouch", [](TDesignResult&, TSimSettings& s) { s.ElementDiameter = 16.9; }, TSimField::ElementDiameter,
         "При таком диаметре элементы 1 и 2 касаются друг друга: расстояние между ними 16.893 мм."},
        // Tapered, each pair is as much thicker as it stands further apart: all touch, the first
        // is named.
        {"TaperedElementsTouch",
         [](TDesignResult&, TSimSettings& s) { s.ElementDiameter = 345; s.TaperByTau = true; },
         TSimField::ElementDiameter, "При таком диаметре элементы 1 и 2 касаются друг друга: расстояние между ними 16.893 мм."},
        {"LowZero", [](TDesignResult&, TSimSettings& s) { s.LowFreq = 0; }, TSimField::LowFreq,
         "Нижняя частота (0 МГц) меньше или равна нулю."},
        {"LowNaN", [](TDesignResult&, TSimSettings& s) { s.LowFreq = NaN; }, TSimField::LowFreq,
         "Значение нижней частоты не является конечным числом."},
        {"HighNegative", [](TDesignResult&, TSimSettings& s) { s.HighFreq = -5; }, TSimField::HighFreq,
         "Верхняя частота (-5 МГц) меньше или равна нулю."},
        {"HighInfinite", [](TDesignResult&, TSimSettings& s) { s.HighFreq = Infinity; }, TSimField::HighFreq,
         "Значение верхней частоты не является конечным числом."},
        {"HighEqualsLow", [](TDesignResult&, TSimSettings& s) { s.HighFreq = 140; }, TSimField::HighFreq,
         "Верхняя частота (140 МГц) меньше или равна нижней (140 МГц)."},
        {"HighBelowLow", [](TDesignResult&, TSimSettings& s) { s.HighFreq = 139.75; }, TSimField::HighFreq,
         "Верхняя частота (139.75 МГц) меньше или равна нижней (140 МГц)."},
        {"OnePoint", [](TDesignResult&, TSimSettings& s) { s.FrequencyCount = 1; }, TSimField::FrequencyCount,
         "Число частот (1) должно лежать в пределах от 2 до 201."},
        {"TwoPoints", [](TDesignResult&, TSimSettings& s) { s.FrequencyCount = 2; }, std::nullopt, ""},
        {"MostPoints", [](TDesignResult&, TSimSettings& s) { s.FrequencyCount = 201; }, std::nullopt, ""},
        {"TooManyPoints", [](TDesignResult&, TSimSettings& s) { s.FrequencyCount = 202; }, TSimField::FrequencyCount,
         "Число частот (202) должно лежать в пределах от 2 до 201."},
        {"ReferenceZero", [](TDesignResult&, TSimSettings& s) { s.ReferenceImpedance = 0; },
         TSimField::ReferenceImpedance, "Сопротивление для КСВ (0 Ом) меньше или равно нулю."},
        {"ReferenceNaN", [](TDesignResult&, TSimSettings& s) { s.ReferenceImpedance = NaN; },
         TSimField::ReferenceImpedance, "Значение сопротивления для КСВ не является конечным числом."},
        // At 5 GHz a twentieth of the wavelength is 3 mm, a radius of the 6 mm elements.
        {"BandTooHigh", [](TDesignResult&, TSimSettings& s) { s.HighFreq = 5000; }, TSimField::HighFreq,
         "На верхней частоте 5000 МГц отрезки элемента 1 вышли бы короче двух радиусов, а такую полосу модель не описывает."},
        // Element 1 is 47.1 mm long: five segments of 9.4 mm, under two radii of 10 mm elements.
        {"ElementTooThickForFiveSegments", [](TDesignResult&, TSimSettings& s) { s.ElementDiameter = 10; },
         TSimField::ElementDiameter,
         "Элемент 1 слишком толст для модели: даже при пяти отрезках каждый из них короче двух радиусов."},
        // Thinner elements hold a higher band: 1 mm ones at 5 GHz.
        {"ThinElementsHoldHighBand", [](TDesignResult&, TSimSettings& s) { s.ElementDiameter = 1; s.HighFreq = 5000; },
         std::nullopt, ""},
        // Two problems: the earlier field is named.
        {"DiameterBeforeBand", [](TDesignResult&, TSimSettings& s) { s.ElementDiameter = 0; s.LowFreq = 0; },
         TSimField::ElementDiameter, "Диаметр элементов (0 мм) меньше или равен нулю."},
        {"DesignBeforeFields", [](TDesignResult& d, TSimSettings& s) { d.BoomSpacing = 1; s.ElementDiameter = 0; },
         TSimField::Design,
         "Половины бума пересекаются (расстояние между их осями 1 мм при диаметре 25 мм), и такую антенну модель описать не может."},
        {"PointsBeforeReference", [](TDesignResult&, TSimSettings& s) { s.FrequencyCount = 0; s.ReferenceImpedance = -1; },
         TSimField::FrequencyCount, "Число частот (0) должно лежать в пределах от 2 до 201."},
    };
    const TDesignResult startup = StartupDesign();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDesignResult design = startup;
        TSimSettings settings = DefaultSimSettings(startup);
        c.change(design, settings);
        const std::optional<TSimProblem> problem = CheckSimSettings(design, settings);
        ASSERT_EQ(problem.has_value(), c.field.has_value()) << (problem ? problem->Message : "");
        if (problem) {
            EXPECT_EQ(problem->Field, *c.field);
            EXPECT_EQ(problem->Message, c.message);
        }
    }
}

// The tiny design's elements 1 and 2 stand 50 mm apart, and its segments are 71 mm or longer.
TEST(SimSettings, ElementsTouchOnceHalfTheirDiametersReachTheirSpacing)
{
    struct Case {
        std::string_view name;
        double diameter;
        bool taper;
        bool touch;
    };
    const Case cases[] = {
        {"JustApart", 49.9, false, false},
        {"Touching", 50, false, true},
        // Tapered, elements 1 and 2 are 0.512 and 0.64 times the longest's diameter: they touch
        // from 50 / 0.576 = 86.8 mm on (and so does every pair: thickness and spacing shrink alike).
        {"TaperedApart", 86.5, true, false},
        {"TaperedTouching", 87, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSimSettings settings = TinySettings();
        settings.ElementDiameter = c.diameter;
        settings.TaperByTau = c.taper;
        settings.HighFreq = 101;  // longer segments, so that the band takes every diameter here
        const std::optional<TSimProblem> problem = CheckSimSettings(TinyDesign(), settings);
        ASSERT_EQ(problem.has_value(), c.touch) << (problem ? problem->Message : "");
        if (problem) {
            EXPECT_EQ(problem->Field, TSimField::ElementDiameter);
            EXPECT_EQ(problem->Message, "При таком диаметре элементы 1 и 2 касаются друг друга: расстояние между ними 50 мм.");
        }
    }
}

TEST(SimSettings, NumberText)
{
    struct Case {
        std::string_view name;
        double value;
        std::string_view text;
    };
    const Case cases[] = {
        {"Whole", 25, "25"},
        {"Tenths", 0.5, "0.5"},
        {"ThreeDecimals", 34.26911, "34.269"},
        {"RoundsHalfUpInDecimal", 0.0015, "0.002"},  // 0.00150000000000000003
        // Exact binary halves of a thousandth: the quotient by the double 0.001 falls just below
        // the half, as in the results window, where the binary value alone would round up.
        {"RoundsAsTheResultsWindow", 0.1875, "0.187"},
        {"FrequencyRoundsAsTheResultsWindow", 146.1875, "146.187"},
        {"NegativeRoundsAsTheResultsWindow", -0.4375, "-0.437"},
        {"NegativeZero", -0.0001, "0"},
        {"Negative", -1.5, "-1.5"},
        {"LargestFixed", 999999999999999.875, "999999999999999.875"},
        {"Large", 2.5e15, "2.5e+15"},
        // Never the rounding's error: what it cannot take is written as it is.
        {"NaN", NaN, "nan"},
        {"Infinity", -Infinity, "-inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SimNumberText(c.value), c.text);
    }
}

}  // namespace
