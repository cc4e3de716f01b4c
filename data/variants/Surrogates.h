#pragma once

namespace tavo {

/// UTF-16 surrogates: a high one followed by a low one stands for one character above U+FFFF.
inline constexpr wchar_t firstHighSurrogate = 0xD800;
inline constexpr wchar_t firstLowSurrogate = 0xDC00;
inline constexpr wchar_t lastLowSurrogate = 0xDFFF;

constexpr bool isHighSurrogate(wchar_t c) {
    return c >= firstHighSurrogate && c < firstLowSurrogate;
}
constexpr bool isLowSurrogate(wchar_t c) {
    return c >= firstLowSurrogate && c <= lastLowSurrogate;
}
constexpr bool isSurrogate(wchar_t c) {
    return c >= firstHighSurrogate && c <= lastLowSurrogate;
}

} // namespace tavo
