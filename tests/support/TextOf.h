#pragma once
#include "core/text/String.h"
#include "core/text/StringConversions.h"

#include <string>

namespace tavo::test {

/// A String as UTF-8 bytes, for comparisons and failure output.
inline std::string textOf(const String& text) {
    String bytes = toUTF8(text);
    return std::string(bytes.narrowData(), static_cast<std::size_t>(bytes->byteLength()));
}

} // namespace tavo::test
