#pragma once
#include "core/services/IPathes.h"
#include "core/services/Services.h"
#include "core/text/StringConversions.h"
#include "core/uri/IURI.h"
#include <string>

#include <windows.h>

namespace tests {

/// A fresh folder under the system's temporary folder, removed with everything in it at the end.
/// Tests touch no file outside it.
class TempFolder {
public:
    explicit TempFolder(const wchar_t* name) {
        wchar_t base[MAX_PATH];
        ::GetTempPathW(MAX_PATH, base);
        path_ = std::wstring(base) + L"rollcast-" + name + L"-" + std::to_wstring(::GetCurrentProcessId()) + L"\\";
        // Wine hands out the same process ids run after run: what a crashed run left goes first.
        removeTree(path_);
        ::CreateDirectoryW(path_.c_str(), nullptr);
    }
    /// Through the verbatim form, so that names ending in a dot or a blank go too.
    ~TempFolder() { removeTree(L"\\\\?\\" + path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::wstring& path() const { return path_; }
    std::wstring path(const wchar_t* file) const { return path_ + file; }
    tavo::P<tavo::IURI> uri(const wchar_t* file) const {
        return tavo::getPathes()->fromPlatformPath(tavo::fromWChar(path(file).c_str()));
    }

    std::string read(const wchar_t* file) const {
        std::string bytes;
        HANDLE handle = ::CreateFileW(path(file).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            return "<missing>";
        char chunk[4096];
        DWORD got = 0;
        while (::ReadFile(handle, chunk, sizeof chunk, &got, nullptr) && got > 0)
            bytes.append(chunk, got);
        ::CloseHandle(handle);
        return bytes;
    }

    void write(const wchar_t* file, const std::string& bytes) const {
        HANDLE handle = ::CreateFileW(path(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        ::WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        ::CloseHandle(handle);
    }

    bool exists(const wchar_t* file) const {
        return ::GetFileAttributesW(path(file).c_str()) != INVALID_FILE_ATTRIBUTES;
    }

private:
    static void removeTree(const std::wstring& folder) {
        WIN32_FIND_DATAW entry;
        HANDLE search = ::FindFirstFileW((folder + L"*").c_str(), &entry);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = entry.cFileName;
                if (name == L"." || name == L"..")
                    continue;
                if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    removeTree(folder + name + L"\\");
                else
                    ::DeleteFileW((folder + name).c_str());
            } while (::FindNextFileW(search, &entry));
            ::FindClose(search);
        }
        ::RemoveDirectoryW(folder.c_str());
    }

    std::wstring path_;
};

} // namespace tests
