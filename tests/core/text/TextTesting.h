/*
 * Helpers that turn strings into code points or bytes and back, so that tests can compare contents
 * whatever the encoding.
 */
#pragma once
#include "core/text/CString.h"
#include "core/text/String.h"
#include "core/text/StringConversions.h"
#include "tests/support/GuardedBytes.h"
#include <cstdint>
#include <string>
#include <vector>
#include <windows.h>

namespace tavo::testing {

/// The code points of a string, read with nextChar.
inline std::u32string codePoints(const IString& text) {
    std::u32string result;
    StringPosition at{0, 0};
    // Counts by length instead of stopping at 0, because a text may itself contain U+0000.
    for (std::int32_t i = 0; i < text.length(); ++i)
        result += static_cast<char32_t>(text.nextChar(at));
    return result;
}

inline String fromCodePoints(const std::u32string& text) {
    std::vector<unsigned int> units(text.begin(), text.end());
    return fromUTF32(units.data(), static_cast<int>(units.size()));
}

inline std::vector<std::uint8_t> bytesOf(const IString& text) {
    const auto* data = static_cast<const std::uint8_t*>(text.data());
    return {data, data + text.byteLength()};
}

// The string borrows the bytes and is marked unterminated, so the caller must keep them alive
// while it is in use.
inline String stringOver(const void* data, int byteLength, const P<ICharEncoding>& encoding) {
    return String(P<IString>(makeCString(data, byteLength, -1, false, encoding, StringStorageMode::borrow)));
}

using tests::GuardedBytes;

} // namespace tavo::testing
