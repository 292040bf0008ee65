#include "tests/sim/ChildProcesses.h"

#include <windows.h>

#include <tlhelp32.h>

#include <cwchar>

std::vector<long long> ChildProcesses()
{
    std::vector<long long> children;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return children;
    const DWORD self = GetCurrentProcessId();
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        // Wine starts its desktop, explorer.exe, from the first program that needs a window
        // while no desktop runs: a test process may be its parent without having started it.
        if (entry.th32ParentProcessID == self && _wcsicmp(entry.szExeFile, L"explorer.exe") != 0)
            children.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return children;
}
