/*
 * Reads the Windows version and compares it with wanted versions. The forms without a
 * WindowsVersion argument read the running system anew on each call and hand the record to the
 * forms that only compare, so those work for any version passed in.
 */
#include "win32/system/WindowsVersion.h"
#include <windows.h>

namespace tavo::win32 {

namespace {

// The minor number counts only when the majors are equal: 6.1 is at least 5.2 but not 6.2. A
// wanted -1 becomes 4294967295, which no real version reaches.
bool atLeast(const WindowsVersion& version, std::int32_t major, std::int32_t minor) {
    auto wantedMajor = static_cast<std::uint32_t>(major);
    return version.major > wantedMajor ||
           (version.major == wantedMajor && version.minor >= static_cast<std::uint32_t>(minor));
}

} // namespace

WindowsVersion currentWindowsVersion() {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    // On failure the zero record stands for a platform other than NT.
    if (!::GetVersionExW(&info))
        return WindowsVersion{};
    // Windows 8.1 and later report 6.2 here unless the program's manifest declares support for
    // them.
    return WindowsVersion{info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion};
}

bool isWindowsVersionAtLeast(const WindowsVersion& version, std::int32_t ntMajor, std::int32_t ntMinor,
                             std::int32_t w9xMajor, std::int32_t w9xMinor) {
    if (version.platformId == platformNT)
        return ntMajor != noVersion && ntMinor != noVersion && atLeast(version, ntMajor, ntMinor);
    return atLeast(version, w9xMajor, w9xMinor);
}

bool isWindowsVersionAtLeast(std::int32_t ntMajor, std::int32_t ntMinor, std::int32_t w9xMajor, std::int32_t w9xMinor) {
    return isWindowsVersionAtLeast(currentWindowsVersion(), ntMajor, ntMinor, w9xMajor, w9xMinor);
}

bool isWindowsNTVersion(const WindowsVersion& version, std::int32_t major, std::int32_t minor) {
    // A newer major does not pass: asked for 6.0, 6.1 gives true and 10.0 gives false.
    return version.platformId == platformNT && major != noVersion && minor != noVersion &&
           version.major == static_cast<std::uint32_t>(major) && version.minor >= static_cast<std::uint32_t>(minor);
}

bool isWindowsNTVersion(std::int32_t major, std::int32_t minor) {
    return isWindowsNTVersion(currentWindowsVersion(), major, minor);
}

bool isWindowsNT() {
    return currentWindowsVersion().platformId == platformNT;
}

} // namespace tavo::win32
