#pragma once
#include "core/text/String.h"
#include <cstdint>
#include <windows.h>

namespace tavo::win32 {

/// What the product name is made of; the system gives each of these on its own.
struct WindowsProductFacts {
    /// False when neither version query answered.
    bool haveVersion = false;
    OSVERSIONINFOEXW version{};
    /// PROCESSOR_ARCHITECTURE_* of the native system.
    WORD architecture = 0;
    /// The edition number of GetProductInfo (major 6 only).
    DWORD productType = 0;
    /// The 6.3 release that reports itself as 6.2.
    bool reportsSixPointThree = false;
    /// The system metric of the R2 release of Server 2003.
    bool serverR2 = false;
};

/// The name of the release, edition, service pack, build and word size, such as
/// "Microsoft Windows 7 Professional Service Pack 1 (build 7601), 64-bit".
String windowsProductName(const WindowsProductFacts& facts);
/// The facts of the running system.
WindowsProductFacts currentWindowsProductFacts();
/// The system's version verification of major, minor and service-pack major, each for equality.
bool isWindowsVersion(std::uint32_t major, std::uint32_t minor, std::uint32_t servicePackMajor);

/// The release tests of the system facade over one version record.
enum class WindowsRelease {
    NT,
    Windows98Or2000OrLater,
    WindowsMEOr2000OrLater,
    Windows2000OrLater,
    WindowsXPOrServer2003,
    WindowsXPOrLater,
    WindowsVistaOrLater,
    Windows7OrLater,
    Windows8OrLater,
};
struct WindowsVersion;
bool isWindowsRelease(const WindowsVersion& version, WindowsRelease release);

} // namespace tavo::win32
