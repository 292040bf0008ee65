/*
 * Runs one child process under Windows and gathers what it says, with paths and arguments
 * converted from UTF-8 to the wide strings the system calls take. The child inherits the write
 * ends of two pipes, and a thread for each read end collects the text while the main thread waits
 * on the process. Both threads are joined before the result is judged, so the texts are complete
 * by then. The report handle travels through this process's own environment, which is changed
 * around the start.
 */
#include "bench/startup/HarnessProcess.h"

#include "bench/startup/Clock.h"

#include <windows.h>

#include <thread>

namespace bench::harness {

namespace {

std::wstring Wide(std::string_view text)
{
    // The conversion call fails on a length of zero, so empty text is answered here.
    if (text.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size);
    return result;
}

std::string Utf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr,
                        nullptr);
    return result;
}

// One word of a command line as the C runtime splits it again: quoted, with the backslashes before
// a quote doubled.
std::wstring Quoted(std::wstring_view word)
{
    std::wstring result = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote, each pending backslash is doubled and one more escapes the quote: one
        // backslash and a quote become three backslashes and a quote. Before any other character
        // the backslashes stay as they were.
        result.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        result += c;
    }
    // Trailing backslashes stand before the closing quote, so they are doubled too; a word ending
    // in one backslash gets two, and the quote still closes the word.
    result.append(2 * backslashes, L'\\');
    return result + L"\"";
}

struct TPipe {
    HANDLE Read = nullptr;
    HANDLE Write = nullptr;  // inherited by the child, closed here once it runs
};

TPipe InheritedPipe()
{
    // Both ends are created inheritable, then the read end is taken back, so that the child
    // receives only the write end.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    TPipe pipe;
    if (!CreatePipe(&pipe.Read, &pipe.Write, &inherit, 0) || !SetHandleInformation(pipe.Read, HANDLE_FLAG_INHERIT, 0))
        Die("CreatePipe failed");
    return pipe;
}

// Reads the pipe until every writer has closed it.
void Drain(HANDLE pipe, std::string& sink)
{
    char buffer[4096];
    DWORD n = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &n, nullptr) && n > 0)
        sink.append(buffer, n);
    CloseHandle(pipe);
}

}  // namespace

std::string ProgramBeside(std::string_view name)
{
    std::wstring self(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
        if (n == 0)
            Die("GetModuleFileNameW failed");
        // A path that does not fit is cut and the returned length equals the buffer size, so only
        // a smaller value is a whole path; otherwise the buffer doubles, 260 to 520 and so on.
        if (n < self.size()) {
            self.resize(n);
            break;
        }
        self.resize(2 * self.size());
    }
    return Utf8(self.substr(0, self.find_last_of(L"\\/") + 1)) + std::string(name) + ".exe";
}

void SetEnvironment(const char* name, const char* value)
{
    // An empty value removes the variable.
    SetEnvironmentVariableW(Wide(name).c_str(), *value ? Wide(value).c_str() : nullptr);
}

// The child finds its report channel's handle in MIRDEX_BENCH_REPORT; its standard output and error
// share the second pipe.
TChild RunChild(const std::string& path, const std::vector<std::string>& arguments, std::int64_t timeoutNs)
{
    TPipe report = InheritedPipe();
    TPipe output = InheritedPipe();
    // Must precede CreateProcessW: the child is given no environment block of its own and so gets
    // a copy of this process's environment as it stands at the start.
    SetEnvironment("MIRDEX_BENCH_REPORT",
                   std::to_string(reinterpret_cast<std::uintptr_t>(report.Write)).c_str());

    // Kept in a string of its own because CreateProcessW may write into the command line it is
    // given.
    std::wstring commandLine = Quoted(Wide(path));
    for (const std::string& a : arguments)
        commandLine += L" " + Quoted(Wide(a));

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output.Write;
    startup.hStdError = output.Write;
    PROCESS_INFORMATION process{};

    TChild child;
    // Wine now and then refuses a start with an internal error (1359) and takes the next one.
    for (int attempt = 1;; ++attempt) {
        // Read anew for each attempt, so neither a refused start nor the pause after it counts
        // towards the child's time.
        child.StartedNs = clock::NowNs();
        if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                           &process))
            break;
        const DWORD error = GetLastError();
        if (attempt == 3)
            Die(path + ": CreateProcess failed with error " + std::to_string(error));
        Sleep(100);
    }
    CloseHandle(process.hThread);
    // Drain ends only when no write end is open, so this process must give up its own copies.
    CloseHandle(report.Write);
    CloseHandle(output.Write);
    SetEnvironment("MIRDEX_BENCH_REPORT", "");

    // One thread per pipe: a child that fills one pipe would block if nobody read it while the
    // other was being drained.
    std::thread reportReader(Drain, report.Read, std::ref(child.Report));
    std::thread outputReader(Drain, output.Read, std::ref(child.Output));
    // The limit runs from the start of the child, so the time already spent since then is taken
    // off; a negative rest becomes a wait of 0.
    const std::int64_t left = child.StartedNs + timeoutNs - clock::NowNs();
    const bool ended =
        WaitForSingleObject(process.hProcess, left > 0 ? static_cast<DWORD>(left / 1'000'000) : 0) == WAIT_OBJECT_0;
    if (!ended)
        TerminateProcess(process.hProcess, 1);
    // Both pipes close when the child has gone.
    reportReader.join();
    outputReader.join();
    // Checked after the joins, so that the message carries all the output read before the child
    // was ended.
    if (!ended)
        Die(path + ": no end after " + std::to_string(timeoutNs / 1'000'000'000) + " s\n" + child.Output);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    child.Succeeded = code == 0;
    child.Status = "status " + std::to_string(code);
    return child;
}

}  // namespace bench::harness
