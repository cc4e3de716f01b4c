#pragma once
#include "core/text/String.h"

namespace tavo::win32 {

/// Whether a Windows path or URI path ends with either separator.
inline bool endsWithPathSeparator(const String& path) {
    return path->endsWith("/") || path->endsWith("\\");
}

/// The path with a backslash at its end unless it ends with a separator already.
inline String withFinalBackslash(const String& path) {
    return endsWithPathSeparator(path) ? path : path + "\\";
}

} // namespace tavo::win32
