#pragma once
#include <windows.h>

namespace tavo::win32 {

/// Sets the function pointer to the module's export of that name; null when the module or the
/// export is missing.
template <class Function>
void lookUpFunction(HMODULE module, const char* name, Function& function) {
    function = module ? reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module, name))) : nullptr;
}

} // namespace tavo::win32
