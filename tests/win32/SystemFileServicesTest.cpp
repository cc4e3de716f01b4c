/*
 * Exercises the file services behind getSystem(): valid names, mapping of source URIs below a
 * target, unique files, moves, deletes, existence checks and local copies. A FileSandbox gives
 * each disk test a folder of its own, which is also the current folder, so URIs without a full
 * path land there. Where an operation must refuse, the tests often read the disk afterwards too,
 * because an error alone does not prove that nothing was changed.
 */
#include "core/errors/CObjectError.h"
#include "core/errors/CURIError.h"
#include "core/services/ISystem.h"
#include "core/services/Services.h"
#include "core/uri/CURI.h"
#include "data/filesystem/IProgress.h"
#include "tests/support/PrintableText.h"
#include "tests/support/Uris.h"
#include "tests/win32/FileSandbox.h"
#include "win32/filesystem/CFileSystem.h"
#include "win32/system/FileNames.h"
#include <gtest/gtest.h>
#include <regex>
#include <vector>

namespace tavo::win32 {
namespace {

using tests::FileSandbox;
using tests::printable;
using tests::uri;

ISystem& facade() {
    return *getSystem();
}

// The replacement selects the mode: a text takes the place of each invalid character, an empty
// text drops them, and null writes them as percent escapes, so "a:b*c" becomes "a_b_c", "abc" or
// "a%3Ab%2Ac". Control characters such as tab and 0x7F count as invalid, and so do both kinds of
// slash.
TEST(FileNames, InvalidCharactersAreReplacedDroppedOrEscaped) {
    const String null(String::null);
    struct {
        const char* name;
        String replacement;
        const char* expected;
    } cases[] = {
        {"a:b*c", String("_"), "a_b_c"},   {"a:b*c", String(""), "abc"},          {"a:b*c", null, "a%3Ab%2Ac"},
        {"x\ty\x7f", String("-"), "x-y-"}, {"<>\"/\\|?", String("."), "......."}, {"\xf0\x9f\x98\x80.txt", null, ""},
    };
    for (auto& [name, replacement, expected] : cases) {
        String input = utf8ToWChar(name);
        std::string result = printable(validFileName(input, replacement));
        // An empty expectation means that the name comes back unchanged. The emoji needs two
        // UTF-16 units, neither of which may be taken for an invalid character.
        EXPECT_EQ(result, *expected ? expected : name) << name;
    }
    // In a path the slashes stay as separators. The flag spares the colon of a leading drive, also
    // after a slash; a later colon is escaped either way.
    EXPECT_EQ(printable(validPath(String("C:/x:y"), null, true)), "C:/x%3Ay");
    EXPECT_EQ(printable(validPath(String("C:/x:y"), null, false)), "C%3A/x%3Ay");
    EXPECT_EQ(printable(validPath(String("/C:/x:y"), null, true)), "/C:/x%3Ay");
    EXPECT_EQ(printable(facade().makeValidFileName(String("a/b"), String("_"))), "a_b");
}

// Only "." and ".." have a meaning as folders, so their dots are replaced, while "..." is an
// ordinary name here. In "../x" replacing the slash is enough: ".._x" no longer leads anywhere.
TEST(FileNames, ForeignNamesStayOneNameInTheTargetFolder) {
    for (auto [foreign, local] :
         {std::pair{".", "_"}, {"..", "__"}, {"../x", ".._x"}, {"a\\b", "a_b"}, {"...", "..."}, {"ok.txt", "ok.txt"}})
        EXPECT_EQ(printable(localFileName(String(foreign))), local) << foreign;
}

// The dot belongs to the extension, so stem and extension joined give the name again. A name that
// starts with its only dot has an empty stem, and a final dot is an extension by itself.
TEST(FileNames, TheExtensionStartsAtTheLastDot) {
    for (auto [name, stem, extension] : {std::tuple{"a.b.c", "a.b", ".c"},
                                         {"plain", "plain", ""},
                                         {".profile", "", ".profile"},
                                         {"end.", "end", "."}}) {
        NameParts parts = splitAtLastDot(String(name));
        EXPECT_EQ(printable(parts.stem), stem) << name;
        EXPECT_EQ(printable(parts.extension), extension) << name;
    }
}

TEST(MapTargetURI, PlacesUnderTheTargetWhatLiesUnderTheSourceRootAndNothingElse) {
    struct {
        const char* source;
        // Null when the source is already relative to the target.
        const char* sourceRoot;
        const char* targetRoot;
        // Empty when the mapping must be refused with a null result.
        const char* expected;
    } cases[] = {
        {"file:///C:/src/a/b.txt", "file:///C:/src/", "file:///D:/dst/", "file:///D:/dst/a/b.txt"},
        {"a/b.txt", nullptr, "file:///D:/dst/", "file:///D:/dst/a/b.txt"},
        {"http://host/dir/a:b.txt", "http://host/dir/", "file:///D:/dst/", "file:///D:/dst/a_3Ab.txt"},
        {"a/b", nullptr, "wpd:/device/root/#store", "wpd:/device/root/a/b#store"},
        {"file:///C:/other/x.txt", "file:///C:/src/", "file:///D:/dst/", ""},
        {"file:///C:/src/../x.txt", "file:///C:/src/sub/", "file:///D:/dst/", ""},
        {"../x.txt", nullptr, "file:///D:/dst/", ""},
        {"/x.txt", nullptr, "file:///D:/dst/", ""},
        {"a/%2e%2e/%2E%2E/x.txt", nullptr, "file:///D:/dst/", ""},
        {"..%5Cx.txt", nullptr, "file:///D:/dst/", ""},
        {"//host/x.txt", nullptr, "file:///D:/dst/", ""},
        {"file:///C:/src/a.txt", "file:///C:/src", "file:///D:/dst/", ""},
        {"a.txt", nullptr, "file:///D:/dst", ""},
        {"", nullptr, "file:///D:/dst/", ""},
    };
    // The refused cases would leave the target or have no clear place in it: a source outside its
    // root, "..", the same written as %2e%2e or followed by an escaped backslash, an absolute
    // path, another host, and an empty source. Roots must end with a slash, since without one they
    // do not name a folder.
    for (auto [source, sourceRoot, targetRoot, expected] : cases) {
        P<IURI> root = sourceRoot ? uri(sourceRoot) : P<IURI>();
        P<IURI> mapped = facade().mapTargetURI(uri(source).get(), root.get(), uri(targetRoot).get());
        EXPECT_EQ(mapped ? printable(mapped->toString()) : std::string(), expected) << source;
    }
}

TEST(SystemFiles, UniqueFilesAndFoldersAreMadeInsideTheFolder) {
    FileSandbox box(L"unique");
    // The folder "new" does not exist yet; making the file has to create it.
    P<IURI> made = facade().createUniqueFile(box.folderURI(L"new").get(), String("tmp"), String(".dat"));
    // The name is the prefix, eight upper-case hexadecimal digits and the extension.
    EXPECT_TRUE(std::regex_match(printable(made->getFileName()), std::regex("tmp[0-9A-F]{8}\\.dat")));
    EXPECT_EQ(printable(made->getParentURI()->toString()), printable(box.folderURI(L"new")->toString()));
    EXPECT_EQ(facade().getFileSize(made.get()), 0);
    // Characters of a URI's syntax stay part of the name; a folder written without "/" is still the folder.
    P<IURI> odd = facade().createUniqueFile(box.uri(L"new").get(), String("#a%2e;"), String(""));
    EXPECT_EQ(printable(odd->getParentURI()->toString()), printable(box.folderURI(L"new")->toString()));
    // "#" would start a fragment and "%2e" would decode to a dot if the prefix were parsed as URI
    // text. Both must arrive in the file name as written.
    EXPECT_EQ(printable(odd->getFileName()).substr(0, 5), "#a%2e");
    P<IURI> folder = facade().createUniqueFolder(box.folderURI(L"new").get(), String("d"), String(""));
    EXPECT_TRUE(folder->isFolder());
    EXPECT_TRUE(facade().folderExists(folder.get()));
}

/// Records every report.
class RecordingProgress : public CObject, public virtual IProgress {
public:
    bool reportProgress(std::int64_t done, std::int64_t total) override {
        // Pairs of done and total, kept in the order of the calls so that a test can compare the
        // whole sequence.
        reports.push_back({done, total});
        return true;
    }
    bool reportFileProgress(const String&, std::int64_t, std::int64_t) override { return true; }
    std::vector<std::pair<std::int64_t, std::int64_t>> reports;
};

TEST(SystemFiles, MovingOntoAFileReplacesItOnlyWhenAsked) {
    FileSandbox box(L"movefile");
    box.write(L"a", "source");
    box.write(L"b", "old");
    try {
        // Without permission to replace, an existing target is an error that names both URIs, and
        // the source has to stay for the second attempt below.
        facade().moveFile(box.uri(L"a").get(), box.uri(L"b").get(), false, nullptr);
        FAIL() << "no error";
    } catch (const CFileError& error) {
        std::string expected = "Error moving file '" + printable(box.uri(L"a")->toString()) + "' to '" +
                               printable(box.uri(L"b")->toString()) + "'.";
        EXPECT_EQ(printable(error.getMessage()), expected);
    }
    auto progress = makeP<RecordingProgress>();
    facade().moveFile(box.uri(L"a").get(), box.uri(L"b").get(), true, progress.get());
    EXPECT_EQ(box.read(L"b"), "source");
    EXPECT_FALSE(box.exists(L"a"));
    // "source" has six bytes: one report at the start and one at the end.
    EXPECT_EQ(progress->reports, (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 6}, {6, 6}}));
    // The source went away with the move above, so this is a missing file and not a failed move.
    EXPECT_THROW(facade().moveFile(box.uri(L"a").get(), box.uri(L"c").get(), true, nullptr), CFileNotFoundError);
    box.folder(L"folder");
    box.write(L"folder\\inside", "kept");
    // Permission to replace covers a file by a file only. A folder in the place of the target is
    // refused and keeps its content, and so is the reverse case below.
    EXPECT_THROW(facade().moveFile(box.uri(L"b").get(), box.uri(L"folder").get(), true, nullptr), CFileError);
    EXPECT_EQ(box.read(L"folder\\inside"), "kept");
    EXPECT_THROW(facade().moveFolder(box.folderURI(L"folder").get(), box.folderURI(L"b").get(), true), CFileError);
    EXPECT_EQ(box.read(L"b"), "source");
    // The file onto itself: the one copy must survive.
    EXPECT_NO_THROW(facade().moveFile(box.uri(L"b").get(), box.uri(L"b").get(), true, nullptr));
    EXPECT_EQ(box.read(L"b"), "source");
}

TEST(SystemFiles, MovingAFolderReplacesTheOldOneAfterwardsAndNeverOneThatHoldsTheSource) {
    FileSandbox box(L"movefolder");
    box.folder(L"src");
    box.write(L"src\\new.txt", "new");
    box.folder(L"dst");
    box.write(L"dst\\old.txt", "old");
    facade().moveFolder(box.folderURI(L"src").get(), box.folderURI(L"dst").get(), true);
    EXPECT_EQ(box.read(L"dst\\new.txt"), "new");
    // The old folder is replaced, not merged: its own file must be gone.
    EXPECT_FALSE(box.exists(L"dst\\old.txt"));
    EXPECT_FALSE(box.exists(L"src"));
    box.folder(L"dst\\inner");
    box.write(L"dst\\inner\\precious.txt", "keep");
    // The source lies inside the target, so clearing the target away would take the source with
    // it. The move has to be refused before anything is touched.
    EXPECT_THROW(facade().moveFolder(box.folderURI(L"dst\\inner").get(), box.folderURI(L"dst").get(), true),
                 CFileError);
    EXPECT_EQ(box.read(L"dst\\inner\\precious.txt"), "keep");
    // A NUL gives no path at all.
    EXPECT_THROW(facade().moveFolder(box.parsed("dst/inner%00/").get(), box.folderURI(L"moved").get(), true),
                 CInvalidArgError);
    EXPECT_TRUE(box.exists(L"dst\\inner\\precious.txt"));
    EXPECT_EQ(box.read(L"dst\\new.txt"), "new");
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry;
    HANDLE search = ::FindFirstFileW(box.path(L"*").c_str(), &entry);
    // FindFirstFileW has already filled in the first entry, so it is recorded before the next one
    // is requested.
    do
        names.push_back(printable(fromWChar(entry.cFileName)));
    while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    // The three names are ".", ".." and "dst". A fourth would be a folder that a move put aside
    // and did not remove.
    EXPECT_EQ(names.size(), 3u) << "a folder set aside was left behind";
}

TEST(SystemFiles, ExistenceAndSizesNameOneObjectOnly) {
    FileSandbox box(L"exists");
    box.write(L"a.txt", "abc");
    box.folder(L"dir");
    EXPECT_TRUE(facade().fileExists(box.uri(L"a.txt").get()));
    // Each check answers for its own kind only. Folders are found with or without the closing
    // slash, but a file is never a folder.
    EXPECT_FALSE(facade().fileExists(box.uri(L"dir").get()));
    EXPECT_FALSE(facade().folderExists(box.uri(L"a.txt").get()));
    EXPECT_TRUE(facade().folderExists(box.uri(L"dir").get()));
    EXPECT_TRUE(facade().folderExists(box.folderURI(L"dir").get()));
    EXPECT_TRUE(facade().folderExists(uri("file:///C:/").get()));
    // A file URI with an empty path names no folder, although the current folder would be an easy
    // misreading.
    EXPECT_FALSE(facade().folderExists(uri("file:///").get()));
    EXPECT_EQ(facade().getFileSize(box.uri(L"a.txt").get()), 3);
    // The first two would match a.txt if they reached a Windows search as patterns, and the third
    // would if it were cut at the NUL. A folder has no file size either.
    for (const char* tail : {"*.txt", "a.tx?", "a.txt%00b", "dir/", "missing"})
        EXPECT_THROW(facade().getFileSize(box.parsed(tail).get()), CFileNotFoundError) << tail;
    // Cut at the NUL, each would name the file or folder that does exist.
    for (const char* tail : {"a.txt%00b", "a.tx?"})
        EXPECT_FALSE(facade().fileExists(box.parsed(tail).get())) << tail;
    for (const char* tail : {"dir%00x/", "di?/"})
        EXPECT_FALSE(facade().folderExists(box.parsed(tail).get())) << tail;
    EXPECT_EQ(printable(facade().getCurrentFolder()->toString()), printable(box.folderURI(L"")->toString()));
}

TEST(SystemFiles, DeletesOfEmptyOrStrayURIsTouchNothing) {
    FileSandbox box(L"facadedelete");
    box.write(L"keep", "1");
    box.folder(L"sub");
    box.write(L"sub\\keep", "2");
    auto empty = makeP<CURI>();
    // An empty URI deletes nothing and reports false instead of throwing. Read as a relative path
    // it would mean the current folder, which is the sandbox with both files to keep.
    EXPECT_FALSE(facade().deleteFile(empty.get()));
    EXPECT_FALSE(facade().deleteFolder(empty.get()));
    EXPECT_FALSE(facade().deleteFolderRecursive(empty.get()));
    EXPECT_FALSE(facade().deleteFolderRecursive(uri("file:///").get()));
    EXPECT_FALSE(facade().deleteFolderUndoable(uri("file:///").get()));
    // The shell's file operations accept wildcards, so an unchecked "kee*" would delete the file
    // "keep".
    EXPECT_FALSE(facade().deleteFileUndoable(box.parsed("kee*").get()));
    EXPECT_EQ(box.read(L"keep"), "1");
    EXPECT_EQ(box.read(L"sub\\keep"), "2");
    // A proper URI does delete the folder with its content, so the refusals above are not just a
    // delete that never works.
    EXPECT_TRUE(facade().deleteFolderRecursive(box.uri(L"sub").get()));
    EXPECT_FALSE(box.exists(L"sub"));
}

TEST(SystemFiles, OperationsThatNeedAURIRefuseTheNullOne) {
    FileSandbox box(L"nulls");
    EXPECT_THROW(facade().getAssociatedExecutable(nullptr), CInvalidArgError);
    EXPECT_THROW(facade().copyFileLocal(box.folderURI(L"").get(), nullptr, nullptr), CInvalidArgError);
    // The source is not local here because a local file is returned as it is, without need for the
    // folder.
    EXPECT_THROW(facade().copyFileLocal(nullptr, uri("http://host/x.txt").get(), nullptr), CInvalidArgError);
    EXPECT_THROW(facade().createUniqueFile(nullptr, String("a"), String(".b")), CInvalidArgError);
    EXPECT_THROW(facade().createUniqueFolder(nullptr, String("a"), String("")), CInvalidArgError);
}

TEST(SystemFiles, UndoableDeletesOfRelativeURIsTakeTheFileAway) {
    FileSandbox box(L"undoable");
    box.write(L"gone.txt", "x");
    box.folder(L"folder");
    box.write(L"keep.txt", "y");
    // Each file to delete is written beforehand, so the later false results come from the file
    // being gone and not from a wrong name.
    box.write(L"also.txt", "z");
    // Both name a file of the current folder: the shell must get the full path to offer an undo.
    EXPECT_TRUE(facade().deleteFileUndoable(uri("file:///gone.txt").get()));
    EXPECT_FALSE(box.exists(L"gone.txt"));
    EXPECT_TRUE(CFileSystem().deleteFile(uri("also.txt").get(), true));
    EXPECT_FALSE(box.exists(L"also.txt"));
    // Whether a folder leaves the disk depends on the desktop's trash; it must not take its neighbours.
    EXPECT_TRUE(facade().deleteFolderUndoable(box.folderURI(L"folder").get()));
    // A second delete finds nothing and returns false; it is not an error.
    EXPECT_FALSE(facade().deleteFileUndoable(uri("file:///gone.txt").get()));
    EXPECT_FALSE(CFileSystem().deleteFile(uri("also.txt").get(), true));
    EXPECT_EQ(box.read(L"keep.txt"), "y");
}

TEST(SystemFiles, ALocalCopyOfALocalFileIsTheFileItself) {
    FileSandbox box(L"local");
    box.write(L"a.txt", "a");
    P<IURI> local = facade().copyFileLocal(box.folderURI(L"target").get(), box.uri(L"a.txt").get(), nullptr);
    EXPECT_EQ(printable(local->toString()), printable(box.uri(L"a.txt")->toString()));
    // No copy is needed, so the target folder must not be created either.
    EXPECT_FALSE(box.exists(L"target"));
}

/// Answers the file progress with the given answer and counts the reports.
class FileProgress : public CObject, public virtual IProgress {
public:
    explicit FileProgress(bool answer) : answer_(answer) {}
    bool reportProgress(std::int64_t, std::int64_t) override { return true; }
    bool reportFileProgress(const String& name, std::int64_t done, std::int64_t total) override {
        // One text per report, such as "a.b.txt 7/7" for a file of seven bytes that is complete.
        reports.push_back(printable(name) + " " + std::to_string(done) + "/" + std::to_string(total));
        // True lets the copy go on, false asks it to stop.
        return answer_;
    }
    std::vector<std::string> reports;

private:
    bool answer_;
};

TEST(SystemFiles, ALocalCopyOfAnotherSchemeTakesAFreeNameNumberedBeforeTheLastDot) {
    FileSandbox box(L"localcopy");
    box.write(L"a.b.txt", "content");
    box.folder(L"target");
    box.write(L"target\\a.b.txt", "taken");
    // Only "file" exactly is local; the same files under an upper-case scheme come through the manager.
    P<IURI> source = uri(("FILE" + printable(box.uri(L"a.b.txt")->toString()).substr(4)).c_str());
    auto progress = makeP<FileProgress>(true);
    P<IURI> copy = facade().copyFileLocal(box.folderURI(L"target").get(), source.get(), progress.get());
    ASSERT_TRUE(copy);
    // The name "a.b.txt" is taken in the target, so a number goes before the last dot, as in
    // "a.b-12.txt". The digits are left open, and the file that was there keeps its content.
    EXPECT_TRUE(std::regex_match(printable(copy->getFileName()), std::regex("a\\.b-[0-9]{1,5}\\.txt")));
    EXPECT_EQ(printable(copy->getParentURI()->toString()), printable(box.folderURI(L"target")->toString()));
    EXPECT_EQ(progress->reports, std::vector<std::string>{"a.b.txt 7/7"});
    EXPECT_EQ(box.read(L"target\\a.b.txt"), "taken");
    auto stop = makeP<FileProgress>(false);
    // When the progress object answers false, the caller gets null instead of a URI. The one
    // report comes with the last byte, so the file is already in the new folder and stays there.
    EXPECT_FALSE(facade().copyFileLocal(box.folderURI(L"fresh").get(), source.get(), stop.get()));
    EXPECT_TRUE(box.exists(L"fresh\\a.b.txt"));
}

} // namespace
} // namespace tavo::win32
