#pragma once
// What both fuzz targets check with: a broken invariant prints what broke and traps, so that
// libFuzzer keeps the input as a crash; a strict UTF-8 test for every text a window would show; and
// the process locale with a comma decimal separator, without which neither runs.

#include <clocale>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

[[noreturn]] inline void FuzzFailure(const char* condition, int line)
{
    std::fprintf(stderr, "invariant broken at line %d: %s\n", line, condition);
    std::fflush(stderr);
    __builtin_trap();
}

#define FUZZ_REQUIRE(condition) ((condition) ? void() : FuzzFailure(#condition, __LINE__))

// Both targets run in ru_RU.UTF-8, whose decimal separator is a comma, so that any reading or
// writing of numbers that follows the locale gives itself away. A run without it would prove
// nothing of the kind: it ends before the first input, with a failure status.
inline void UseTheCommaLocale()
{
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8")) {
        std::fprintf(stderr, "ru_RU.UTF-8 is not installed; run scripts/setup to generate it\n");
        std::exit(1);
    }
}

// Well-formed UTF-8 as a Qt label would take it without replacement characters: no overlong
// forms, no surrogates, nothing above U+10FFFF, no truncated sequence.
inline bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length;
        char32_t code;
        char32_t smallest;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1Fu;
            smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
            smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
            smallest = 0x10000;
        } else {
            return false;
        }
        if (text.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u)
                return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}
