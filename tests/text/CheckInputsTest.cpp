/*
 * Checks how CheckInputs turns the six typed texts into a TDesignInput and a verdict. One table of
 * texts, outcomes and messages drives two parameterized tests: a plain run, and a run under each
 * of the CallerWords that also compares the stored fields with a run under ProgramWords. Separate
 * tests start from a record filled with markers to show which fields are written, and when, on
 * success and on failure. The last test covers the message for a design with too many elements.
 */
#include "TextTestSupport.h"

#include "tests/support/CallerFpu.h"
#include "text/InputReading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace {

// One set of typed texts with the verdict it must give. A rejected row names its failure in
// message; an accepted row has either an empty message or RangeWarning there, so a non-empty
// message does not by itself mean rejection.
struct CheckCase {
    std::string_view name;
    TInputTexts texts;  // Low, High, Ohm, Diam, Tau, Sigma
    bool accepted;
    std::string_view message;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// Expected only beside accepted being true: frequencies outside the limits are reported but do not
// stop the design.
constexpr std::string_view RangeWarning = "Значение частот выходит из заданного предела (2 МГц - 3 ГГц)";

// Rows with several faults fix the order of the checks, since only the first failure is reported.
// A row such as 140 against 140.0 shows that the comparison works on the numbers read, both 140,
// while the message quotes the texts. Both parameterized tests use this table, so a new row is
// also run under every caller's words.
const CheckCase CheckCases[] = {
    {"StartUpDefaults", {"140.000", "1300.000", "50", "25", "0.8", ""}, true, ""},

    // Conversions: each box's own message, quoting its text exactly as typed.
    {"EmptyLowQuotesNothing", {"", "1300", "50", "25", "0.8", ""}, false,
     "Некорректный ввод значения нижней частоты ()\r\nПроверьте правильность ввода (разделитель точка)."},
    {"CommaInLow", {"140,5", "1300", "50", "25", "0.8", ""}, false,
     "Некорректный ввод значения нижней частоты (140,5)\r\nПроверьте правильность ввода (разделитель точка)."},
    {"TabBeforeLowIsQuoted", {"\t140", "1300", "50", "25", "0.8", ""}, false,
     "Некорректный ввод значения нижней частоты (\t140)\r\nПроверьте правильность ввода (разделитель точка)."},
    {"HighWithAUnit", {"140", "1300 МГц", "50", "25", "0.8", ""}, false,
     "Некорректный ввод значения верхней частоты (1300 МГц)\r\nПроверьте правильность ввода (разделитель точка)."},
    {"GroupedImpedance", {"140", "1300", "5 0", "25", "0.8", ""}, false,
     "Некорректный ввод значения импеданса линии (5 0)\r\nПроверьте правильность ввода (разделитель точка)."},
    {"DiameterWithAUnit", {"140", "1300", "50", "25мм", "0.8", ""}, false,
     "Некорректный ввод значения диаметра бума (25мм)\r\nПроверьте правильность ввода (разделитель точка)."},
    {"TauOverflows", {"140", "1300", "50", "25", "1e400", ""}, false,
     "Некорректный ввод значения Tau (1e400)\r\nПроверьте правильность ввода (разделитель точка)."},
    {"SigmaWithASecondPoint", {"140", "1300", "50", "25", "0.8", "0.1.2"}, false,
     "Некорректный ввод значения Sigma (0.1.2)\r\nПроверьте правильность ввода (разделитель точка)."},
    {"SigmaOneBlankIsNotEmpty", {"140", "1300", "50", "25", "0.8", " "}, false,
     "Некорректный ввод значения Sigma ( )\r\nПроверьте правильность ввода (разделитель точка)."},
    {"OnlyTheFirstBadBoxIsReported", {"abc", "1300", "50", "25", "x", "y"}, false,
     "Некорректный ввод значения нижней частоты (abc)\r\nПроверьте правильность ввода (разделитель точка)."},
    {"ConversionsComeBeforeEveryCheck", {"1300", "140", "50", "25", "0,8", ""}, false,
     "Некорректный ввод значения Tau (0,8)\r\nПроверьте правильность ввода (разделитель точка)."},

    // Check 1: the band.
    {"LowAboveHigh", {"1300", "140", "50", "25", "0.8", ""}, false,
     "Нижняя частота (1300) больше или равна верхней (140)\r\nПроверьте правильность ввода."},
    {"EqualFrequenciesWrittenDifferently", {"140", "140.0", "50", "25", "0.8", ""}, false,
     "Нижняя частота (140) больше или равна верхней (140.0)\r\nПроверьте правильность ввода."},
    {"BlanksAreQuotedAsTyped", {"  1300 ", " 140", "50", "25", "0.8", ""}, false,
     "Нижняя частота (  1300 ) больше или равна верхней ( 140)\r\nПроверьте правильность ввода."},
    {"BothZeroFailTheBandBeforeZero", {"0", "0", "50", "25", "0.8", ""}, false,
     "Нижняя частота (0) больше или равна верхней (0)\r\nПроверьте правильность ввода."},
    {"BandCheckedBeforeTau", {"1300", "140", "50", "25", "2", "0.5"}, false,
     "Нижняя частота (1300) больше или равна верхней (140)\r\nПроверьте правильность ввода."},

    // Check 2: the lower frequency above zero.
    {"NegativeLow", {"-5", "10", "50", "25", "0.8", ""}, false,
     "Нижняя частота (-5) меньше или равна нулю\r\nПроверьте правильность ввода."},
    {"UnderflowingLowIsZero", {"1e-400", "1300", "50", "25", "0.8", ""}, false,
     "Нижняя частота (1e-400) меньше или равна нулю\r\nПроверьте правильность ввода."},
    {"MinusZeroLow", {"-0", "1300", "50", "25", "0.8", ""}, false,
     "Нижняя частота (-0) меньше или равна нулю\r\nПроверьте правильность ввода."},
    {"SubnormalLowIsAboveZero", {"1e-310", "1300", "50", "25", "0.8", ""}, true, RangeWarning},

    // Checks 3 and 4: the diameter is judged before the impedance.
    {"DiameterBeforeImpedance", {"140", "1300", "-50", "0", "0.8", ""}, false,
     "Диаметр бума (0) меньше или равен нулю\r\nПроверьте правильность ввода."},
    {"NegativeImpedance", {"140", "1300", "-50", "25", "0.8", ""}, false,
     "Входной импеданс линии (-50) меньше или равен нулю\r\nПроверьте правильность ввода."},
    {"ZeroImpedanceBeforeTau", {"140", "1300", "0", "25", "7", ""}, false,
     "Входной импеданс линии (0) меньше или равен нулю\r\nПроверьте правильность ввода."},

    // Check 5: 1 > Tau >= 0.8 as typed.
    {"TauLowerBoundPasses", {"140", "1300", "50", "25", "0.8", ""}, true, ""},
    {"TauWithAnExponentPasses", {"140", "1300", "50", "25", "8e-1", ""}, true, ""},
    {"TauJustBelowOnePasses", {"140", "1300", "50", "25", "0.999", ""}, true, ""},
    {"TauBelowTheBound", {"140", "1300", "50", "25", "0.79", ""}, false,
     "Значение Tau (0.79) должно лежать в пределах 1>Tau>=0.8\r\nПроверьте правильность ввода."},
    {"TauOne", {"140", "1300", "50", "25", "1", ""}, false,
     "Значение Tau (1) должно лежать в пределах 1>Tau>=0.8\r\nПроверьте правильность ввода."},
    {"TauBeforeSigma", {"140", "1300", "50", "25", "1", "0.5"}, false,
     "Значение Tau (1) должно лежать в пределах 1>Tau>=0.8\r\nПроверьте правильность ввода."},

    // Check 6: 0.22 > Sigma >= 0.06 as typed, and only for a typed Sigma.
    {"SigmaLowerBoundPasses", {"140", "1300", "50", "25", "0.8", "0.06"}, true, ""},
    {"SigmaWithAnExponentPasses", {"140", "1300", "50", "25", "0.8", "6e-2"}, true, ""},
    {"SigmaJustBelowTheTopPasses", {"140", "1300", "50", "25", "0.8", "0.2199"}, true, ""},
    {"SigmaBelowTheBound", {"140", "1300", "50", "25", "0.8", "0.05"}, false,
     "Значение Sigma (0.05) должно лежать в пределах 0.22>Sigma>=0.06\r\nПроверьте правильность ввода."},
    {"SigmaTopBound", {"140", "1300", "50", "25", "0.8", "0.22"}, false,
     "Значение Sigma (0.22) должно лежать в пределах 0.22>Sigma>=0.06\r\nПроверьте правильность ввода."},
    {"PointAloneInSigmaIsZero", {"140", "1300", "50", "25", "0.8", "."}, false,
     "Значение Sigma (.) должно лежать в пределах 0.22>Sigma>=0.06\r\nПроверьте правильность ввода."},

    // Other accepted shapes of a number.
    {"SignBlanksMarkAndPoint", {"+140", "  1300  ", ".5", "5e", "0.8", ""}, true, ""},

    // The frequency-range warning accompanies an acceptance.
    {"LowBelowTwoWarns", {"1.5", "1300", "50", "25", "0.8", ""}, true, RangeWarning},
    {"LowOfExactlyTwoIsQuiet", {"2", "1300", "50", "25", "0.8", ""}, true, ""},
    {"HighOfExactly3000IsQuiet", {"140", "3000", "50", "25", "0.8", ""}, true, ""},
    {"HighAbove3000Warns", {"140", "3000.5", "50", "25", "0.8", ""}, true, RangeWarning},
    {"HugeHighWarnsButPasses", {"140", "2e15", "50", "25", "0.8", "0.1"}, true, RangeWarning},
};

class CheckInputsCases : public testing::TestWithParam<CheckCase> {};

// Looks at the verdict only. What lands in the record is left to the tests further down, so the
// input here is a throwaway.
TEST_P(CheckInputsCases, GiveTheFirstFailureOrTheWarning)
{
    const CheckCase& c = GetParam();
    TDesignInput input{};
    const TInputVerdict verdict = CheckInputs(c.texts, input);
    EXPECT_EQ(verdict.Accepted, c.accepted);
    EXPECT_EQ(verdict.Message, c.message);
}

// The row name becomes part of the test's name, so it must be unique in the table and hold only
// characters GoogleTest accepts there, such as letters and digits, with no blanks or dashes.
INSTANTIATE_TEST_SUITE_P(Texts, CheckInputsCases, testing::ValuesIn(CheckCases),
                         [](const auto& p) { return std::string(p.param.name); });

class CheckInputsUnderCallerWords : public testing::TestWithParam<TCallerWords> {};

// The parameter is the caller's words, and the whole table is walked inside each run, so a failure
// is tied to its row by the trace and not by the test's name.
TEST_P(CheckInputsUnderCallerWords, GiveTheSameVerdictsAndValues)
{
    const TCallerWords& caller = GetParam();
    for (const CheckCase& c : CheckCases) {
        SCOPED_TRACE(c.name);
        TDesignInput input{};
        TInputVerdict verdict;
        // The verdict leaves the lambda by reference because the return value of CallUnder is
        // needed by GaveTheWordsBack. One line thus runs the check under the caller's words and
        // tests the state it left behind.
        EXPECT_TRUE(GaveTheWordsBack(caller, CallUnder(caller, [&] { verdict = CheckInputs(c.texts, input); })));
        EXPECT_EQ(verdict.Accepted, c.accepted);
        EXPECT_EQ(verdict.Message, c.message);

        // The reference values come from a second run under ProgramWords, not from the table. Both
        // records start zeroed, so rejected rows can be compared too: fields that were not reached
        // are zero in both.
        TDesignInput expected{};
        CallUnder(ProgramWords, [&] { CheckInputs(c.texts, expected); });
        // Walks the six numeric fields through member pointers; a double added to TDesignInput is
        // not compared until it is listed here. Comparing bits also tells -0 from 0, which matters
        // for the row that types "-0" and which a plain == would let pass.
        for (const double TDesignInput::*field : {&TDesignInput::LowFreq, &TDesignInput::HighFreq,
                                                  &TDesignInput::FeederImpedance, &TDesignInput::BoomDiameter,
                                                  &TDesignInput::Tau, &TDesignInput::Sigma})
            EXPECT_EQ(Bits(input.*field), Bits(expected.*field));
        // A bool, so it cannot join the loop over pointers to double members.
        EXPECT_EQ(input.SigmaAuto, expected.SigmaAuto);
    }
}

INSTANTIATE_TEST_SUITE_P(Callers, CheckInputsUnderCallerWords, testing::ValuesIn(CallerWords),
                         [](const auto& p) { return std::string(p.param.Name); });

// A record with a marker in every numeric field, so that a field still holding Untouched was not
// written. SigmaAuto starts true because CheckInputs clears it first: finding it false afterwards
// shows that the clearing took place.
TDesignInput Stale()
{
    return TDesignInput{Untouched, Untouched, Untouched, Untouched, Untouched, Untouched, true};
}

TEST(CheckInputs, DefaultsFillTheRecordAndLeaveSigmaForTheCalculation)
{
    TDesignInput input = Stale();
    // Turned round from what Stale gives, so that true at the end can only have been set by the
    // call, for the empty Sigma box.
    input.SigmaAuto = false;
    const TInputVerdict verdict = CheckInputs({"140.000", "1300.000", "50", "25", "0.8", ""}, input);
    ASSERT_TRUE(verdict.Accepted);
    EXPECT_EQ(input.LowFreq, 140);
    EXPECT_EQ(input.HighFreq, 1300);
    EXPECT_EQ(input.FeederImpedance, 50);
    EXPECT_EQ(input.BoomDiameter, 25);
    EXPECT_EQ(input.Tau, 0.8);
    EXPECT_TRUE(input.SigmaAuto);
    // With an empty box nothing is stored in Sigma, so the marker is still there. Code that uses
    // the record has to look at SigmaAuto before it relies on Sigma.
    EXPECT_EQ(Bits(input.Sigma), Bits(Untouched));
}

TEST(CheckInputs, ReadsShapesOfNumbersAsTheirValues)
{
    TDesignInput input = Stale();
    // These shapes also have to pass the value checks to be accepted: 140 is below 1300, .5 and 5
    // are above zero, and 8e-1 and 6e-2 sit exactly on the lower bounds of Tau and Sigma. "5e" has
    // a mark without digits and reads as 5.
    ASSERT_TRUE(CheckInputs({"+140", "  1300  ", ".5", "5e", "8e-1", "6e-2"}, input).Accepted);
    EXPECT_EQ(input.LowFreq, 140);
    EXPECT_EQ(input.HighFreq, 1300);
    EXPECT_EQ(input.FeederImpedance, 0.5);
    EXPECT_EQ(input.BoomDiameter, 5);
    // Exact equality is meant: 8e-1 has to give the same double as the literal 0.8.
    EXPECT_EQ(input.Tau, 0.8);
    EXPECT_EQ(input.Sigma, 0.06);
    EXPECT_FALSE(input.SigmaAuto);
}

// Each field is written the moment its box is read; a failure leaves the later fields as they
// were, and SigmaAuto is cleared before anything else.
TEST(CheckInputs, StoresEachFieldAsItIsRead)
{
    TDesignInput input = Stale();
    // The comma makes the fifth box fail, after four fields have been stored. The Sigma box is
    // empty, yet SigmaAuto ends false, because reading stops at Tau and never gets as far as
    // setting it again.
    EXPECT_FALSE(CheckInputs({"10", "20", "30", "40", "0,9", ""}, input).Accepted);
    EXPECT_EQ(input.LowFreq, 10);
    EXPECT_EQ(input.HighFreq, 20);
    EXPECT_EQ(input.FeederImpedance, 30);
    EXPECT_EQ(input.BoomDiameter, 40);
    EXPECT_EQ(Bits(input.Tau), Bits(Untouched));
    EXPECT_EQ(Bits(input.Sigma), Bits(Untouched));
    EXPECT_FALSE(input.SigmaAuto);

    input = Stale();
    // The first box fails, so the good texts after it are not stored either.
    EXPECT_FALSE(CheckInputs({"", "20", "30", "40", "0.9", ""}, input).Accepted);
    EXPECT_EQ(Bits(input.LowFreq), Bits(Untouched));
    EXPECT_EQ(Bits(input.HighFreq), Bits(Untouched));
    EXPECT_FALSE(input.SigmaAuto);

    // A value check that fails comes after every conversion, so all six are stored.
    input = Stale();
    // All six texts convert, then 1300 against 140 fails the band check. The record is full
    // although the verdict is a rejection, so a caller must go by Accepted and not by what the
    // fields hold.
    EXPECT_FALSE(CheckInputs({"1300", "140", "30", "40", "0.9", "0.1"}, input).Accepted);
    EXPECT_EQ(input.Tau, 0.9);
    EXPECT_EQ(input.Sigma, 0.1);
    EXPECT_FALSE(input.SigmaAuto);
}

// The counts are chosen to expose a detour through another type: 123456789012 does not fit in 32
// bits, and the largest 64-bit count would come out ending in 808 instead of 807 if it passed
// through a double. None of them may gain digit grouping or an exponent.
TEST(TooManyElementsMessage, QuotesTheCountAsAPlainIntegerAndTheTableSize)
{
    struct Case {
        const char* name;
        std::int64_t count;
        const char* message;
    };
    // The last is the most the design can report, where it caps the count.
    const Case cases[] = {
        {"one beyond the table", 201,
         "Количество элементов (201) превышает допустимое (200)\r\n"
         "Уменьшите значение Tau или сузьте диапазон частот."},
        {"twelve digits", 123456789012,
         "Количество элементов (123456789012) превышает допустимое (200)\r\n"
         "Уменьшите значение Tau или сузьте диапазон частот."},
        {"the largest count", std::numeric_limits<std::int64_t>::max(),
         "Количество элементов (9223372036854775807) превышает допустимое (200)\r\n"
         "Уменьшите значение Tau или сузьте диапазон частот."},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the streamed name tells which count
    // failed.
    for (const Case& c : cases)
        EXPECT_EQ(TooManyElementsMessage(c.count), c.message) << c.name;
}

}  // namespace
