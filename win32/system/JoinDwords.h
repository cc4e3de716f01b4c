#pragma once
#include <cstdint>

namespace tavo::win32 {

/// The 64-bit value that Windows hands over as a high and a low DWORD (file sizes, file times).
constexpr std::uint64_t joinDwords(std::uint32_t high, std::uint32_t low) {
    return (std::uint64_t{high} << 32) | low;
}

} // namespace tavo::win32
