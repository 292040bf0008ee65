// ParseNumber against a reference built another way: a regular expression for the grammar, the
// exponent's 500 limit counted on its own, and the C library's strtod under the "C" locale for the
// value. The fuzzer's bytes are the text, handed over without a terminating zero so that a read
// past its end is caught. Success and value must agree to the last bit, and a failure must leave
// the caller's value alone.

#include "fuzz/FuzzChecks.h"
#include "text/InputReading.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <regex>
#include <string>
#include <string_view>

namespace {

struct Reading {
    bool Ok;
    double Value;
};

// libstdc++'s regex matcher recurses once per character it consumes, which a text of a few
// thousand digits turns into a stack overflow. Runs of digits and runs of blanks match the grammar
// exactly when one digit or one blank does, so the expression sees each run squeezed to one.
std::string SqueezeRuns(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const char shown = (c >= '0' && c <= '9') ? '0' : c;
        if ((shown == '0' || shown == ' ') && !out.empty() && out.back() == shown)
            continue;
        out.push_back(shown);
    }
    return out;
}

bool MatchesGrammar(std::string_view text)
{
    static const std::regex grammar(R"(^ *[+-]?([0-9]+\.?[0-9]*|\.[0-9]*)([eE][+-]?[0-9]*)? *$)",
                                    std::regex::ECMAScript | std::regex::optimize);
    const std::string squeezed = SqueezeRuns(text);
    return std::regex_match(squeezed, grammar);
}

// Exponent digits are taken while the magnitude is below 500; one more digit after that is an
// error, however many zeros led up to it.
bool ExponentWithinLimit(std::string_view text)
{
    std::size_t i = text.find_first_of("eE");
    if (i == text.npos)
        return true;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    int magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (magnitude >= 500)
            return false;
        magnitude = magnitude * 10 + (text[i] - '0');
    }
    return true;
}

// strtod wants a digit in the mantissa and digits after an exponent mark; the grammar needs
// neither («.» is zero, «5e» is five), so both are filled in before the C library reads the text.
std::string ForStrtod(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    text = text.substr(first, last - first + 1);
    const std::size_t mark = text.find_first_of("eE");
    std::string_view mantissa = text.substr(0, mark);
    std::string_view exponent = mark == text.npos ? std::string_view() : text.substr(mark + 1);

    std::string out;
    if (!mantissa.empty() && (mantissa[0] == '+' || mantissa[0] == '-')) {
        out.push_back(mantissa[0]);
        mantissa.remove_prefix(1);
    }
    out.append(mantissa);
    if (mantissa.find_first_of("0123456789") == mantissa.npos)
        out.append("0");
    if (exponent.find_first_of("0123456789") != exponent.npos) {
        out.push_back('e');
        out.append(exponent);
    }
    return out;
}

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    FUZZ_REQUIRE(c != static_cast<locale_t>(0));
    return c;
}

double StrtodInCLocale(const std::string& text)
{
    const locale_t previous = uselocale(CLocale());
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    uselocale(previous);
    // The text was built to be read whole; anything left over is a fault of this reference.
    FUZZ_REQUIRE(end == text.c_str() + text.size());
    return value;
}

Reading Reference(std::string_view text)
{
    if (!MatchesGrammar(text) || !ExponentWithinLimit(text))
        return {false, 0};
    // strtod reports overflow and underflow alike with ERANGE; only an infinity is a failure here,
    // a value too small reads as zero or a subnormal.
    const double value = StrtodInCLocale(ForStrtod(text));
    if (std::isinf(value))
        return {false, 0};
    return {true, value};
}

void Report(std::string_view text, const char* what, bool ok, double value, const Reading& expected)
{
    // The values in hexadecimal with a point, whatever the process's locale says.
    uselocale(CLocale());
    std::fprintf(stderr, "ParseNumber disagrees with the reference (%s) on \"", what);
    for (const char c : text.substr(0, 200)) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F && c != '"' && c != '\\')
            std::fputc(c, stderr);
        else
            std::fprintf(stderr, "\\x%02x", u);
    }
    std::fprintf(stderr, "\"%s: got %s %a, expected %s %a\n", text.size() > 200 ? "..." : "", ok ? "ok" : "fail",
                 value, expected.Ok ? "ok" : "fail", expected.Value);
}

// Two different starting values, so that a result that depends on what the variable held before,
// or a failure that touches it, shows up.
constexpr std::uint64_t Canaries[] = {0x7ff8'dead'beef'cafeULL, 0xbff0'0000'0000'0000ULL};

// A few rows the reference itself must get right, checked once at start-up: a fault in the
// reference would otherwise look like a fault of ParseNumber, or hide one.
void SelfCheck()
{
    const struct {
        std::string_view Text;
        bool Ok;
        double Value;
    } rows[] = {
        {"140.000", true, 140},
        {" 140 ", true, 140},
        {"+140", true, 140},
        {"5e", true, 5},
        {"1e+", true, 1},
        {".", true, 0},
        {"-.", true, -0.0},
        {".5", true, 0.5},
        {"12.", true, 12},
        {"8e-1", true, 0.8},
        {"1e-400", true, 0},
        {"1e-0499", true, 0},
        {"0e500", true, 0},
        {"4.9e-324", true, 0x1p-1074},
        {"1e000000000000000000000300", true, 1e300},
        {"1e0499", false, 0},
        {"1e400", false, 0},
        {"1e500", false, 0},
        {"1e5000", false, 0},
        {"00000e5000", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"+", false, 0},
        {"e5", false, 0},
        {"140,5", false, 0},
        {"1 300", false, 0},
        {"\t1", false, 0},
        {"1.2.3", false, 0},
        {"5-", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"0x10", false, 0},
    };
    for (const auto& row : rows) {
        const Reading got = Reference(row.Text);
        const bool sameValue = std::bit_cast<std::uint64_t>(got.Value) == std::bit_cast<std::uint64_t>(row.Value);
        if (got.Ok != row.Ok || (row.Ok && !sameValue)) {
            Report(row.Text, "self-check: the reference's reading, then the table's", got.Ok, got.Value,
                   {row.Ok, row.Value});
            __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A reader that follows the locale would take «140,5» and refuse «140.5», and the reference,
    // fixed to "C", would not.
    UseTheCommaLocale();
    SelfCheck();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Reading expected = Reference(text);
    for (const std::uint64_t canary : Canaries) {
        double value = std::bit_cast<double>(canary);
        const bool ok = ParseNumber(text, value);
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
        const bool agrees = ok == expected.Ok &&
                            (ok ? bits == std::bit_cast<std::uint64_t>(expected.Value) : bits == canary);
        if (!agrees) {
            Report(text, ok == expected.Ok ? "value" : "success", ok, value, expected);
            __builtin_trap();
        }
    }
    return 0;
}
