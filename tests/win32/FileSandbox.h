#pragma once
#include "core/uri/CURI.h"
#include "tests/support/TempFolder.h"
#include <string>

#include <windows.h>

namespace tests {

/// A throwaway folder that is also the current folder while it lives, so that a path that slips to
/// "relative" or "empty" can only reach the sandbox's own bystanders.
class FileSandbox : public TempFolder {
public:
    explicit FileSandbox(const wchar_t* name) : TempFolder(name) {
        wchar_t current[MAX_PATH] = {};
        ::GetCurrentDirectoryW(MAX_PATH, current);
        previous_ = current;
        ::SetCurrentDirectoryW(path().c_str());
    }
    ~FileSandbox() { ::SetCurrentDirectoryW(previous_.c_str()); }

    void folder(const wchar_t* name) const { ::CreateDirectoryW(path(name).c_str(), nullptr); }
    /// A folder URI (ending with "/") for a folder of the sandbox; the sandbox itself for "".
    tavo::P<tavo::IURI> folderURI(const wchar_t* name) const {
        std::wstring folder = path(name);
        if (folder.back() != L'\\')
            folder += L'\\';
        return tavo::getPathes()->fromPlatformPath(tavo::fromWChar(folder.c_str()));
    }
    /// A URI of the sandbox's folder written as text, with the tail appended unescaped.
    tavo::P<tavo::IURI> parsed(const char* tail) const {
        return tavo::makeP<tavo::CURI>(folderURI(L"")->toString() + tail);
    }

private:
    std::wstring previous_;
};

} // namespace tests
