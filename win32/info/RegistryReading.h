#pragma once
#include "core/text/String.h"
#include "win32/system/Handle.h"
#include <cstdint>
#include <optional>
#include <vector>
#include <windows.h>

namespace tavo::win32 {

struct RegistryKeyTraits {
    using Value = HKEY;
    static Value none() noexcept { return nullptr; }
    static void close(Value value) noexcept { ::RegCloseKey(value); }
};
using RegistryKey = THandle<RegistryKeyTraits>;

/// The key opened for reading, or none.
RegistryKey openRegistryKey(HKEY root, const String& path);
/// A text value (REG_SZ or REG_EXPAND_SZ, unexpanded); the null String when it is missing or of another type.
String readRegistryText(HKEY key, const String& name);
/// A REG_DWORD value, or none.
std::optional<std::uint32_t> readRegistryNumber(HKEY key, const String& name);
/// The names of the key's sub-keys in the system's order.
std::vector<String> registrySubKeyNames(HKEY key);

} // namespace tavo::win32
