#pragma once
#include "core/errors/CException.h"
#include "core/services/IPathes.h"
#include "core/services/Services.h"
#include "core/text/StringConversions.h"
#include "core/uri/CURI.h"
#include "tests/win32/FileSandbox.h"
#include <functional>
#include <map>
#include <string>

#include <windows.h>

#include <gtest/gtest.h>

namespace tests {

/// Bystanders above, beside and below a target folder and a target file, in a sandbox that is also the
/// current folder:
///   above.txt
///   d/beside.txt   d/dotted   d/dotted.   d/target-folderx/keep.txt   d/target-file.txt
///   d/target-folder/inner.txt   d/target-folder/sub/deep.txt
/// A test changes one thing and compares the whole tree with what it was.
class Scene : public ::testing::Test {
protected:
    using Tree = std::map<std::wstring, std::string>;

    FileSandbox box{L"files"};
    Tree before;

    void SetUp() override {
        box.write(L"above.txt", "above");
        box.folder(L"d");
        box.write(L"d\\beside.txt", "beside");
        box.write(L"d\\dotted", "dotted");
        writeVerbatim(L"d\\dotted.", "dotted with its dot");
        box.folder(L"d\\target-folderx");
        box.write(L"d\\target-folderx\\keep.txt", "keep");
        box.write(L"d\\target-file.txt", "target file");
        box.folder(L"d\\target-folder");
        box.write(L"d\\target-folder\\inner.txt", "inner");
        box.folder(L"d\\target-folder\\sub");
        box.write(L"d\\target-folder\\sub\\deep.txt", "deep");
        before = tree();
        ASSERT_EQ(before.size(), 12u) << "the scene must be complete, \"dotted.\" included";
    }

    /// Every file with its bytes and every folder, read through the verbatim form so that names ending
    /// in a dot or a blank show as they are.
    Tree tree() const {
        Tree found;
        walk(L"\\\\?\\" + box.path(), L"", found);
        return found;
    }

    /// A URI of the sandbox written as text: the sandbox's own text with the tail appended unescaped.
    tavo::P<tavo::IURI> at(const std::string& tail) const { return box.parsed(tail.c_str()); }
    /// The same text with another authority in place of the empty one, such as "." or "user@".
    tavo::P<tavo::IURI> withAuthority(const std::string& authority, const std::string& tail) const {
        std::string text = tavo::toUTF8(box.folderURI(L"")->toString()).narrowData();
        text.replace(0, std::string("file://").size(), "file://" + authority);
        return tavo::makeP<tavo::CURI>(tavo::utf8ToWChar((text + tail).c_str()));
    }
    /// The entry written with the 8.3 form of its last name, as a URI tail; empty when Windows gives it
    /// no other short name.
    std::string shortTail(const std::wstring& name, bool folder) const {
        wchar_t shortPath[MAX_PATH] = {};
        if (!::GetShortPathNameW(box.path(name.c_str()).c_str(), shortPath, MAX_PATH))
            return "";
        std::wstring full = shortPath;
        std::wstring last = full.substr(full.find_last_of(L'\\') + 1);
        std::size_t cut = name.find_last_of(L'\\');
        std::wstring parent = cut == std::wstring::npos ? L"" : name.substr(0, cut + 1);
        if (_wcsicmp(last.c_str(), name.substr(parent.size()).c_str()) == 0)
            return "";
        std::string text = tavo::toUTF8(tavo::fromWChar((parent + last).c_str())).narrowData();
        for (char& c : text)
            if (c == '\\')
                c = '/';
        return folder ? text + "/" : text;
    }

    void expectUnchanged(const std::string& what) const { EXPECT_EQ(tree(), before) << what; }
    /// What was there is there as it was; new entries are allowed.
    void expectKept(const std::string& what) const {
        Tree now = tree();
        for (const auto& [name, content] : before) {
            auto found = now.find(name);
            EXPECT_TRUE(found != now.end() && found->second == content)
                << what << ": " << tavo::toUTF8(tavo::fromWChar(name.c_str())).narrowData();
        }
    }

    /// Runs the operation, taking a refusal by exception as an answer too.
    static void attempt(const std::function<void()>& operation) {
        try {
            operation();
        } catch (const tavo::CException&) {
        }
    }

    void writeVerbatim(const std::wstring& name, const std::string& bytes) const {
        HANDLE file = ::CreateFileW((L"\\\\?\\" + box.path(name.c_str())).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        ::CloseHandle(file);
    }

private:
    static void walk(const std::wstring& folder, const std::wstring& relative, Tree& found) {
        WIN32_FIND_DATAW entry;
        HANDLE search = ::FindFirstFileW((folder + L"*").c_str(), &entry);
        if (search == INVALID_HANDLE_VALUE)
            return;
        do {
            std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..")
                continue;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                found[relative + name + L"\\"] = "<folder>";
                walk(folder + name + L"\\", relative + name + L"\\", found);
            } else {
                found[relative + name] = read(folder + name);
            }
        } while (::FindNextFileW(search, &entry));
        ::FindClose(search);
    }
    static std::string read(const std::wstring& path) {
        std::string bytes;
        HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        char chunk[256];
        DWORD got = 0;
        while (file != INVALID_HANDLE_VALUE && ::ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
            bytes.append(chunk, got);
        if (file != INVALID_HANDLE_VALUE)
            ::CloseHandle(file);
        return bytes;
    }
};

} // namespace tests
