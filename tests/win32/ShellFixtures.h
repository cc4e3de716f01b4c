#pragma once
#include "core/text/String.h"
#include "core/text/StringConversions.h"
#include "core/uri/IURI.h"
#include "tests/win32/WorkLoopFixtures.h"
#include <filesystem>
#include <fstream>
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

/// A folder of its own under the test system's temporary folder, removed with everything in it.
class TempFolder {
public:
    explicit TempFolder(const std::wstring& name) {
        wchar_t temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        path_ = std::filesystem::path(temp) / (name + L"-" + std::to_wstring(::GetCurrentProcessId()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
            ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::wstring& name, const std::string& content = "x") const {
        std::ofstream(path_ / name) << content;
        return path_ / name;
    }
    std::filesystem::path folder(const std::wstring& name) const {
        std::filesystem::create_directories(path_ / name);
        return path_ / name;
    }
    /// The folder's Windows path with a trailing backslash.
    String text() const { return fromWChar((path_.wstring() + L"\\").c_str()); }

private:
    std::filesystem::path path_;
};

} // namespace tavo::testing
