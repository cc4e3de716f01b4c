#pragma once
#include <cstdint>

namespace tavo::win32 {

/// The parts of the platform's version record that the version tests read.
struct WindowsVersion {
    std::uint32_t platformId = 0;
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
};

/// The NT platform id of the version record.
inline constexpr std::uint32_t platformNT = 2;
/// Stands for "any version" of the platform it names: the test fails there.
inline constexpr std::int32_t noVersion = -1;

WindowsVersion currentWindowsVersion();

/// On NT the NT pair decides, elsewhere the 9x pair; -1 in the deciding pair gives false on NT.
bool isWindowsVersionAtLeast(const WindowsVersion& version, std::int32_t ntMajor, std::int32_t ntMinor,
                             std::int32_t w9xMajor, std::int32_t w9xMinor);
bool isWindowsVersionAtLeast(std::int32_t ntMajor, std::int32_t ntMinor, std::int32_t w9xMajor, std::int32_t w9xMinor);
/// NT with exactly this major version and at least this minor one.
bool isWindowsNTVersion(const WindowsVersion& version, std::int32_t major, std::int32_t minor);
bool isWindowsNTVersion(std::int32_t major, std::int32_t minor);
bool isWindowsNT();

} // namespace tavo::win32
