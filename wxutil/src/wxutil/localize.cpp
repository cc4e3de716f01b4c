/*
 * Formats trace lines into a fixed stack buffer and sends them to the debugger.
 */
#include "wxutil/src/wxutil/localize.h"

#include <windows.h>

#include <cwchar>

namespace qel_lang {

bool qelTraceEnabled = false;

// Does not look at the flag itself; callers test it first.
void qel_trace(int line, const wchar_t* file, const wchar_t* context) {
    constexpr std::size_t bufferLength = 1024;
    wchar_t buffer[bufferLength];
    // Null is tested before the first character is read.
    if (!context || !*context)
        std::swprintf(buffer, bufferLength, L"qel_trace: %ls (%d)\n", file, line);
    else
        std::swprintf(buffer, bufferLength, L"qel_trace: %ls (%d) c=%ls\n", file, line, context);
    ::OutputDebugStringW(buffer);
}

} // namespace qel_lang
