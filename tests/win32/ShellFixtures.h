#pragma once
#include "core/text/String.h"
#include "core/text/StringConversions.h"
#include "core/uri/IURI.h"
#include "tests/win32/WorkLoopFixtures.h"
#include <functional>
#include <objbase.h>
#include <string>

namespace tavo::testing {

/// Runs the body on a thread of its own with COM started there, as a host that uses the shell does.
inline void onComThread(const std::function<void()>& body) {
    onOwnThread([&] {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        struct Uninitialize {
            ~Uninitialize() { ::CoUninitialize(); }
        } uninitialize;
        body();
    });
}

inline std::string utf8(const String& text) {
    return text->isNull() ? std::string("<null>") : std::string(toUTF8(text).narrowData());
}

inline std::string uriText(const IURI* uri) {
    return uri ? utf8(uri->toString()) : std::string("<none>");
}

} // namespace tavo::testing
