#include "bench/startup/ProbeSystem.h"

#include <windows.h>
#include <psapi.h>
#include <shellapi.h>

#include <cstdlib>

namespace bench::system {

namespace {

// The harness hands the write end of its report pipe over as an inherited handle and names it in
// this variable; read before main() runs, as on Linux.
const HANDLE ReportHandle = [] {
    const char* named = std::getenv("MIRDEX_BENCH_REPORT");
    if (!named || !*named)
        return GetStdHandle(STD_ERROR_HANDLE);
    return reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(std::strtoull(named, nullptr, 10)));
}();

std::string Utf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string result(static_cast<std::size_t>(size - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    return result;
}

}  // namespace

void WriteReport(std::string_view line)
{
    DWORD written = 0;
    WriteFile(ReportHandle, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

// The peak working set: what Windows counts as resident.
std::int64_t PeakResidentKb()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    return static_cast<std::int64_t>(counters.PeakWorkingSetSize / 1024);
}

std::vector<std::string> CommandLineWords()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> words;
    if (!arguments)
        return words;
    for (int i = 0; i < count; ++i)
        words.push_back(Utf8(arguments[i]));
    LocalFree(arguments);
    return words;
}

}  // namespace bench::system
