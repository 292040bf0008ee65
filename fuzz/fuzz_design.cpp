// The whole path of one press of «Расчет», from the six typed texts to every text of the results
// window. The fuzzer's bytes are the six edit boxes, one per line (a final line break ends the last
// line); missing lines are empty boxes, and the Sigma line takes everything after the fifth break.
// Texts that are not UTF-8 are skipped: an edit box can only ever hand over well-formed text.
//
// Each input must end in exactly one of: a refusal with its message, a math error that leaves the
// previous design untouched, a design too large for the element table, or the complete texts of
// the results window (possibly cut short by a value too large to round, which the program shows
// through its error handler), after the warning of intersecting boom halves exactly where their
// spacing is at most the boom's diameter. Anything else traps. The same press once more under a
// caller's floating-point words, picked by the input's length, must give the same bits and texts
// and leave the caller's words as they were.

#include "engine/DesignCalculation.h"
#include "engine/DesignRecord.h"
#include "engine/FpuControl.h"
#include "engine/MathErrors.h"
#include "engine/Rounding.h"
#include "fuzz/FuzzChecks.h"
#include "text/InputReading.h"
#include "text/ResultsText.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view RangeWarning = "Значение частот выходит из заданного предела (2 МГц - 3 ГГц)";
constexpr std::string_view RetypeLine = "\r\nПроверьте правильность ввода (разделитель точка).";
constexpr std::string_view CheckLine = "\r\nПроверьте правильность ввода.";
constexpr std::string_view BoomOverlap =
    "Расстояние между половинами бума меньше или равно диаметру бума: половины бума пересекаются.\r\n"
    "Увеличьте Sigma или импеданс линии питания.";

// The result record with a sentinel right behind its element table: a row written past the last
// one lands in the sentinel, where the address sanitizer cannot see it but the check below does.
struct GuardedResult {
    TDesignResult Result;
    std::array<unsigned char, 256> Sentinel;
};
static_assert(offsetof(GuardedResult, Sentinel) == sizeof(TDesignResult));

constexpr unsigned char Filler = 0xA5;

TInputTexts SplitTexts(std::string_view bytes)
{
    if (!bytes.empty() && bytes.back() == '\n')
        bytes.remove_suffix(1);
    TInputTexts texts;
    std::string* const fields[] = {&texts.Low, &texts.High, &texts.Ohm, &texts.Diam, &texts.Tau, &texts.Sigma};
    for (std::size_t i = 0; i < 6 && !bytes.empty(); ++i) {
        const std::size_t end = i == 5 ? bytes.npos : bytes.find('\n');
        if (end == bytes.npos) {
            fields[i]->assign(bytes);
            break;
        }
        fields[i]->assign(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
    }
    return texts;
}

// The verdict worked out again from ParseNumber and the six checks, so that a wrong order, a wrong
// bound or a mangled quotation shows up as a disagreement.
struct ExpectedVerdict {
    bool Accepted = false;
    std::string Message;
    TDesignInput Input{};
};

ExpectedVerdict Recheck(const TInputTexts& t)
{
    ExpectedVerdict v;
    const struct {
        const std::string& Text;
        double& Field;
        const char* Before;
    } conversions[] = {
        {t.Low, v.Input.LowFreq, "Некорректный ввод значения нижней частоты ("},
        {t.High, v.Input.HighFreq, "Некорректный ввод значения верхней частоты ("},
        {t.Ohm, v.Input.FeederImpedance, "Некорректный ввод значения импеданса линии ("},
        {t.Diam, v.Input.BoomDiameter, "Некорректный ввод значения диаметра бума ("},
        {t.Tau, v.Input.Tau, "Некорректный ввод значения Tau ("},
        {t.Sigma, v.Input.Sigma, "Некорректный ввод значения Sigma ("},
    };
    v.Input.SigmaAuto = t.Sigma.empty();
    for (const auto& c : conversions) {
        if (&c.Text == &t.Sigma && v.Input.SigmaAuto)
            break;
        if (!ParseNumber(c.Text, c.Field)) {
            v.Message = c.Before + c.Text + ")" + std::string(RetypeLine);
            return v;
        }
    }
    const TDesignInput& in = v.Input;
    std::string first;
    if (in.LowFreq >= in.HighFreq)
        first = "Нижняя частота (" + t.Low + ") больше или равна верхней (" + t.High + ")";
    else if (in.LowFreq <= 0)
        first = "Нижняя частота (" + t.Low + ") меньше или равна нулю";
    else if (in.BoomDiameter <= 0)
        first = "Диаметр бума (" + t.Diam + ") меньше или равен нулю";
    else if (in.FeederImpedance <= 0)
        first = "Входной импеданс линии (" + t.Ohm + ") меньше или равен нулю";
    else if (in.Tau < 0.8 || in.Tau >= 1)
        first = "Значение Tau (" + t.Tau + ") должно лежать в пределах 1>Tau>=0.8";
    else if (!in.SigmaAuto && (in.Sigma < 0.06 || in.Sigma >= 0.22))
        first = "Значение Sigma (" + t.Sigma + ") должно лежать в пределах 0.22>Sigma>=0.06";
    if (!first.empty()) {
        v.Message = first + std::string(CheckLine);
        return v;
    }
    v.Accepted = true;
    if (in.LowFreq < 2 || in.HighFreq > 3000)
        v.Message = RangeWarning;
    return v;
}

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool Unroundable(double x)
{
    try {
        RoundToDecimals(x, 3);
        return false;
    } catch (const EInvalidOp&) {
        return true;
    }
}

// A number text: one that the program's own reader takes back, within the 15 significant digits of
// the display, as the three-decimal rounding of the value. "." as the separator, no "+", blank or
// grouping, at most 15 significant digits, no trailing zero after the point, and at most three
// decimals unless it is written with an exponent.
void CheckNumberText(const std::string& text, double x)
{
    FUZZ_REQUIRE(!text.empty());
    FUZZ_REQUIRE(text.find_first_not_of("-0123456789.E") == std::string::npos);
    const double rounded = RoundToDecimals(x, 3);
    double read = std::nan("");
    FUZZ_REQUIRE(ParseNumber(text, read));
    FUZZ_REQUIRE(std::fabs(read - rounded) <= 1e-14 * std::fabs(rounded));
    if (rounded == 0)
        FUZZ_REQUIRE(text == "0");

    const std::string_view mantissa = std::string_view(text).substr(0, text.find('E'));
    const std::size_t point = mantissa.find('.');
    const std::size_t firstSignificant = mantissa.find_first_of("123456789");
    std::size_t significant = 0;
    for (std::size_t i = firstSignificant; i < mantissa.size(); ++i)
        significant += mantissa[i] != '.';
    FUZZ_REQUIRE(significant <= 15);
    if (point != mantissa.npos) {
        FUZZ_REQUIRE(mantissa.back() != '0' && mantissa.back() != '.');
        if (mantissa.size() == text.size())
            FUZZ_REQUIRE(mantissa.size() - point - 1 <= 3);
    }
}

void CheckSummary(const TDesignResult& r, const std::array<std::string, 11>& lines)
{
    for (const std::string& line : lines) {
        FUZZ_REQUIRE(!line.empty());
        FUZZ_REQUIRE(IsValidUtf8(line));
    }
    const double shown[11] = {r.LowFreq, r.HighFreq, r.Tau, r.Sigma, r.FeederImpedance, r.BoomDiameter,
                              r.BoomSpacing, r.Gain, 0, r.TotalElementLength, r.BoomLength};
    for (std::size_t i = 0; i < 11; ++i) {
        if (i == 8)
            continue;
        const std::string number = FormatNumber(shown[i]);
        CheckNumberText(number, shown[i]);
        FUZZ_REQUIRE(lines[i].find(number) != std::string::npos);
    }
    FUZZ_REQUIRE(lines[8].ends_with(" " + std::to_string(r.ElementCount)));
}

bool AnySummaryValueUnroundable(const TDesignResult& r)
{
    for (const double x : {r.LowFreq, r.HighFreq, r.Tau, r.Sigma, r.FeederImpedance, r.BoomDiameter, r.BoomSpacing,
                           r.Gain, r.TotalElementLength, r.BoomLength})
        if (Unroundable(x))
            return true;
    return false;
}

bool AnyRowValueUnroundable(const TElementRow& row)
{
    return Unroundable(row.Length) || Unroundable(row.HalfLength) || Unroundable(row.SpacingToPrevious) ||
           Unroundable(row.DistanceFromBoomEnd);
}

// Words a caller may leave: 53 and 24 bits, the other three roundings, traps on overflow, invalid
// operations and division by zero, and the SSE unit's rounding, flushing and traps. Bit 6 of the
// x87 word always reads back as 1.
constexpr struct {
    std::uint16_t X87;
    std::uint32_t Sse;
} CallerWords[] = {
    {0x027F, 0x1F80}, {0x007F, 0x1F80}, {0x0F7F, 0x1F80}, {0x0B7F, 0x1F80}, {0x077F, 0x1F80},
    {0x1372, 0x1F80}, {0x037F, 0x7F80}, {0x037F, 0x9FC0}, {0x037F, 0x1900}, {0x1E72, 0xF940},
};

// Everything one press produces, to the bit: the verdict, the six fields, then the error that
// ended the design or the design itself, then every text of the results window.
std::string Outcome(const TInputTexts& texts)
{
    std::string out;
    const auto bits = [&out](double x) {
        std::uint64_t b;
        std::memcpy(&b, &x, sizeof b);
        out += std::to_string(b);
        out += ' ';
    };
    TDesignInput input{};
    const TInputVerdict verdict = CheckInputs(texts, input);
    out += verdict.Accepted ? "accepted " : "refused ";
    out += verdict.Message;
    out += '\n';
    if (!verdict.Accepted)
        return out;
    for (const double x : {input.LowFreq, input.HighFreq, input.FeederImpedance, input.BoomDiameter, input.Tau})
        bits(x);

    TDesignResult r{};
    try {
        CalculateDesign(input, r);
    } catch (const ETooManyElements& e) {
        return out + "too many " + std::to_string(e.Count);
    } catch (const EMathError& e) {
        return out + e.what();
    }
    for (const double x : {r.Sigma, r.BoomSpacing, r.Gain, r.TotalElementLength, r.BoomLength})
        bits(x);
    out += std::to_string(r.ElementCount) + '\n';
    for (int i = 0; i < r.ElementCount; ++i) {
        const TElementRow& row = r.Elements[static_cast<std::size_t>(i)];
        for (const double x : {row.Length, row.HalfLength, row.SpacingToPrevious, row.DistanceFromBoomEnd})
            bits(x);
    }
    try {
        for (int line = 0; line < SummaryLineCount; ++line)
            out += BuildSummaryLine(r, line) + '\n';
        for (int i = 0; i < r.ElementCount; ++i) {
            for (const std::string& cell : BuildElementRow(r.Elements[static_cast<std::size_t>(i)]))
                out += cell + ' ';
        }
    } catch (const EInvalidOp&) {
        out += "unroundable";
    }
    return out;
}

void CheckUnderCallerWords(const TInputTexts& texts, std::size_t pick)
{
    const std::string own = Outcome(texts);
    const auto& caller = CallerWords[pick % std::size(CallerWords)];
    const std::uint16_t ownX87 = X87ControlWord();
    const std::uint32_t ownSse = SseControlWord();
    ClearX87Flags();
    SetX87ControlWord(caller.X87);
    SetSseControlWord(caller.Sse);
    const std::string theirs = Outcome(texts);
    const std::uint16_t leftX87 = X87ControlWord();
    const std::uint16_t leftStatus = X87StatusWord();
    const std::uint32_t leftSse = SseControlWord();
    ClearX87Flags();
    SetX87ControlWord(ownX87);
    SetSseControlWord(ownSse);

    FUZZ_REQUIRE(theirs == own);
    FUZZ_REQUIRE(leftX87 == caller.X87);
    FUZZ_REQUIRE((leftSse & ~0x3Fu) == (caller.Sse & ~0x3Fu));
    FUZZ_REQUIRE((leftStatus & ~caller.X87 & X87Masks) == 0);
}

void CheckUntouched(const GuardedResult& now, const GuardedResult& before)
{
    FUZZ_REQUIRE(std::memcmp(&now, &before, sizeof now) == 0);
}

// Rows from ElementCount + 1 up and the sentinel still hold the filler.
void CheckBeyondTable(const GuardedResult& g)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&g);
    const std::size_t from = offsetof(TDesignResult, Elements) +
                             static_cast<std::size_t>(g.Result.ElementCount) * sizeof(TElementRow);
    for (std::size_t i = from; i < sizeof g; ++i)
        FUZZ_REQUIRE(bytes[i] == Filler);
}

void RunDesign(const TDesignInput& accepted)
{
    TDesignInput input = accepted;
    GuardedResult guarded;
    std::memset(&guarded, Filler, sizeof guarded);
    const GuardedResult before = guarded;

    try {
        CalculateDesign(input, guarded.Result);
    } catch (const ETooManyElements& e) {
        FUZZ_REQUIRE(e.Count > MaxElements);
        CheckUntouched(guarded, before);
        const std::string message = TooManyElementsMessage(e.Count);
        FUZZ_REQUIRE(!message.empty());
        FUZZ_REQUIRE(IsValidUtf8(message));
        return;
    } catch (const EMathError& e) {
        const std::string_view what = e.what();
        FUZZ_REQUIRE((dynamic_cast<const EOverflow*>(&e) && what == "Floating point overflow") ||
                     (dynamic_cast<const EInvalidOp*>(&e) && what == "Invalid floating point operation"));
        CheckUntouched(guarded, before);
        return;
    }

    const TDesignResult& r = guarded.Result;
    FUZZ_REQUIRE(r.ElementCount >= 4 && r.ElementCount <= MaxElements);
    CheckBeyondTable(guarded);
    FUZZ_REQUIRE(SameBits(r.LowFreq, accepted.LowFreq) && SameBits(r.HighFreq, accepted.HighFreq));
    FUZZ_REQUIRE(SameBits(r.FeederImpedance, accepted.FeederImpedance));
    FUZZ_REQUIRE(SameBits(r.BoomDiameter, accepted.BoomDiameter) && SameBits(r.Tau, accepted.Tau));
    FUZZ_REQUIRE(SameBits(r.Sigma, input.Sigma));
    if (!accepted.SigmaAuto)
        FUZZ_REQUIRE(SameBits(input.Sigma, accepted.Sigma));
    for (int i = 1; i <= r.ElementCount; ++i)
        FUZZ_REQUIRE(r.Elements[static_cast<std::size_t>(i - 1)].Number == i);

    // Boom halves that would intersect are told of before the results, which follow all the same.
    const std::string overlap = BoomSpacingWarning(r);
    FUZZ_REQUIRE(r.BoomSpacing > 0);
    FUZZ_REQUIRE(overlap == (r.BoomSpacing <= r.BoomDiameter ? BoomOverlap : std::string_view()));

    std::array<std::string, SummaryLineCount> summary;
    try {
        for (int line = 0; line < SummaryLineCount; ++line)
            summary[static_cast<std::size_t>(line)] = BuildSummaryLine(r, line);
    } catch (const EInvalidOp&) {
        FUZZ_REQUIRE(AnySummaryValueUnroundable(r));
        return;
    }
    FUZZ_REQUIRE(!AnySummaryValueUnroundable(r));
    CheckSummary(r, summary);

    for (int i = 1; i <= r.ElementCount; ++i) {
        const TElementRow& row = r.Elements[static_cast<std::size_t>(i - 1)];
        std::array<std::string, 5> cells;
        try {
            cells = BuildElementRow(row);
        } catch (const EInvalidOp&) {
            FUZZ_REQUIRE(AnyRowValueUnroundable(row));
            return;
        }
        FUZZ_REQUIRE(!AnyRowValueUnroundable(row));
        FUZZ_REQUIRE(cells[0] == std::to_string(i));
        for (const std::string& cell : cells)
            FUZZ_REQUIRE(IsValidUtf8(cell));
        CheckNumberText(cells[1], row.Length);
        CheckNumberText(cells[2], row.HalfLength);
        CheckNumberText(cells[3], row.SpacingToPrevious);
        CheckNumberText(cells[4], row.DistanceFromBoomEnd);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    UseTheCommaLocale();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!IsValidUtf8(bytes))
        return -1;
    const TInputTexts texts = SplitTexts(bytes);
    CheckUnderCallerWords(texts, size);

    TDesignInput input;
    std::memset(&input, Filler, sizeof input);
    const TInputVerdict verdict = CheckInputs(texts, input);
    const ExpectedVerdict expected = Recheck(texts);

    FUZZ_REQUIRE(IsValidUtf8(verdict.Message));
    FUZZ_REQUIRE(verdict.Accepted == expected.Accepted);
    FUZZ_REQUIRE(verdict.Message == expected.Message);
    if (!verdict.Accepted) {
        FUZZ_REQUIRE(!verdict.Message.empty());
        return 0;
    }
    FUZZ_REQUIRE(verdict.Message.empty() || verdict.Message == RangeWarning);

    const TDesignInput& e = expected.Input;
    FUZZ_REQUIRE(input.SigmaAuto == e.SigmaAuto);
    FUZZ_REQUIRE(SameBits(input.LowFreq, e.LowFreq) && SameBits(input.HighFreq, e.HighFreq));
    FUZZ_REQUIRE(SameBits(input.FeederImpedance, e.FeederImpedance) && SameBits(input.BoomDiameter, e.BoomDiameter));
    FUZZ_REQUIRE(SameBits(input.Tau, e.Tau));
    if (!input.SigmaAuto)
        FUZZ_REQUIRE(SameBits(input.Sigma, e.Sigma));

    RunDesign(input);
    return 0;
}
