/*
 * Finds the process's windows whose procedure lies in this module's address range and detaches
 * them before that code goes away. The range comes from the loaded image's headers, the windows
 * from two enumerations filtered by process. retireModuleWindows then makes two passes, replacing
 * procedures first and removing windows second.
 */
#include "plugin/ModuleWindows.h"

#include "win32/system/CMessageWindow.h"

#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <iterator>
#include <vector>

namespace rollcast {
namespace {

/// The address range of this module's image.
struct ModuleRange {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    bool holds(std::uintptr_t address) const { return address >= begin && address < end; }
};

// Looks the module up by an address inside it, so no file name is needed, and takes no reference
// that would keep it loaded. The handle is the image's base address, where its headers start.
// Without a handle the range is empty and holds nothing.
ModuleRange thisModule() {
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&thisModule), &module);
    if (!module)
        return {};
    auto base = reinterpret_cast<std::uintptr_t>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + static_cast<std::uintptr_t>(dos->e_lfanew));
    return {base, base + nt->OptionalHeader.SizeOfImage};
}

BOOL CALLBACK collectWindow(HWND window, LPARAM windows) {
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

/// Every window of this process: the top-level ones, the message-only ones and all their descendants.
std::vector<HWND> processWindows() {
    std::vector<HWND> roots;
    ::EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&roots));
    // EnumWindows leaves out message-only windows; these are walked by passing each one found as
    // the place to continue from.
    for (HWND window = nullptr; (window = ::FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr));)
        roots.push_back(window);
    const DWORD process = ::GetCurrentProcessId();
    std::vector<HWND> windows;
    for (HWND root : roots) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(root, &owner);
        if (owner != process)
            continue;
        windows.push_back(root);
        ::EnumChildWindows(root, collectWindow, reinterpret_cast<LPARAM>(&windows));
    }
    return windows;
}

bool isFacadeWindow(HWND window) {
    wchar_t name[64] = {};
    return ::GetClassNameW(window, name, static_cast<int>(std::size(name))) > 0 &&
           std::wcscmp(name, tavo::win32::CMessageWindow::windowClassName) == 0;
}

} // namespace

void retireModuleWindows() {
    const ModuleRange module = thisModule();
    if (!module.begin)
        return;
    std::vector<HWND> retired;
    for (HWND window : processWindows()) {
        auto procedure = static_cast<std::uintptr_t>(::GetWindowLongPtrW(window, GWLP_WNDPROC));
        if (!module.holds(procedure) || isFacadeWindow(window))
            continue;
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&::DefWindowProcW));
        retired.push_back(window);
    }
    // Only once none of them can reach this module: destroying a parent also destroys its children.
    for (HWND window : retired) {
        if (!::IsWindow(window))
            continue;
        // DestroyWindow works only on the owning thread. For other threads WM_CLOSE is posted, not
        // sent, so unloading does not wait for them; the default procedure answers it by
        // destroying the window.
        if (::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId())
            ::DestroyWindow(window);
        else
            ::PostMessageW(window, WM_CLOSE, 0, 0);
    }
}

} // namespace rollcast
