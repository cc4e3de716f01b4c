#include "win32/info/RegistryReading.h"
#include "core/text/StringConversions.h"

namespace tavo::win32 {

namespace {

constexpr DWORD keyNameCapacity = 256;

} // namespace

RegistryKey openRegistryKey(HKEY root, const String& path) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(root, toWChar(path).wideData(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return RegistryKey();
    return RegistryKey(key);
}

String readRegistryText(HKEY key, const String& name) {
    const String wideName = toWChar(name);
    DWORD type = 0;
    DWORD bytes = 0;
    if (::RegQueryValueExW(key, wideName.wideData(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return String(String::null);
    std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
    if (::RegQueryValueExW(key, wideName.wideData(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &bytes) !=
        ERROR_SUCCESS)
        return String(String::null);
    return fromWChar(text.data());
}

std::optional<std::uint32_t> readRegistryNumber(HKEY key, const String& name) {
    DWORD type = 0;
    DWORD value = 0;
    DWORD bytes = sizeof value;
    if (::RegQueryValueExW(key, toWChar(name).wideData(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &bytes) !=
            ERROR_SUCCESS ||
        type != REG_DWORD)
        return std::nullopt;
    return value;
}

std::vector<String> registrySubKeyNames(HKEY key) {
    std::vector<String> names;
    wchar_t name[keyNameCapacity];
    for (DWORD index = 0;; ++index) {
        DWORD length = keyNameCapacity;
        if (::RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.push_back(fromWChar(name, static_cast<int>(length)));
    }
    return names;
}

} // namespace tavo::win32
