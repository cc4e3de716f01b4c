/*
 * Checks that replacing a file's content either succeeds completely or leaves the old file
 * untouched with nothing new beside it. The fixture gives each test a temporary folder, and
 * replace() passes bytes to replaceFileContent() through a callback that writes them to the stream
 * it is handed. After the call a test reads the file back and compares names(), which would reveal
 * a leftover file. The last test runs the XML and JSON value stores against the same rules.
 */
#include "data/filesystem/FileReplacement.h"
#include "core/errors/CException.h"
#include "core/errors/CURIError.h"
#include "core/services/Services.h"
#include "core/text/StringConversions.h"
#include "data/stores/IValueStore.h"
#include "data/streams/IStream.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

#include <windows.h>

using namespace tavo;

namespace {

class FileReplacement : public ::testing::Test {
protected:
    /// The names in the folder, sorted, so that a new file left behind shows.
    std::string names() const {
        std::set<std::string> found;
        // The search also reports hidden files and folders, so a leftover shows whatever its
        // attributes are. Each name is followed by a blank, the last one included, which the
        // expected strings have to repeat.
        WIN32_FIND_DATAW entry;
        HANDLE search = ::FindFirstFileW((folder_.path() + L"*").c_str(), &entry);
        if (search == INVALID_HANDLE_VALUE)
            return std::string();
        do {
            const std::wstring name = entry.cFileName;
            if (name != L"." && name != L"..")
                found.insert(printable(name));
        } while (::FindNextFileW(search, &entry));
        ::FindClose(search);
        std::string all;
        for (const std::string& name : found)
            all += name + " ";
        return all;
    }
    // Cuts each character to one byte, which suits the ASCII names used here.
    static std::string printable(const std::wstring& name) { return std::string(name.begin(), name.end()); }
    void replace(const wchar_t* file, const std::string& bytes) {
        replaceFileContent(*folder_.uri(file), [&](IOutStream& output) {
            output.write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        });
    }
    // For a missing file Windows returns a value with every bit set, so a mask test alone does not
    // prove that the file exists; the tests read the content first.
    DWORD attributes(const wchar_t* file) const { return ::GetFileAttributesW(folder_.path(file).c_str()); }

    tests::TempFolder folder_{L"replace"};
};

} // namespace

TEST_F(FileReplacement, MakesAMissingFileAndReplacesAnExistingOneWhole) {
    replace(L"a.txt", "first, and longer");
    EXPECT_EQ(folder_.read(L"a.txt"), "first, and longer");
    // The second text is shorter on purpose: writing over the old bytes in place would leave the
    // tail of the first one behind.
    replace(L"a.txt", "second");
    EXPECT_EQ(folder_.read(L"a.txt"), "second");
    EXPECT_EQ(names(), "a.txt ");
}

TEST_F(FileReplacement, AWriteThatRaisesLeavesTheOldFileAndNoNewOne) {
    folder_.write(L"a.txt", "old content");
    EXPECT_THROW(replaceFileContent(*folder_.uri(L"a.txt"),
                                    [](IOutStream& output) {
                                        // Some bytes are already written when the error comes, so
                                        // there is a partial file to clean up. The callback's own
                                        // exception must reach the caller.
                                        output.write("half", 4);
                                        throw CError(String("the disk is full"), String());
                                    }),
                 CError);
    EXPECT_EQ(folder_.read(L"a.txt"), "old content");
    EXPECT_EQ(names(), "a.txt ");
}

TEST_F(FileReplacement, AFileHeldOpenStaysWholeAndNoNewFileStays) {
    folder_.write(L"a.txt", "old content");
    // The share mode leaves out FILE_SHARE_DELETE, so Windows lets nobody delete or rename the
    // file while the handle is open, and the replacement fails at its final step or before. The
    // handle is closed before the content is checked.
    HANDLE holder = ::CreateFileW(folder_.path(L"a.txt").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_THROW(replace(L"a.txt", "new"), CException);
    ::CloseHandle(holder);
    EXPECT_EQ(folder_.read(L"a.txt"), "old content");
    EXPECT_EQ(names(), "a.txt ");
}

TEST_F(FileReplacement, KeepsTheAttributesAndRefusesAReadOnlyFileOrAFolder) {
    folder_.write(L"hidden.txt", "old");
    ::SetFileAttributesW(folder_.path(L"hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    replace(L"hidden.txt", "new");
    EXPECT_EQ(folder_.read(L"hidden.txt"), "new");
    // Masked because the file system may set further attributes of its own.
    EXPECT_EQ(attributes(L"hidden.txt") & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE),
              DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE});

    folder_.write(L"locked.txt", "old");
    ::SetFileAttributesW(folder_.path(L"locked.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_THROW(replace(L"locked.txt", "new"), CFileAccessDeniedError);
    EXPECT_EQ(folder_.read(L"locked.txt"), "old");
    ::SetFileAttributesW(folder_.path(L"locked.txt").c_str(), FILE_ATTRIBUTE_NORMAL);

    ::CreateDirectoryW(folder_.path(L"dir.txt").c_str(), nullptr);
    // A folder under the target name gives the same error as a read-only file. The locked file was
    // made writable just before, since Windows does not delete read-only files.
    EXPECT_THROW(replace(L"dir.txt", "new"), CFileAccessDeniedError);
    EXPECT_EQ(names(), "dir.txt hidden.txt locked.txt ");
}

TEST_F(FileReplacement, BothFileStoresWriteThroughIt) {
    // Each pair holds a file name and the content of an empty store in that format; the XML one
    // starts with a UTF-8 byte order mark.
    for (auto [file, empty] : {std::pair{L"s.xml", "\xEF\xBB\xBF<valuestore />\n"}, {L"s.json", "{}"}}) {
        folder_.write(file, empty);
        ::SetFileAttributesW(folder_.path(file).c_str(), FILE_ATTRIBUTE_READONLY);
        // Opening a read-only file for writing succeeds; the refusal comes later, from the set or
        // the flush, which is why both stand in the checked block.
        P<IValueStore> store = getValueStoreManager()->create(folder_.uri(file).get(), StoreFlag::ReadWrite);
        ASSERT_TRUE(store);
        EXPECT_THROW(
            {
                store->setInt(String("a"), 1);
                store->flush();
            },
            CFileAccessDeniedError);
        EXPECT_EQ(folder_.read(file), empty);
        ::SetFileAttributesW(folder_.path(file).c_str(), FILE_ATTRIBUTE_HIDDEN);
        // Setting the hidden attribute alone has also removed the read-only one, so the same store
        // object can now save. It must have stayed usable after the failed attempt.
        store->setInt(String("a"), 2);
        store->flush();
        // A second store reads the value from disk, so the result cannot come from the first one's
        // memory.
        EXPECT_EQ(getValueStoreManager()->create(folder_.uri(file).get(), StoreFlag::Read)->getInt(String("a"), 0), 2);
        EXPECT_TRUE(attributes(file) & FILE_ATTRIBUTE_HIDDEN);
    }
    EXPECT_EQ(names(), "s.json s.xml ");
}
