/*
 * Checks the Windows file objects, folder cursors, version information and file times against real
 * files in a FileSandbox. A test puts its files on disk first, builds a URI from the sandbox,
 * hands it to a factory such as makeFileSystemFileObject or makeFileSystemFolderCursor and
 * compares the answers with what was written. Names holding wildcards or an encoded NUL come from
 * box.parsed, which appends its tail unescaped. The version tests read the resource of the running
 * program or parse blocks built in memory, and printable turns texts into std::string for the
 * comparisons.
 */
#include "core/errors/CURIError.h"
#include "core/services/ISystem.h"
#include "core/services/Services.h"
#include "core/text/StringConversions.h"
#include "core/uri/CURI.h"
#include "data/filesystem/IFileInformation.h"
#include "data/filesystem/IFileObjectCursor.h"
#include "data/filesystem/IVersion.h"
#include "tests/support/PrintableText.h"
#include "tests/win32/FileSandbox.h"
#include "win32/filesystem/CFileInformation.h"
#include "win32/filesystem/CFileSystem.h"
#include "win32/filesystem/CFileSystemFileObject.h"
#include "win32/filesystem/CFileSystemFolderCursor.h"
#include "win32/filesystem/FilePaths.h"
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace tavo::win32 {
namespace {

using tests::FileSandbox;
using tests::printable;

// Runs the cursor from where it stands to its end, so a cursor passed here has nothing left to
// give. Returning a set keeps the comparisons independent of the order in which the file system
// lists its entries.
std::set<std::string> listURIs(IFileObjectCursor& cursor) {
    std::set<std::string> uris;
    while (cursor.next())
        uris.insert(printable(cursor.getURI()->toString()));
    return uris;
}

TEST(FileObject, DescribesFilesAndFoldersAndRefusesWhatIsNotThere) {
    FileSandbox box(L"object");
    box.write(L"a.txt", "12345");
    box.folder(L"dir");
    P<IFileObject> file = makeFileSystemFileObject(box.uri(L"a.txt").get());
    EXPECT_EQ(printable(file->getName()), "a.txt");
    EXPECT_EQ(file->getSize(), 5);
    EXPECT_TRUE(file->isFile());
    EXPECT_EQ(file->getType(), 0);
    P<IFileObject> folder = makeFileSystemFileObject(box.folderURI(L"dir").get());
    EXPECT_EQ(printable(folder->getName()), "dir");
    EXPECT_EQ(folder->getType(), 1);
    EXPECT_TRUE(folder->isContainer());
    EXPECT_TRUE(folder->isFileSystemAncestor());
    // Apart from "missing", each tail would reach the existing a.txt if it were searched for
    // instead of taken as a name: "a?txt" and "*.txt" match it, and "a.txt%00x" cut at its NUL is
    // a.txt. Success here would mean that another object was described than the one named.
    for (const char* tail : {"missing", "a?txt", "*.txt", "a.txt%00x"})
        EXPECT_THROW(makeFileSystemFileObject(box.parsed(tail).get()), CFileNotFoundError) << tail;
}

TEST(FileObject, ADriveRootIsNamedByItsLabelAndNeverMeasuresAFailedQuery) {
    P<IFileObject> root = makeFileSystemFileObject(makeP<CURI>(String("file:///C:/")).get());
    std::string name = printable(root->getName());
    // The name depends on the machine: the bare drive without a label, otherwise the label
    // followed by " (C:)". That suffix has five characters, so size() > 5 demands a label of at
    // least one and keeps the start passed to substr in range.
    EXPECT_TRUE(name == "C:" || (name.size() > 5 && name.substr(name.size() - 5) == " (C:)")) << name;
    // 0xFFFFFFFF is INVALID_FILE_SIZE, the failure value of the Win32 size functions. Widened to
    // 64 bits it would pass for a size just below 4 GB.
    EXPECT_NE(root->getSize(), std::int64_t{0xFFFFFFFF});
    EXPECT_TRUE(root->isFolder());
}

TEST(FileObject, AttributesSetHiddenAndReadOnlyAndReportNothingElse) {
    FileSandbox box(L"attributes");
    box.write(L"f", "x");
    box.write(L"system", "x");
    ::SetFileAttributesW(box.path(L"f").c_str(), FILE_ATTRIBUTE_READONLY);
    ::SetFileAttributesW(box.path(L"system").c_str(), FILE_ATTRIBUTE_SYSTEM);
    P<IFileObject> file = makeFileSystemFileObject(box.uri(L"f").get());
    EXPECT_EQ(file->getAttributes(), IFileObject::ReadOnly);
    // The value replaces both flags together: setting Hidden also clears ReadOnly. The mask below
    // looks at the two bits on disk and leaves out others the system may keep.
    file->setAttributes(IFileObject::Hidden);
    EXPECT_EQ(file->getAttributes(), IFileObject::Hidden);
    EXPECT_EQ(::GetFileAttributesW(box.path(L"f").c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY),
              DWORD{FILE_ATTRIBUTE_HIDDEN});
    file->setAttributes(0);
    // A new object is made here, so the zero cannot come from a record kept by the first one.
    EXPECT_EQ(makeFileSystemFileObject(box.uri(L"f").get())->getAttributes(), 0);
    // The system attribute is set on disk but has no flag in the answer, which therefore stays 0.
    EXPECT_EQ(makeFileSystemFileObject(box.uri(L"system").get())->getAttributes(), 0);
    ::SetFileAttributesW(box.path(L"system").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(FileObject, TheCreationTimeIsSetForFilesAndFolders) {
    FileSandbox box(L"creation");
    box.write(L"f", "x");
    box.folder(L"dir");
    for (const P<IURI>& place : {box.uri(L"f"), box.folderURI(L"dir")}) {
        P<IFileObject> object = makeFileSystemFileObject(place.get());
        // A time before the last write differs from the creation time the entry has just been
        // given, so reading it back cannot succeed by chance.
        std::int64_t earlier = object->getLastWriteTime() - 3600000000;
        // Wine accepts the time without keeping it on disk, so only the call and the record are seen here.
        EXPECT_NO_THROW(object->setCreationTime(earlier)) << printable(place->toString());
        EXPECT_EQ(object->getCreationTime(), earlier) << printable(place->toString());
    }
}

TEST(FolderCursor, ListsEachEntryOnceWithURIsInsideTheFolder) {
    FileSandbox box(L"cursor");
    box.folder(L"dir");
    box.write(L"dir\\a.txt", "a");
    box.write(L"dir\\b c", "b");
    box.folder(L"dir\\s");
    box.write(L"dir\\s\\inner.txt", "i");
    std::string base = printable(box.folderURI(L"dir")->toString());
    // The space in "b c" is escaped as %20 and the folder s ends with "/". inner.txt is not
    // expected, because a cursor lists one level and does not descend.
    std::set<std::string> expected = {base + "a.txt", base + "b%20c", base + "s/"};
    // Without the final "/" the entries still lie inside the folder, not beside it.
    for (const P<IURI>& folder : {box.folderURI(L"dir"), box.uri(L"dir")}) {
        P<IFileObjectCursor> cursor = makeFileSystemFolderCursor(folder.get(), String());
        EXPECT_EQ(listURIs(*cursor), expected) << printable(folder->toString());
        // Asked twice, to show that a finished cursor stays finished and does not start the
        // listing over.
        EXPECT_FALSE(cursor->next());
        EXPECT_FALSE(cursor->next());
    }
    P<IFileObjectCursor> texts = makeFileSystemFolderCursor(box.folderURI(L"dir").get(), String("*.txt"));
    EXPECT_EQ(listURIs(*texts), std::set<std::string>{base + "a.txt"});
    // The entries of s or of the sandbox would come back as entries of dir.
    for (const char* pattern : {"s\\*", "s/*", "..\\*"})
        EXPECT_FALSE(makeFileSystemFolderCursor(box.folderURI(L"dir").get(), String(pattern))->next()) << pattern;
}

TEST(FolderCursor, EntersFoldersOnlyAndIsEmptyForWhatCannotBeListed) {
    FileSandbox box(L"content");
    box.folder(L"s");
    box.write(L"s\\inner.txt", "i");
    box.write(L"f.txt", "f");
    P<IFileObjectCursor> cursor = makeFileSystemFolderCursor(box.folderURI(L"").get(), String());
    // The checks in the loop would pass unnoticed on an empty listing. The count proves that both
    // entries, s and f.txt, came by.
    int seen = 0;
    while (cursor->next()) {
        ++seen;
        if (cursor->isFolder()) {
            // The content cursor is made for the entry the outer cursor stands on. Draining it
            // leaves the outer one in place, so the loop can go on.
            P<IFileObjectCursor> inner = cursor->getContentCursor();
            EXPECT_EQ(listURIs(*inner),
                      std::set<std::string>{printable(box.folderURI(L"s")->toString()) + "inner.txt"});
        } else {
            // A file has no content to list, and this is an error rather than an empty cursor.
            EXPECT_THROW(cursor->getContentCursor(), CError);
            EXPECT_EQ(cursor->getSize(), 1);
        }
    }
    EXPECT_EQ(seen, 2);
    // A pattern of "." or ".." names the folder itself or the one above, not an entry of it.
    box.folder(L"s\\s");
    // The folder s\s was made so that "s\.." has something to resolve through. Without it the
    // lookup could fail merely because the folder is missing, and the case would prove nothing.
    for (const char* pattern : {".", "..", "./", "s\\.."}) {
        P<IFileObjectCursor> dots = makeFileSystemFolderCursor(box.folderURI(L"s").get(), String(pattern));
        EXPECT_FALSE(dots->next()) << pattern << " gave " << printable(dots->getName());
    }
    for (const char* tail : {"missing/", "*/", "s%00/"}) {
        P<IFileObjectCursor> empty = makeFileSystemFolderCursor(box.parsed(tail).get(), String());
        EXPECT_FALSE(empty->next()) << tail;
        // The accessors may be called although next() never succeeded: they answer with an empty
        // name and zeros.
        EXPECT_EQ(printable(empty->getName()), "") << tail;
        EXPECT_EQ(empty->getSize(), 0) << tail;
        EXPECT_EQ(empty->getAttributes(), 0) << tail;
    }
}

TEST(FolderCursor, LongUnicodePathsAreServedEndToEnd) {
    FileSandbox box(L"longpaths");
    std::wstring deep = L"deep";
    // A level adds 58 characters: the separator, four Cyrillic letters, a dash, a u with
    // diaeresis, another dash and fifty equal letters from k to o. Five levels add 290, which is
    // past 260 wherever the sandbox lies.
    for (int level = 0; level < 5; ++level)
        deep += L"\\\x0444\x0430\x0439\x043b-\x00fc-" + std::wstring(50, wchar_t(L'k' + level));
    P<IURI> folder = box.folderURI(deep.c_str());
    // 260 is MAX_PATH. Were the path shorter, everything below could pass without long paths being
    // handled at all, so the test stops here.
    ASSERT_GT(toPlatformPath(*folder, false)->length(), 260);
    CFileSystem files;
    ASSERT_TRUE(files.createFolder(folder.get(), true));
    box.write(L"source.txt", "long");
    // The UTF-8 bytes are the euro sign, followed by a space, so the name needs both wide
    // characters and escaping in its URI.
    P<IURI> target = childURIOf(*folder, utf8ToWChar("\xe2\x82\xac uro.txt"));
    files.copyFile(box.uri(L"source.txt").get(), target.get(), false, nullptr);
    P<IFileObject> copied = makeFileSystemFileObject(target.get());
    EXPECT_EQ(copied->getSize(), 4);
    EXPECT_EQ(printable(copied->getName()), "\xe2\x82\xac uro.txt");
    P<IFileObjectCursor> cursor = makeFileSystemFolderCursor(folder.get(), String());
    EXPECT_EQ(listURIs(*cursor), std::set<std::string>{printable(target->toString())});
    // The removal starts at the short path of "deep" and has to cope as the paths grow past the
    // limit below it. source.txt lies outside and must survive.
    EXPECT_TRUE(files.deleteFolderRecursive(box.folderURI(L"deep").get(), false));
    EXPECT_FALSE(box.exists(L"deep"));
    EXPECT_EQ(box.read(L"source.txt"), "long");
}

// A null module handle stands for the running executable. The buffer takes paths of up to MAX_PATH
// - 1 characters.
std::wstring ownProgram() {
    wchar_t name[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, name, MAX_PATH);
    return name;
}

TEST(FileInformation, ReadsTheVersionResourceWithSizeAndTimes) {
    P<IURI> program = fromNativePath(fromWChar(ownProgram().c_str()));
    P<IFileInformation> information = makeFileInformation(program.get());
    ASSERT_TRUE(information->hasVersion());
    P<IVersion> version = information->getVersion();
    // The numbers and texts expected from here on mirror the version resource linked into this
    // program, so the two have to change together.
    EXPECT_EQ(version->getMajor(), 1);
    EXPECT_EQ(version->getMinor(), 2);
    EXPECT_EQ(version->getBuild(), 3);
    EXPECT_EQ(version->getRevision(), 4);
    EXPECT_EQ(version->getVersionKind(), 5);
    EXPECT_EQ(printable(version->toString()), "1.2.3.4");
    EXPECT_EQ(printable(information->getCompanyName()), "Fixture Company");
    EXPECT_EQ(printable(information->getProductVersion()), "5.6.7.8");
    EXPECT_EQ(printable(information->getFileDescription()), "Caf\xc3\xa9 fixture");
    EXPECT_EQ(printable(information->getLegalTrademarks()), "");
    EXPECT_GT(information->getSize(), 0);
    EXPECT_GT(information->getFileTimes()->getLastWriteTime(), 0);
}

/// A version block with the fixed record alone, stating the record's length as given.
std::vector<std::uint8_t> fixedOnlyBlock(WORD valueLength) {
    const wchar_t key[] = L"VS_VERSION_INFO";
    // The header takes three WORDs, 6 bytes, and the key 16 wide characters with its NUL, 32
    // bytes. That makes 38, and the value must begin on a multiple of four, hence 40.
    constexpr std::size_t valueOffset = 40;
    std::vector<std::uint8_t> block(valueOffset + sizeof(VS_FIXEDFILEINFO), 0);
    auto words = reinterpret_cast<WORD*>(block.data());
    // The first word is the length of the whole block, 40 + 52 = 92, and the second that of the
    // value. The third, the type, stays 0 for binary data.
    words[0] = static_cast<WORD>(block.size());
    // The full record is copied in below whatever is stated here, so two blocks with different
    // arguments differ in this word alone.
    words[1] = valueLength;
    std::memcpy(block.data() + 6, key, sizeof(key));
    VS_FIXEDFILEINFO fixed{};
    fixed.dwSignature = VS_FFI_SIGNATURE;
    fixed.dwStrucVersion = VS_FFI_STRUCVERSION;
    fixed.dwFileVersionMS = MAKELONG(2, 1);
    fixed.dwFileVersionLS = MAKELONG(4, 3);
    std::memcpy(block.data() + valueOffset, &fixed, sizeof(fixed));
    return block;
}

TEST(FileInformation, AFixedRecordShorterThanItsStructureIsNoVersion) {
    VersionTexts whole = readVersionBlock(fixedOnlyBlock(sizeof(VS_FIXEDFILEINFO)));
    ASSERT_TRUE(whole.version);
    EXPECT_EQ(printable(whole.version->toString()), "1.2.3.4");
    // The block has no string table, so the texts are empty while the version is still there.
    EXPECT_EQ(printable(whole.texts[0]), "");
    // The bytes of the record are all present, but 8 are stated where the structure needs 52. The
    // stated length decides.
    EXPECT_FALSE(readVersionBlock(fixedOnlyBlock(8)).version);
}

TEST(FileInformation, AVersionBlockSizeThatCannotBeHadEndsTheReading) {
    EXPECT_EQ(versionBlockOfSize(16).size(), 16u);
    // Beyond what a vector may hold in 32 bits: the library raises its length error, not bad_alloc.
    for (DWORD size : {DWORD{0xFFFFFFFF}, DWORD{0xC0000000}, DWORD{0x7FFFFFF0}})
        EXPECT_TRUE(versionBlockOfSize(size).empty()) << size;
}

TEST(FileInformation, AFileWithoutVersionHasEmptyTextsAndAMissingOneThrows) {
    FileSandbox box(L"information");
    box.write(L"plain.txt", "abc");
    P<IFileInformation> information = makeFileInformation(box.uri(L"plain.txt").get());
    EXPECT_FALSE(information->hasVersion());
    // Without a version the pointer is null, so callers have to ask hasVersion() before using it.
    EXPECT_EQ(information->getVersion().get(), nullptr);
    EXPECT_EQ(printable(information->getCompanyName()), "");
    EXPECT_EQ(information->getSize(), 3);
    EXPECT_THROW(makeFileInformation(box.uri(L"missing.txt").get()), CFileNotFoundError);
}

TEST(FileTimes, AreReadFromTheFileAndZeroWhenItIsHeldForWriting) {
    FileSandbox box(L"times");
    box.write(L"f", "x");
    CFileTimes times(box.uri(L"f").get());
    EXPECT_GT(times.getLastWriteTime(), 0);
    // Share mode 0 makes other attempts to open the file for reading fail until this handle is
    // closed.
    HANDLE writer = ::CreateFileW(box.path(L"f").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    // Made while the writer holds the file but questioned after it is closed. The zeros show that
    // the times are taken during construction and not on demand.
    CFileTimes held(box.uri(L"f").get());
    ::CloseHandle(writer);
    EXPECT_EQ(held.getCreationTime(), 0);
    EXPECT_EQ(held.getLastAccessTime(), 0);
    EXPECT_EQ(held.getLastWriteTime(), 0);
    // A missing file gives zeros too, where makeFileInformation throws. "f%00x" cut at its NUL
    // would be f, whose time is above zero.
    EXPECT_EQ(CFileTimes(box.uri(L"missing").get()).getLastWriteTime(), 0);
    EXPECT_EQ(CFileTimes(box.parsed("f%00x").get()).getLastWriteTime(), 0);
}

} // namespace
} // namespace tavo::win32
