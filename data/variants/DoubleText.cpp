#include "data/variants/DoubleText.h"
#include "core/text/StringConversions.h"
#include <charconv>

namespace tavo {

namespace {

constexpr int significantDigits = 6;
/// Room for the longest shortest form, "-2.2250738585072014e-308", and more.
constexpr int exactTextCapacity = 32;

} // namespace

String formatDouble(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, significantDigits);
    return fromCP(text, static_cast<int>(result.ptr - text));
}

String formatDoubleExactly(double value) {
    char text[exactTextCapacity];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return fromCP(text, static_cast<int>(result.ptr - text));
}

} // namespace tavo
