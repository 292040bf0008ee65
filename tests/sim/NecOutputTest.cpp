// The reader of nec2c's output on files that nec2c 1.3 wrote for the decks beside them in data/
// (data/README.md says how each was made).

#include "sim/NecOutput.h"
#include "sim/Sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

std::string ReadFixture(const std::string& name)
{
    std::ifstream file(std::string(MIRDEX_SIM_DATA) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(NecOutput, ReadsTheUsersGuideLogPeriodicExample)
{
    const TNecOutput output = ReadNecOutput(ReadFixture("example5.out"));
    ASSERT_EQ(output.Error, "");
    ASSERT_EQ(output.Frequencies.size(), 1u);
    const TNecFrequency& frequency = output.Frequencies[0];
    EXPECT_DOUBLE_EQ(frequency.Frequency, 46.29);
    // The source's row, not the network's rows above it that carry impedances too.
    EXPECT_DOUBLE_EQ(frequency.Impedance.real(), 42.325);
    EXPECT_DOUBLE_EQ(frequency.Impedance.imag(), -0.44845);
    EXPECT_FALSE(frequency.PowerGain);
    ASSERT_EQ(frequency.Patterns.size(), 1u);
    const std::vector<TPatternRow>& rows = frequency.Patterns[0];
    ASSERT_EQ(rows.size(), 37u);
    EXPECT_DOUBLE_EQ(rows[0].Theta, 90.0);
    EXPECT_DOUBLE_EQ(rows[0].Phi, 0.0);
    EXPECT_DOUBLE_EQ(rows[0].Vertical, -999.99);
    EXPECT_DOUBLE_EQ(rows[0].Horizontal, 9.75);
    EXPECT_DOUBLE_EQ(rows[0].Total, 9.75);
    EXPECT_DOUBLE_EQ(rows[36].Theta, -90.0);
    EXPECT_DOUBLE_EQ(rows[36].Total, -18.35);
}

// Two frequencies of the deck that the window writes: two 72-row cuts of power gain each.
TEST(NecOutput, ReadsEachFrequencyOfASweepInOrder)
{
    const TNecOutput output = ReadNecOutput(ReadFixture("sweep.out"));
    ASSERT_EQ(output.Error, "");
    ASSERT_EQ(output.Frequencies.size(), 2u);
    // nec2c prints the frequency to 5 digits: 146.789 MHz comes back as 146.79.
    EXPECT_DOUBLE_EQ(output.Frequencies[0].Frequency, 146.79);
    EXPECT_DOUBLE_EQ(output.Frequencies[1].Frequency, 300.0);
    EXPECT_DOUBLE_EQ(output.Frequencies[0].Impedance.real(), 0.15777);
    EXPECT_DOUBLE_EQ(output.Frequencies[0].Impedance.imag(), -64.252);
    EXPECT_DOUBLE_EQ(output.Frequencies[1].Impedance.real(), 73.293);
    EXPECT_DOUBLE_EQ(output.Frequencies[1].Impedance.imag(), 39.245);
    for (const TNecFrequency& frequency : output.Frequencies) {
        EXPECT_TRUE(frequency.PowerGain);
        ASSERT_EQ(frequency.Patterns.size(), 2u);
        EXPECT_EQ(frequency.Patterns[0].size(), 72u);
        EXPECT_EQ(frequency.Patterns[1].size(), 72u);
        // Theta above 180 is printed as asked, not folded back.
        EXPECT_DOUBLE_EQ(frequency.Patterns[1][71].Theta, 355.0);
        EXPECT_DOUBLE_EQ(frequency.Patterns[1][71].Phi, 0.0);
    }
}

TEST(NecOutput, SweepPointOfARealRun)
{
    const TNecOutput output = ReadNecOutput(ReadFixture("sweep.out"));
    ASSERT_EQ(output.Frequencies.size(), 2u);
    const std::optional<TSweepPoint> point = MakeSweepPoint(output.Frequencies[1], 50.0);
    ASSERT_TRUE(point);
    EXPECT_DOUBLE_EQ(point->Frequency, 300.0);
    EXPECT_EQ(point->Impedance, std::complex<double>(73.293, 39.245));
    EXPECT_DOUBLE_EQ(point->Swr, StandingWaveRatio({73.293, 39.245}, 50.0));
    ASSERT_EQ(point->ElementPlane.size(), 72u);
    ASSERT_EQ(point->CrossPlane.size(), 72u);
    EXPECT_DOUBLE_EQ(point->ForwardGain, 1.46);
    EXPECT_DOUBLE_EQ(point->BackwardGain, -0.33);
    EXPECT_DOUBLE_EQ(point->FrontToBack, 1.46 - -0.33);
    // Along the elements there is no field: -999.99 stays a very low gain.
    EXPECT_DOUBLE_EQ(point->ElementPlane[18], -999.99);
    EXPECT_DOUBLE_EQ(point->ElementPlane[54], -999.99);
    // The two cuts meet along the boom: theta 90 and theta 270 at phi 0 are the element plane's
    // phi 0 and phi 180.
    EXPECT_DOUBLE_EQ(point->CrossPlane[18], point->ElementPlane[0]);
    EXPECT_DOUBLE_EQ(point->CrossPlane[54], point->ElementPlane[36]);
    EXPECT_DOUBLE_EQ(point->CrossPlane[0], 2.76);
}

// One dipole with a 20-ohm load run twice at 300 MHz: power gain, then directive gain. Power gain
// counts the load's loss: the two differ by 10 log10 of the efficiency nec2c gives, 81.12 %.
TEST(NecOutput, TellsPowerGainFromDirectiveGain)
{
    const TNecOutput output = ReadNecOutput(ReadFixture("nofield.out"));
    ASSERT_EQ(output.Error, "");
    ASSERT_EQ(output.Frequencies.size(), 2u);
    const TNecFrequency& power = output.Frequencies[0];
    const TNecFrequency& directive = output.Frequencies[1];
    EXPECT_TRUE(power.PowerGain);
    EXPECT_FALSE(directive.PowerGain);
    ASSERT_EQ(power.Patterns.size(), 1u);
    ASSERT_EQ(directive.Patterns.size(), 1u);
    ASSERT_EQ(power.Patterns[0].size(), 3u);
    ASSERT_EQ(directive.Patterns[0].size(), 3u);
    EXPECT_DOUBLE_EQ(power.Patterns[0][0].Total, 1.21);
    EXPECT_DOUBLE_EQ(directive.Patterns[0][0].Total, 2.12);
    EXPECT_NEAR(directive.Patterns[0][0].Total - power.Patterns[0][0].Total, -10 * std::log10(0.8112), 0.011);
}

// Along the wire nec2c prints -999.99 for every gain and leaves the polarisation's sense blank,
// so the row has a field fewer.
TEST(NecOutput, ReadsRowsWithoutField)
{
    const TNecOutput output = ReadNecOutput(ReadFixture("nofield.out"));
    ASSERT_EQ(output.Frequencies.size(), 2u);
    for (const TNecFrequency& frequency : output.Frequencies) {
        ASSERT_EQ(frequency.Patterns.size(), 1u);
        ASSERT_EQ(frequency.Patterns[0].size(), 3u);
        const TPatternRow& row = frequency.Patterns[0][2];
        EXPECT_DOUBLE_EQ(row.Theta, 90.0);
        EXPECT_DOUBLE_EQ(row.Phi, 90.0);
        EXPECT_DOUBLE_EQ(row.Vertical, -999.99);
        EXPECT_DOUBLE_EQ(row.Horizontal, -999.99);
        EXPECT_DOUBLE_EQ(row.Total, -999.99);
    }
}

// Runs that stopped: nec2c's own words where it said something, as it wrote them and marked as
// its own; the reader's Russian sentence where it did not; never a result.
TEST(NecOutput, ErrorRunsGiveTheirErrorAndNoResult)
{
    struct Case {
        std::string_view name;
        std::string_view file;
        std::string_view error;
        bool fromNec;
    };
    const Case cases[] = {
        {"GwCardWithADecimalPointInAnInteger", "error-gw.out",
         "GEOMETRY DATA CARD \"GW\" ERROR: NON-NUMERICAL CHARACTER '.' IN INTEGER FIELD AT CHAR. 7", true},
        {"TlCardToAMissingTag", "error-tl.out", "NO SEGMENT HAS AN ITAG OF 7", true},
        // Exit code 252 and a memory message on standard error; the file says what it was.
        {"CommentsWithoutCe", "error-comment.out", "ERROR: INCORRECT LABEL FOR A COMMENT CARD", true},
        // Killed by a floating-point exception: the file just stops.
        {"WireOfNoSegments", "error-zero-segments.out", "Вывод nec2c оборван до первой частоты.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TNecOutput output = ReadNecOutput(ReadFixture(std::string(c.file)));
        EXPECT_EQ(output.Error, c.error);
        EXPECT_EQ(output.ErrorFromNec, c.fromNec);
        EXPECT_TRUE(output.Frequencies.empty());
    }
}

// A TL card of Z0 0: nec2c ends normally with -NAN for the impedance and every gain.
TEST(NecOutput, NanIsAnError)
{
    const TNecOutput output = ReadNecOutput(ReadFixture("nan.out"));
    EXPECT_EQ(output.Error, "nec2c не смог рассчитать антенну на частоте 300 МГц: в его выводе NaN вместо числа.");
    EXPECT_FALSE(output.ErrorFromNec);
    EXPECT_TRUE(output.Frequencies.empty());
}

// A process killed during the run (the sweep's «Стоп») leaves its file anywhere in the middle:
// the frequencies read in full stand, the one it was in does not.
TEST(NecOutput, OutputCutShortIsAnError)
{
    const std::string text = ReadFixture("sweep.out");
    const std::size_t second = text.find("FREQUENCY : 3.0000E+02");
    ASSERT_NE(second, std::string::npos);
    const std::size_t impedance = text.find("ANTENNA INPUT PARAMETERS", second);
    const std::size_t pattern = text.find("RADIATION PATTERNS", second);
    const std::size_t secondPattern = text.find("RADIATION PATTERNS", pattern + 1);
    const std::size_t impedanceRow = text.find("    1     3  1.0000E+00", impedance);
    const std::size_t runTime = text.find("TOTAL RUN TIME");
    ASSERT_NE(secondPattern, std::string::npos);
    ASSERT_NE(impedanceRow, std::string::npos);
    ASSERT_NE(runTime, std::string::npos);
    struct Case {
        std::string_view name;
        std::size_t length;
        std::string_view error;
        std::size_t frequencies;
    };
    const Case cases[] = {
        {"Empty", 0, "Вывод nec2c пуст.", 0},
        {"InTheComments", 600, "Вывод nec2c оборван до первой частоты.", 0},
        {"BeforeTheFirstImpedance", text.find("ANTENNA INPUT PARAMETERS"),
         "Вывод nec2c оборван: нет входного сопротивления на частоте 146.79 МГц.", 0},
        {"BeforeTheSecondImpedance", impedance,
         "Вывод nec2c оборван: нет входного сопротивления на частоте 300 МГц.", 1},
        {"InTheImpedanceRow", impedanceRow + 60,
         "Вывод nec2c оборван: нет входного сопротивления на частоте 300 МГц.", 1},
        {"BeforeThePattern", pattern, "Вывод nec2c оборван: нет диаграммы направленности на частоте 300 МГц.", 1},
        {"InAPatternRow", pattern + 1000, "Вывод nec2c оборван: нет диаграммы направленности на частоте 300 МГц.", 1},
        {"InTheSecondPattern", secondPattern + 1000, "Вывод nec2c оборван на частоте 300 МГц.", 1},
        {"BeforeTheSecondPattern", secondPattern, "Вывод nec2c оборван на частоте 300 МГц.", 1},
        {"BeforeTheRunTime", runTime, "Вывод nec2c оборван на частоте 300 МГц.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TNecOutput output = ReadNecOutput(std::string_view(text).substr(0, c.length));
        EXPECT_EQ(output.Error, c.error);
        EXPECT_FALSE(output.ErrorFromNec);
        ASSERT_EQ(output.Frequencies.size(), c.frequencies);
        if (c.frequencies == 1) {
            EXPECT_EQ(output.Frequencies[0].Patterns.size(), 2u);
        }
    }
}

// A field that is not a number is refused, not read as a zero; NaN and infinity as Windows' C
// libraries print them (nec2c.exe) are NaN too.
TEST(NecOutput, FieldThatIsNotANumberIsAnError)
{
    const std::string nan = "nec2c не смог рассчитать антенну на частоте 46.29 МГц: в его выводе NaN вместо числа.";
    struct Case {
        std::string_view name;
        std::string_view field;
        std::string error;
    };
    const Case cases[] = {
        {"Letter", "4.2325E+0x", "Вывод nec2c не читается на частоте 46.29 МГц: «4.2325E+0x» не число."},
        {"Glibc", "-nan", nan},
        {"Ucrt", "-nan(ind)", nan},
        {"Msvcrt", "-1.#IND00", nan},
        {"Infinity", "1.#INF00", nan},
        {"InfinityWord", "inf", nan},
    };
    const std::string text = ReadFixture("example5.out");
    const std::size_t resistance = text.find("4.2325E+01");
    ASSERT_NE(resistance, std::string::npos);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string changed = text;
        changed.replace(resistance, 10, c.field);
        const TNecOutput output = ReadNecOutput(changed);
        EXPECT_EQ(output.Error, c.error);
        EXPECT_TRUE(output.Frequencies.empty());
    }
}

}  // namespace
