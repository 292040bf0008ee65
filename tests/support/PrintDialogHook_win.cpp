/*
 * Redirects two Windows calls made by Qt's print support by overwriting their slots in that
 * library's import table. A hook's constructor resets the recorded state, finds the slot and swaps
 * in a replacement; its destructor puts the old address back. The replacements are plain functions
 * with no object to reach, so what they record and how they answer lives in this file's globals.
 * Those are shared by all hooks of a type, so keep only one of each alive at a time.
 */
#include "tests/support/PrintDialogHook_win.h"

#include <cstring>
#include <vector>

namespace {

int CallCount = 0;
TPrintDialogRequest Last;
TPrintDialogAnswer Answer = TPrintDialogAnswer::Cancel;
std::vector<HDC> Contexts;  // the printer contexts handed back, which the caller does not delete

using TStartDoc = int(WINAPI*)(HDC, const DOCINFOW*);
TStartDoc OriginalStartDoc = nullptr;
std::vector<std::wstring> StartedNames;

int WINAPI RecordedStartDoc(HDC context, const DOCINFOW* info)
{
    // A job without a name is recorded as an empty string, so the list still has one entry per
    // call.
    StartedNames.emplace_back(info && info->lpszDocName ? info->lpszDocName : L"");
    return OriginalStartDoc(context, info);
}

HRESULT WINAPI AnsweredPrintDialog(LPPRINTDLGEXW dialog)
{
    ++CallCount;
    Last = {dialog->Flags, dialog->hwndOwner};
    // Without DEVNAMES there is no printer to open a context on, so even a Print answer becomes a
    // cancel.
    if (Answer == TPrintDialogAnswer::Cancel || !dialog->hDevNames) {
        dialog->dwResultAction = PD_RESULT_CANCEL;
        return S_OK;
    }
    // Print on the printer the dialog was opened on: its DEVNAMES and DEVMODE come back as they
    // went in, with a device context of that printer, as PD_RETURNDC asks.
    auto* names = static_cast<DEVNAMES*>(GlobalLock(dialog->hDevNames));
    auto* mode = dialog->hDevMode ? static_cast<DEVMODEW*>(GlobalLock(dialog->hDevMode)) : nullptr;
    // wDeviceOffset counts characters from the start of the structure, hence the cast to wchar_t.
    // The context must be created before the unlocks, since both pointers lead into the locked
    // memory.
    dialog->hDC = CreateDCW(nullptr, reinterpret_cast<const wchar_t*>(names) + names->wDeviceOffset, nullptr, mode);
    if (mode)
        GlobalUnlock(dialog->hDevMode);
    GlobalUnlock(dialog->hDevNames);
    if (!dialog->hDC)
        return E_FAIL;
    Contexts.push_back(dialog->hDC);
    dialog->dwResultAction = PD_RESULT_PRINT;
    return S_OK;
}

// The import table entry through which `module` calls `function` of `library`, or nullptr.
void** ImportSlot(HMODULE module, const char* library, const char* function)
{
    // A module handle is the address the library is loaded at, and the offsets in its headers are
    // relative to it.
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!imports.VirtualAddress)
        return nullptr;
    for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name;
         ++entry) {
        if (_stricmp(reinterpret_cast<const char*>(base + entry->Name), library) != 0)
            continue;
        // The loader overwrites the FirstThunk array with function addresses, while
        // OriginalFirstThunk keeps the names. The two run in parallel, so the name at index 3
        // belongs to the slot at index 3.
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(
            base + (entry->OriginalFirstThunk ? entry->OriginalFirstThunk : entry->FirstThunk));
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // An import by ordinal has no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* name = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(name->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

void Write(void** slot, void* value)
{
    DWORD protection = 0;
    // The import table is normally read-only once loaded, so a plain write would fault. The old
    // protection is put back afterwards.
    VirtualProtect(slot, sizeof value, PAGE_READWRITE, &protection);
    *slot = value;
    VirtualProtect(slot, sizeof value, protection, &protection);
}

// Puts `replacement` where Qt's print support calls `function` of `library`; the slot, and in
// `original` what it held, or nullptr when there is no such import.
void** Replace(const char* library, const char* function, void* replacement, void*& original)
{
    // This finds the library only if it is already loaded; otherwise no slot is found and
    // Installed() is false.
    const HMODULE printSupport = GetModuleHandleW(L"Qt6PrintSupport.dll");
    void** slot = printSupport ? ImportSlot(printSupport, library, function) : nullptr;
    if (slot) {
        original = *slot;
        Write(slot, replacement);
    }
    return slot;
}

}  // namespace

TPrintDialogHook::TPrintDialogHook(TPrintDialogAnswer answer)
{
    CallCount = 0;
    Last = {};
    Answer = answer;
    slot_ = Replace("comdlg32.dll", "PrintDlgExW", reinterpret_cast<void*>(&AnsweredPrintDialog), original_);
}

TPrintDialogHook::~TPrintDialogHook()
{
    // The slot is restored first, then the contexts handed out during the hook's life are deleted,
    // so they stay valid until then.
    if (slot_)
        Write(slot_, original_);
    for (const HDC context : Contexts)
        DeleteDC(context);
    Contexts.clear();
}

int TPrintDialogHook::Calls() const
{
    return CallCount;
}

TPrintDialogRequest TPrintDialogHook::LastRequest() const
{
    return Last;
}

TStartDocHook::TStartDocHook()
{
    StartedNames.clear();
    void* original = nullptr;
    slot_ = Replace("gdi32.dll", "StartDocW", reinterpret_cast<void*>(&RecordedStartDoc), original);
    OriginalStartDoc = reinterpret_cast<TStartDoc>(original);
}

TStartDocHook::~TStartDocHook()
{
    if (slot_)
        Write(slot_, reinterpret_cast<void*>(OriginalStartDoc));
}

std::vector<std::wstring> TStartDocHook::DocumentNames() const
{
    return StartedNames;
}
