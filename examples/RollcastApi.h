/*
 * Fills a table of typed function pointers from a loaded module: load looks up each export and
 * folds the results into one answer, which a host checks before calling through the table. The
 * pointers hold only while the module stays loaded. base64Unpadded stands apart from the table and
 * makes the text for a parameter value.
 */
#pragma once
// What a host needs to call rollcast.dll: its eleven functions found by name, and the base64 form in which
// documents are sent.
#include "plugin/rollcast.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace rollcast::host {

struct RollcastApi {
    // The types come from the declarations in rollcast.h, so a changed signature shows up in
    // callers at compile time; decltype does not evaluate its operand.
    decltype(&mfilter_initInfoStore) initInfoStore = nullptr;
    decltype(&mfilter_setParam) setParam = nullptr;
    decltype(&mfilter_open) open = nullptr;
    decltype(&mfilter_beginReadFrame) beginReadFrame = nullptr;
    decltype(&mfilter_endReadFrame) endReadFrame = nullptr;
    decltype(&mfilter_close) close = nullptr;
    decltype(&mfilter_getInputCount) getInputCount = nullptr;
    decltype(&mfilter_nextFrame) nextFrame = nullptr;
    decltype(&mfilter_getLastError) getLastError = nullptr;
    decltype(&mfilter_setInputImage) setInputImage = nullptr;
    decltype(&mfilter_releaseInfoStore) releaseInfoStore = nullptr;

    /// Finds every function in the module; false when one is missing.
    bool load(HMODULE module) {
        bool found = module != nullptr;
        auto find = [&](auto& function, const char* name) {
            function = module ? reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                                    reinterpret_cast<void*>(::GetProcAddress(module, name)))
                              : nullptr;
            // A miss does not end the search: the remaining pointers are still looked up, and
            // found stays false.
            found = found && function != nullptr;
        };
        find(initInfoStore, "mfilter_initInfoStore");
        find(setParam, "mfilter_setParam");
        find(open, "mfilter_open");
        find(beginReadFrame, "mfilter_beginReadFrame");
        find(endReadFrame, "mfilter_endReadFrame");
        find(close, "mfilter_close");
        find(getInputCount, "mfilter_getInputCount");
        find(nextFrame, "mfilter_nextFrame");
        find(getLastError, "mfilter_getLastError");
        find(setInputImage, "mfilter_setInputImage");
        find(releaseInfoStore, "mfilter_releaseInfoStore");
        return found;
    }
};

/// Standard base64 without "=" padding, as the "plugindata" parameters want it.
inline std::string base64Unpadded(std::string_view bytes) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    unsigned bits = 0;
    int count = 0;
    for (unsigned char byte : bytes) {
        bits = bits << 8 | byte;
        // Leaves 0, 2 or 4 bits waiting after a byte. The byte 65 gives 65 >> 2 = 16, "Q", and
        // keeps two bits, which the last step fills up with zeros to 16, "Q" again.
        for (count += 8; count >= 6; count -= 6)
            text += alphabet[(bits >> (count - 6)) & 63];
    }
    if (count > 0)
        text += alphabet[(bits << (6 - count)) & 63];
    return text;
}

} // namespace rollcast::host
