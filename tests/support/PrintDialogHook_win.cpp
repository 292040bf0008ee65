#include "tests/support/PrintDialogHook_win.h"

#include <cstring>

namespace {

int CallCount = 0;
TPrintDialogRequest Last;

HRESULT WINAPI CancelledPrintDialog(LPPRINTDLGEXW dialog)
{
    ++CallCount;
    Last = {dialog->Flags, dialog->hwndOwner};
    dialog->dwResultAction = PD_RESULT_CANCEL;
    return S_OK;
}

// The import table entry through which `module` calls `function` of `library`, or nullptr.
void** ImportSlot(HMODULE module, const char* library, const char* function)
{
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
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(
            base + (entry->OriginalFirstThunk ? entry->OriginalFirstThunk : entry->FirstThunk));
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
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
    VirtualProtect(slot, sizeof value, PAGE_READWRITE, &protection);
    *slot = value;
    VirtualProtect(slot, sizeof value, protection, &protection);
}

}  // namespace

TPrintDialogHook::TPrintDialogHook()
{
    CallCount = 0;
    Last = {};
    const HMODULE printSupport = GetModuleHandleW(L"Qt6PrintSupport.dll");
    if (!printSupport)
        return;
    slot_ = ImportSlot(printSupport, "comdlg32.dll", "PrintDlgExW");
    if (!slot_)
        return;
    original_ = *slot_;
    Write(slot_, reinterpret_cast<void*>(&CancelledPrintDialog));
}

TPrintDialogHook::~TPrintDialogHook()
{
    if (slot_)
        Write(slot_, original_);
}

int TPrintDialogHook::Calls() const
{
    return CallCount;
}

TPrintDialogRequest TPrintDialogHook::LastRequest() const
{
    return Last;
}
