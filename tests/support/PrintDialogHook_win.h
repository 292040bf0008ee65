#pragma once
// Stands in for the system's print dialog while it lives: Qt's print support calls comdlg32's
// PrintDlgExW, and the hook takes its place in the library's import table, records how the dialog
// was asked for and answers as a user who cancels it would, or who presses Print with the printer
// the dialog opened on. No dialog is shown.

#include <windows.h>

#include <commdlg.h>

#include <string>
#include <vector>

struct TPrintDialogRequest {
    DWORD Flags = 0;
    HWND Owner = nullptr;
};

enum class TPrintDialogAnswer { Cancel, Print };

class TPrintDialogHook {
public:
    explicit TPrintDialogHook(TPrintDialogAnswer answer = TPrintDialogAnswer::Cancel);
    ~TPrintDialogHook();
    TPrintDialogHook(const TPrintDialogHook&) = delete;
    TPrintDialogHook& operator=(const TPrintDialogHook&) = delete;

    // Whether the import of PrintDlgExW was found and replaced.
    bool Installed() const { return slot_ != nullptr; }
    int Calls() const;
    TPrintDialogRequest LastRequest() const;

private:
    void** slot_ = nullptr;
    void* original_ = nullptr;
};

// Records the document name of each print job that Qt's print support starts (gdi32's StartDocW,
// replaced in the library's import table in the same way), and starts the job.
class TStartDocHook {
public:
    TStartDocHook();
    ~TStartDocHook();
    TStartDocHook(const TStartDocHook&) = delete;
    TStartDocHook& operator=(const TStartDocHook&) = delete;

    bool Installed() const { return slot_ != nullptr; }
    std::vector<std::wstring> DocumentNames() const;

private:
    void** slot_ = nullptr;
};
