#pragma once
#include "core/text/String.h"
#include "core/text/StringConversions.h"
#include <string>

namespace tests {

/// A String as UTF-8 for comparisons and failure messages; the null string reads "<null>".
inline std::string printable(const tavo::String& text) {
    if (text->isNull())
        return "<null>";
    const tavo::String utf8 = tavo::toUTF8(text);
    return std::string(utf8.narrowData(), static_cast<std::size_t>(utf8->byteLength()));
}

/// The expected text of a component that may be absent: nullptr stands for the null string.
inline std::string printable(const char* text) {
    return text ? text : "<null>";
}

} // namespace tests
