#pragma once
// The floating-point control words a caller of the engine or of the text rules may leave on the
// thread, and a call made under them: the tests that prove the results, bit for bit, and the
// caller's words afterwards do not depend on what the call found.

#include "engine/FpuControl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string_view>

struct TCallerWords {
    std::string_view Name;
    std::uint16_t X87;
    std::uint32_t Sse;
};

inline void PrintTo(const TCallerWords& c, std::ostream* os) { *os << c.Name; }

// What the processes of both platforms start with, and what the program computes in: the
// reference that every other caller's results are compared with.
inline constexpr TCallerWords ProgramWords{"Program", 0x037F, 0x1F80};

// Bit 6 of the x87 word reads back as 1 whatever was loaded, so every word here carries it.
inline constexpr TCallerWords CallerWords[] = {
    // Precision: 53 bits is what Windows gives a new thread and what many programs set.
    {"Double53", 0x027F, 0x1F80},
    {"Single24", 0x007F, 0x1F80},
    // Rounding, alone and with a shorter precision.
    {"TowardZero", 0x0F7F, 0x1F80},
    {"Upward", 0x0B7F, 0x1F80},
    {"Downward", 0x077F, 0x1F80},
    {"Double53TowardZero", 0x0E7F, 0x1F80},
    // A runtime that traps on overflow, invalid operations and division by zero.
    {"TrapsOnOverflowInvalidAndZeroDivide", 0x1372, 0x1F80},
    // The SSE unit's own word: rounding, subnormals flushed and read as zero, traps.
    {"SseTowardZero", 0x037F, 0x7F80},
    {"SseFlushesSubnormals", 0x037F, 0x9FC0},
    {"SseTrapsOnOverflowInvalidAndZeroDivide", 0x037F, 0x1900},
    {"AllOfThemAtOnce", 0x1E72, 0xF940},
};

// What a call left on the thread.
struct TLeftWords {
    std::uint16_t X87;
    std::uint16_t X87Status;
    std::uint32_t Sse;
};

// Runs `call` with the caller's words in place and reads them back at once, before the test's own
// words return. `call` catches the errors it expects itself, so the words are read after them.
template <class Call>
TLeftWords CallUnder(const TCallerWords& caller, Call&& call)
{
    const std::uint16_t ownX87 = X87ControlWord();
    const std::uint32_t ownSse = SseControlWord();
    const auto restore = [&] {
        ClearX87Flags();
        SetX87ControlWord(ownX87);
        SetSseControlWord(ownSse);
    };
    // A flag left over from the test's own arithmetic would trap once its mask is cleared.
    ClearX87Flags();
    SetX87ControlWord(caller.X87);
    SetSseControlWord(caller.Sse);
    try {
        call();
    } catch (...) {
        restore();
        throw;
    }
    const TLeftWords left{X87ControlWord(), X87StatusWord(), SseControlWord()};
    restore();
    return left;
}

// The caller's control words exactly (the SSE word's flags aside, which a call may raise), and no
// x87 exception pending that the caller unmasked: it would trap at the caller's next instruction.
inline testing::AssertionResult GaveTheWordsBack(const TCallerWords& caller, const TLeftWords& left)
{
    constexpr std::uint32_t SseFlags = 0x003F;
    const unsigned pending = left.X87Status & ~caller.X87 & X87Masks;
    if (left.X87 == caller.X87 && (left.Sse & ~SseFlags) == (caller.Sse & ~SseFlags) && pending == 0)
        return testing::AssertionSuccess();
    std::ostringstream found;
    found << std::hex << std::showbase << "x87 word " << left.X87 << " for " << caller.X87 << ", SSE word "
          << left.Sse << " for " << caller.Sse << ", x87 exceptions pending " << pending;
    return testing::AssertionFailure() << found.str();
}
