#include "TextTestSupport.h"

#include "text/InputReading.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace {

// Any finite double, every exponent equally likely: a random bit pattern, NaNs and infinities
// drawn again.
double RandomFinite(std::mt19937_64& rng)
{
    for (;;) {
        const double x = std::bit_cast<double>(rng());
        if (std::isfinite(x))
            return x;
    }
}

std::string Shortest(double x, std::chars_format format)
{
    char buffer[400];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, x, format);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buffer, r.ptr);
}

std::string Scientific(long double x, int precision)
{
    char buffer[1200];
    const std::to_chars_result r =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, precision);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buffer, r.ptr);
}

// The texts that to_chars writes for x always read back as x: its shortest round-trip text in
// each of its forms, the fixed one with hundreds of digits for large and tiny values, and 17
// significant digits. Blanks and a plus sign do not change the value.
TEST(ParseNumberProperty, ReadsBackWhatToCharsWrites)
{
    std::mt19937_64 rng(20240517);
    std::uniform_real_distribution<double> everyday(-5000.0, 5000.0);
    for (int i = 0; i < 20000; ++i) {
        const double x = (i % 4 == 0) ? everyday(rng) : RandomFinite(rng);
        const std::string texts[] = {
            Shortest(x, std::chars_format::general),
            Shortest(x, std::chars_format::fixed),
            Shortest(x, std::chars_format::scientific),
            Scientific(x, 16),
            "  " + Shortest(x, std::chars_format::general) + " ",
            (std::signbit(x) ? "" : "+") + Shortest(x, std::chars_format::scientific),
        };
        for (const std::string& text : texts) {
            double value = Untouched;
            ASSERT_TRUE(ParseNumber(text, value)) << text;
            ASSERT_EQ(Bits(value), Bits(x)) << text;
        }
    }
}

// The exact midpoint between two neighbouring doubles, written out in full (it needs up to 767
// digits), rounds to the even one; a nudge 30 digits beyond its last digit, either way, decides it.
// This is where a conversion that drops digits or rounds twice goes wrong.
TEST(ParseNumberProperty, MidpointsRoundToEvenAndNudgedMidpointsAway)
{
    std::mt19937_64 rng(77);
    for (int i = 0; i < 3000; ++i) {
        const double lower = std::fabs(RandomFinite(rng));
        const double upper = std::nextafter(lower, INFINITY);
        if (!std::isfinite(upper))
            continue;
        // The midpoint needs one bit more than a double has: exact in the 64-bit significand.
        const long double midpoint = (static_cast<long double>(lower) + upper) / 2;
        const std::string exact = Scientific(midpoint, 800);
        const std::size_t mark = exact.find('e');
        std::string digits = exact.substr(0, mark);
        const std::string exponent = exact.substr(mark);
        while (digits.back() == '0')
            digits.pop_back();
        if (digits.back() == '.')
            digits.pop_back();
        const std::string point = digits.find('.') == std::string::npos ? "." : "";

        const bool lowerIsEven = (std::bit_cast<std::uint64_t>(lower) & 1) == 0;
        std::string below = digits;
        --below.back();  // the last digit kept is not 0
        below += point + std::string(30, '9') + exponent;
        const std::string above = digits + point + std::string(29, '0') + "1" + exponent;

        double value = Untouched;
        ASSERT_TRUE(ParseNumber(digits + exponent, value)) << exact;
        EXPECT_EQ(Bits(value), Bits(lowerIsEven ? lower : upper)) << exact;
        ASSERT_TRUE(ParseNumber(below, value)) << below;
        EXPECT_EQ(Bits(value), Bits(lower)) << below;
        ASSERT_TRUE(ParseNumber(above, value)) << above;
        EXPECT_EQ(Bits(value), Bits(upper)) << above;
    }
}

// Small slips around a good number: each must fail and leave the value alone.
std::string NearMiss(std::mt19937_64& rng, int kind)
{
    std::uniform_real_distribution<double> magnitude(0.001, 5000.0);
    std::string good = Shortest(magnitude(rng), std::chars_format::fixed);
    if (good.find('.') == std::string::npos)
        good += ".5";
    std::uniform_int_distribution<std::size_t> position(0, good.size());
    const std::size_t at = position(rng);
    switch (kind) {
    case 0:  // a second point, anywhere
        return good.insert(at, ".");
    case 1:  // the comma of the regional settings
        return good.replace(good.find('.'), 1, ",");
    case 2: {  // a tab where a blank would do
        const std::string_view places[] = {"\t", " \t", "\t "};
        const std::string_view tab = places[at % 3];
        return (at % 2 == 0) ? std::string(tab) + good : good + std::string(tab);
    }
    case 3: {  // a unit after the number
        const std::string_view units[] = {" МГц", "MHz", "мм", " Ом", "m", "%"};
        return good + std::string(units[at % 6]);
    }
    case 4: {  // words that other conversions accept
        const std::string_view words[] = {"inf", "nan", "-inf", "+INF", "NaN", " infinity", "nan(1)", "0x1p3"};
        return std::string(words[at % 8]);
    }
    case 5: {  // a sign with nothing after it
        const std::string_view signs[] = {"+", "-", " + ", "  -", "+e5", "-e"};
        return std::string(signs[at % 6]);
    }
    case 6:  // an exponent of 501: too large for a double however small the mantissa
        return good + ((at % 2 == 0) ? "e501" : "E+501");
    default:  // an exponent with a digit left over after its magnitude has reached 500
        return good + ((at % 2 == 0) ? "e-5010" : "e50100");
    }
}

TEST(ParseNumberProperty, NearMissesAllFail)
{
    std::mt19937_64 rng(31337);
    for (int i = 0; i < 8000; ++i) {
        const std::string text = NearMiss(rng, i % 8);
        double value = Untouched;
        EXPECT_FALSE(ParseNumber(text, value)) << '"' << text << '"';
        EXPECT_EQ(Bits(value), Bits(Untouched)) << '"' << text << '"';
    }
}

}  // namespace
