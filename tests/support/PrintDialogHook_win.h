#pragma once
// Stands in for the system's print dialog while it lives: Qt's print support calls comdlg32's
// PrintDlgExW, and the hook takes its place in the library's import table, records how the dialog
// was asked for and answers as a user who cancels it would. No dialog is shown.

#include <windows.h>

#include <commdlg.h>

struct TPrintDialogRequest {
    DWORD Flags = 0;
    HWND Owner = nullptr;
};

class TPrintDialogHook {
public:
    TPrintDialogHook();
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
