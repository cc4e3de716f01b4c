#pragma once
#include <cstdint>

namespace tavo {

/// A character index together with the byte offset of that character in one string's encoded
/// data. A position belongs to the string that produced it; {-1, -1} (npos) means none.
struct StringPosition {
    std::int32_t charIndex = 0;
    std::int32_t byteOffset = 0;

    static const StringPosition npos;

    constexpr bool isNpos() const { return charIndex < 0; }
    friend constexpr bool operator==(const StringPosition&, const StringPosition&) = default;
};

inline constexpr StringPosition StringPosition::npos{-1, -1};

} // namespace tavo
