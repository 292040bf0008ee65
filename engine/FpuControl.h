#pragma once
// While it lives, the thread computes as the program must, whatever the caller left: the x87 unit
// at a 64-bit significand, rounding to nearest, exceptions masked; the SSE unit rounding to
// nearest, subnormals kept, exceptions masked. Never throws; by return or throw the caller's
// control words come back exactly.

#include <cstdint>

#if !defined(__x86_64__)
#error "the design computes in the x87 unit's 80-bit format: x86-64 only"
#endif

// The control words themselves, for the guard and for tests that play a caller. GCC's inline
// assembly, the same with mingw-w64 as on Linux.
inline std::uint16_t X87ControlWord()
{
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

// Loading a word that unmasks an exception whose flag is set makes the next x87 instruction trap:
// a caller clears the flags first (ClearX87Flags).
inline void SetX87ControlWord(std::uint16_t word)
{
    asm volatile("fldcw %0" : : "m"(word) : "memory");
}

inline std::uint16_t X87StatusWord()
{
    std::uint16_t word;
    asm volatile("fnstsw %0" : "=m"(word));
    return word;
}

inline void ClearX87Flags()
{
    asm volatile("fnclex" : : : "memory");
}

inline std::uint32_t SseControlWord()
{
    std::uint32_t word;
    asm volatile("stmxcsr %0" : "=m"(word));
    return word;
}

inline void SetSseControlWord(std::uint32_t word)
{
    asm volatile("ldmxcsr %0" : : "m"(word) : "memory");
}

// x87: exception masks in bits 0-5, precision in 8-9 (3 = 64-bit significand), rounding in
// 10-11 (0 = to nearest). SSE: flags in bits 0-5, denormals-are-zero in 6, masks in 7-12, rounding
// in 13-14, flush-to-zero in 15.
inline constexpr std::uint16_t X87Masks = 0x003F;
inline constexpr std::uint16_t X87Precision = 0x0300;
inline constexpr std::uint16_t X87Rounding = 0x0C00;
inline constexpr std::uint16_t X87StatusFlags = 0x00FF;  // the six flags, stack fault, summary
inline constexpr std::uint32_t SseMasks = 0x1F80;
inline constexpr std::uint32_t SseModes = 0xE040;        // rounding, flush-to-zero, denormals-are-zero

// The word the program computes in, from the caller's: the bits above change, the rest stay.
constexpr std::uint16_t ProgramX87Word(std::uint16_t caller)
{
    return static_cast<std::uint16_t>((caller & ~(X87Precision | X87Rounding)) | X87Precision | X87Masks);
}

constexpr std::uint32_t ProgramSseWord(std::uint32_t caller)
{
    return (caller & ~SseModes) | SseMasks;
}

// Every public operation of the engine and of the text rules opens with one of these: it reads
// both words, loads the program's, and loads the caller's back when the scope ends. The four
// loads cost some tens of nanoseconds a guard; a nested call opens its own and loads the same
// words again, so a table row's texts open nine.
//
// The masks: the engine detects overflow and invalid operations by testing the infinities and
// NaNs that masked exceptions give, never by trapping. A caller that unmasks some would otherwise
// trap inside the engine, and after it would meet the flags the engine raised, pending: for that
// caller the x87 status word is given back as it was on entry. A caller with every mask set keeps
// the x87 flags the engine raised, as any library call leaves them. The SSE word comes back whole,
// its flags as the caller left them.
class TFpuControl {
public:
    TFpuControl()
        : callerX87(X87ControlWord()),
          callerSse(SseControlWord())
    {
        if (!AllX87Masked()) {
            callerStatus = X87StatusWord();
            ClearX87Flags();
        }
        SetX87ControlWord(ProgramX87Word(callerX87));
        SetSseControlWord(ProgramSseWord(callerSse));
    }

    ~TFpuControl()
    {
        SetSseControlWord(callerSse);
        if (AllX87Masked()) {
            SetX87ControlWord(callerX87);
            return;
        }
        // The environment as it is now (its register stack untouched), with the caller's control
        // word and flags written in: no exception of the engine's is left pending for the caller.
        std::uint16_t environment[14];
        asm volatile("fnstenv %0" : "=m"(environment));
        environment[0] = callerX87;
        environment[2] =
            static_cast<std::uint16_t>((environment[2] & ~X87StatusFlags) | (callerStatus & X87StatusFlags));
        asm volatile("fldenv %0" : : "m"(environment) : "memory");
    }

    TFpuControl(const TFpuControl&) = delete;
    TFpuControl& operator=(const TFpuControl&) = delete;

private:
    bool AllX87Masked() const { return (callerX87 & X87Masks) == X87Masks; }

    std::uint16_t callerX87;
    std::uint16_t callerStatus = 0;
    std::uint32_t callerSse;
};
