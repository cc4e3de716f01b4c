#include "data/variants/DoubleText.h"
#include "core/text/StringConversions.h"
#include <charconv>

namespace tavo {

namespace {

constexpr int significantDigits = 6;

} // namespace

String formatDouble(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, significantDigits);
    return fromCP(text, static_cast<int>(result.ptr - text));
}

int writeDoubleExactly(double value, char (&text)[exactDoubleTextCapacity]) {
    return static_cast<int>(std::to_chars(text, text + sizeof text, value).ptr - text);
}

String formatDoubleExactly(double value) {
    char text[exactDoubleTextCapacity];
    return fromCP(text, writeDoubleExactly(value, text));
}

} // namespace tavo
