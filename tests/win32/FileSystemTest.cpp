/*
 * Drives CFileSystem through copying, deleting, creating folders, comparing places and reporting
 * volumes, mostly on real files in a FileSandbox. Doubles take over where the system cannot be
 * steered: setCopyFunction installs a scripted copy, ScriptedProgress decides when it stops or
 * fails, and ListedTree feeds TreeRemoval listings and logs its calls without touching a disk.
 * Several tests put bystander files beside the target and read them back, since a name taken too
 * widely would harm neighbours without any error. The listener test sends device messages to the
 * file system's window and compares the order of a shared log.
 */
#include "core/errors/CObjectError.h"
#include "core/errors/CURIError.h"
#include "core/uri/CURI.h"
#include "data/collections/IEnum.h"
#include "data/filesystem/IFileSystemVolume.h"
#include "data/filesystem/IFileSystemVolumeListener.h"
#include "data/filesystem/IProgress.h"
#include "tests/support/PrintableText.h"
#include "tests/support/Uris.h"
#include "tests/win32/FileSandbox.h"
#include "tests/win32/WorkLoopFixtures.h"
#include "win32/filesystem/CFileSystem.h"
#include "win32/filesystem/TreeRemoval.h"
#include "win32/shell/CItemIDList.h"
#include "win32/shell/CShellFolder.h"
#include "win32/system/SystemError.h"
#include <dbt.h>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <vector>

namespace tavo::win32 {
namespace {

using tests::FileSandbox;
using tests::printable;
using tests::uri;

/// Answers each report with the next answer (true when they run out) and counts the reports.
class ScriptedProgress : public CObject, public virtual IProgress {
public:
    explicit ScriptedProgress(std::vector<bool> answers, bool throws = false)
        : answers_(std::move(answers)), throws_(throws) {}
    bool reportProgress(std::int64_t, std::int64_t) override {
        // Thrown before the count, so a failing progress leaves reports at 0.
        if (throws_)
            throw std::runtime_error("progress failed");
        // The answer is picked by the number of reports so far: {false} refuses the first and
        // agrees to later ones, and an empty script lets the copy run through.
        bool answer = reports < static_cast<int>(answers_.size()) ? answers_[reports] : true;
        ++reports;
        return answer;
    }
    // Left out of the count, so reports stands for calls of reportProgress alone.
    bool reportFileProgress(const String&, std::int64_t, std::int64_t) override { return true; }
    int reports = 0;

private:
    std::vector<bool> answers_;
    bool throws_;
};

/// Stands in for CopyFileExW where the system ignores the progress routine: reports two halves, then
/// copies with CopyFileW unless the routine or the cancel flag stopped it.
BOOL WINAPI copyInHalves(LPCWSTR from, LPCWSTR to, LPPROGRESS_ROUTINE routine, LPVOID data, LPBOOL cancel,
                         DWORD flags) {
    // Tested before the first report, so a refused overwrite ends without any progress having been
    // reported.
    if ((flags & COPY_FILE_FAIL_IF_EXISTS) && ::GetFileAttributesW(to) != INVALID_FILE_ATTRIBUTES) {
        ::SetLastError(ERROR_FILE_EXISTS);
        return FALSE;
    }
    LARGE_INTEGER total{}, half{};
    // The total is an invented 100, whatever the size of the file. The loop reports at 50 and at
    // 100, so a copy that runs through makes two reports.
    total.QuadPart = 100;
    for (half.QuadPart = 50; half.QuadPart <= 100; half.QuadPart += 50) {
        // The routine runs first and the flag is read after it, so a routine can stop the copy by
        // its result or by setting the flag. Both pointers are used without a test for null and
        // have to be given. Nothing has been written at this point, so a stopped copy leaves no
        // target behind.
        if (routine(total, half, total, half, 1, CALLBACK_CHUNK_FINISHED, nullptr, nullptr, data) !=
                PROGRESS_CONTINUE ||
            *cancel) {
            ::SetLastError(ERROR_REQUEST_ABORTED);
            return FALSE;
        }
    }
    // The flag is passed on, so a target that appeared since the test above is still not
    // overwritten.
    return ::CopyFileW(from, to, (flags & COPY_FILE_FAIL_IF_EXISTS) != 0);
}

/// The flags of the last copyRecordingFlags call.
DWORD recordedFlags = 0;

BOOL WINAPI copyRecordingFlags(LPCWSTR from, LPCWSTR to, LPPROGRESS_ROUTINE routine, LPVOID data, LPBOOL cancel,
                               DWORD flags) {
    // Stored before the copy starts, so the flags are known even when the copy fails.
    recordedFlags = flags;
    return copyInHalves(from, to, routine, data, cancel, flags);
}

TEST(FileSystemCopy, CopiesWithProgressAsTheCopyAlwaysHas) {
    FileSandbox box(L"copyflags");
    box.write(L"a.txt", "a");
    auto files = makeP<CFileSystem>();
    files->setCopyFunction(copyRecordingFlags);
    auto progress = makeP<ScriptedProgress>(std::vector<bool>{});
    // The two values differ in bit 0, COPY_FILE_FAIL_IF_EXISTS, which is set when overwriting was
    // not asked for: 8 | 1 = 9.
    for (auto [overwrite, flags] : {std::pair{true, DWORD{8}}, {false, DWORD{9}}}) {
        // Cleared for each round, so a copy that went past the installed function would show as 0
        // and not pass on the flags of the round before.
        recordedFlags = 0;
        files->copyFile(box.uri(L"a.txt").get(), box.uri(overwrite ? L"b.txt" : L"c.txt").get(), overwrite,
                        progress.get());
        EXPECT_EQ(recordedFlags, flags) << overwrite;
    }
}

TEST(FileSystemCopy, CopiesAndRefusesToOverwriteUnlessAsked) {
    FileSandbox box(L"copy");
    box.write(L"a.txt", "new");
    box.write(L"b.txt", "old");
    auto files = makeP<CFileSystem>();
    files->setCopyFunction(copyInHalves);
    auto progress = makeP<ScriptedProgress>(std::vector<bool>{});
    // The refusal has to hold with a progress and without one, and b.txt must keep its old content
    // after both.
    EXPECT_THROW(files->copyFile(box.uri(L"a.txt").get(), box.uri(L"b.txt").get(), false, progress.get()), CFileError);
    EXPECT_THROW(files->copyFile(box.uri(L"a.txt").get(), box.uri(L"b.txt").get(), false, nullptr), CFileError);
    EXPECT_EQ(box.read(L"b.txt"), "old");
    files->copyFile(box.uri(L"a.txt").get(), box.uri(L"b.txt").get(), true, progress.get());
    EXPECT_EQ(box.read(L"b.txt"), "new");
    // The refused copy added nothing, as copyInHalves looks for the target before it reports. The
    // two are the halves of the copy that went through.
    EXPECT_EQ(progress->reports, 2);
    files->copyFile(box.uri(L"a.txt").get(), box.uri(L"c.txt").get(), false, nullptr);
    EXPECT_EQ(box.read(L"c.txt"), "new");
    // The system's own copy with progress, whose routine this system may or may not call.
    CFileSystem().copyFile(box.uri(L"a.txt").get(), box.uri(L"d.txt").get(), false, progress.get());
    EXPECT_EQ(box.read(L"d.txt"), "new");
    EXPECT_THROW(CFileSystem().copyFile(box.uri(L"a.txt").get(), box.uri(L"d.txt").get(), false, progress.get()),
                 CFileError);
}

TEST(FileSystemCopy, AProgressThatSaysStopEndsQuietlyAndOneThatThrowsIsThrownAfterwards) {
    FileSandbox box(L"cancel");
    box.write(L"a.txt", "data");
    auto files = makeP<CFileSystem>();
    files->setCopyFunction(copyInHalves);
    auto stop = makeP<ScriptedProgress>(std::vector<bool>{false});
    // A stop asked for by the progress is no error: copyFile returns without throwing, and the
    // absence of b.txt is what remains to be seen.
    files->copyFile(box.uri(L"a.txt").get(), box.uri(L"b.txt").get(), true, stop.get());
    // After the refusal at 50 the second half is not reported any more.
    EXPECT_EQ(stop->reports, 1);
    EXPECT_FALSE(box.exists(L"b.txt"));
    // The exception starts inside a callback of the copy function, and C++ exceptions must not
    // unwind through system code. It is expected out of copyFile with its own type,
    // std::runtime_error, and without a target left behind.
    auto failing = makeP<ScriptedProgress>(std::vector<bool>{}, true);
    EXPECT_THROW(files->copyFile(box.uri(L"a.txt").get(), box.uri(L"b.txt").get(), true, failing.get()),
                 std::runtime_error);
    EXPECT_FALSE(box.exists(L"b.txt"));
}

TEST(FileSystemCopy, RefusesFoldersOtherSchemesAndNamesThatMatchOtherFiles) {
    FileSandbox box(L"copyrefuse");
    box.write(L"a.txt", "a");
    box.write(L"keep", "bystander");
    CFileSystem files;
    // A folder as the source is a wrong argument, while a scheme the copy does not handle counts
    // as not implemented. Callers can tell the two apart by type.
    EXPECT_THROW(files.copyFile(box.folderURI(L"").get(), box.uri(L"b").get(), true, nullptr), CInvalidArgError);
    EXPECT_THROW(files.copyFile(uri("shellid:/abc").get(), box.uri(L"b").get(), true, nullptr),
                 CMethodNotImplementedError);
    // A NUL or a wildcard gives no path at all: the name would reach other files.
    EXPECT_THROW(files.copyFile(box.uri(L"a.txt").get(), box.parsed("keep%00x").get(), true, nullptr),
                 CInvalidArgError);
    EXPECT_THROW(files.copyFile(box.parsed("*.txt").get(), box.uri(L"b").get(), true, nullptr), CInvalidArgError);
    // The calls above allowed overwriting, so "keep%00x" cut at its NUL would have replaced this
    // file.
    EXPECT_EQ(box.read(L"keep"), "bystander");
    EXPECT_FALSE(box.exists(L"b"));
}

TEST(FileSystemDelete, DeletesWhatItNamesAndAnswersFalseForWhatIsNotThere) {
    FileSandbox box(L"delete");
    box.write(L"plain", "x");
    box.write(L"locked", "x");
    ::SetFileAttributesW(box.path(L"locked").c_str(), FILE_ATTRIBUTE_READONLY);
    CFileSystem files;
    EXPECT_TRUE(files.deleteFile(box.uri(L"plain").get(), false));
    // Deleting again answers false and does not throw: a file that is gone is a result, not an
    // error.
    EXPECT_FALSE(files.deleteFile(box.uri(L"plain").get(), false));
    // DeleteFileW refuses a read-only file, so the attribute has to be lifted before the deletion
    // can succeed.
    EXPECT_TRUE(files.deleteFile(box.uri(L"locked").get(), false));
    EXPECT_FALSE(box.exists(L"locked"));
    // A foreign scheme answers false as well, where copyFile throws for one.
    EXPECT_FALSE(files.deleteFile(uri("registry:HKEY_CURRENT_USER/Software").get(), false));
    EXPECT_FALSE(files.deleteFolder(box.folderURI(L"missing").get(), false));
}

TEST(FileSystemDelete, AReadOnlyFileThatCannotBeDeletedStaysReadOnly) {
    FileSandbox box(L"readonly");
    box.write(L"held", "x");
    ::SetFileAttributesW(box.path(L"held").c_str(), FILE_ATTRIBUTE_READONLY);
    // The handle shares reading but not deletion, so deleting the file fails for as long as it is
    // open.
    HANDLE held =
        ::CreateFileW(box.path(L"held").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    CFileSystem files;
    EXPECT_THROW(files.deleteFile(box.uri(L"held").get(), false), CError);
    // Deletion has to lift the attribute before it can try, so a failure after that must put it
    // back. Otherwise a failed call would leave the file unprotected.
    EXPECT_TRUE(::GetFileAttributesW(box.path(L"held").c_str()) & FILE_ATTRIBUTE_READONLY);
    ::CloseHandle(held);
    ::SetFileAttributesW(box.path(L"held").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(FileSystemDelete, NamesThatWouldReachOtherFilesAreNotFound) {
    FileSandbox box(L"bystanders");
    box.write(L"keep", "1");
    box.write(L"keep.txt", "2");
    box.folder(L"sub");
    box.write(L"sub\\inner", "3");
    CFileSystem files;
    // The current folder is the sandbox: an empty path would have listed it, "/" the drive.
    const char* strays[] = {"file:///", "file:", ""};
    for (const char* text : strays) {
        EXPECT_FALSE(files.deleteFolderRecursive(uri(text).get(), false)) << text;
        EXPECT_FALSE(files.deleteFolder(uri(text).get(), false)) << text;
        EXPECT_FALSE(files.deleteFile(uri(text).get(), false)) << text;
    }
    // Each of these reaches something real if it is not refused: the patterns match keep, keep.txt
    // or the content of sub, and "keep%00.txt" cut at its NUL is keep.
    const char* matching[] = {"*", "keep*", "kee?", "keep%00.txt", "sub/*/"};
    for (const char* tail : matching) {
        EXPECT_FALSE(files.deleteFile(box.parsed(tail).get(), false)) << tail;
        EXPECT_FALSE(files.deleteFolderRecursive(box.parsed(tail).get(), false)) << tail;
        // The shell's delete operation expands wildcards itself and takes lists of names separated
        // by NUL, so this way needs the same refusal.
        EXPECT_FALSE(files.shellDelete(box.parsed(tail).get(), CFileSystem::Kind::File)) << tail;
    }
    EXPECT_EQ(box.read(L"keep"), "1");
    EXPECT_EQ(box.read(L"keep.txt"), "2");
    EXPECT_EQ(box.read(L"sub\\inner"), "3");
}

TEST(FileSystemDelete, TreeRemovalTakesLongAndUnicodePathsAndAFolderWithoutItsSlash) {
    FileSandbox box(L"tree");
    std::wstring deep = L"tree";
    box.folder(deep.c_str());
    // A level adds 48 characters: the separator, seven of accented and Chinese text with dashes,
    // and forty equal letters from a to f. Six levels add 288, enough to pass 260 wherever the
    // sandbox lies.
    for (int level = 0; level < 6; ++level) {
        deep += L"\\\x00e9t\x00e9-\x4e2d\x6587-" + std::wstring(40, wchar_t(L'a' + level));
        ASSERT_TRUE(::CreateDirectoryW((L"\\\\?\\" + box.path(deep.c_str())).c_str(), nullptr));
    }
    ASSERT_GT(box.path(deep.c_str()).size(), 260u);
    // The hidden file lies in the deepest folder. If the removal overlooked it, that folder would
    // not be empty and none of the folders above could go.
    HANDLE file = ::CreateFileW((L"\\\\?\\" + box.path((deep + L"\\f\x00fc.txt").c_str())).c_str(), GENERIC_WRITE, 0,
                                nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ::CloseHandle(file);
    // Both neighbours begin with "tree", so a search that put "*" straight after the path without
    // its slash would catch them.
    box.write(L"tree.txt", "neighbour");
    box.write(L"treetop", "neighbour");
    CFileSystem files;
    EXPECT_TRUE(files.deleteFolderRecursive(box.uri(L"tree").get(), false));
    EXPECT_FALSE(box.exists(L"tree"));
    EXPECT_EQ(box.read(L"tree.txt"), "neighbour");
    EXPECT_EQ(box.read(L"treetop"), "neighbour");
    EXPECT_FALSE(files.deleteFolderRecursive(box.folderURI(L"tree").get(), false));
}

/// A folder tree described by listings, recording what the removal does to it.
class ListedTree : public TreeRemoval {
public:
    // The key is the folder's path with its final backslash, the value its entries in the order in
    // which they are listed.
    std::map<std::wstring, std::vector<std::pair<std::wstring, DWORD>>> folders;
    std::vector<std::string> calls;

protected:
    // A path is a folder exactly when it has a listing here, and any other path does not exist.
    DWORD attributesOf(const String& path) override {
        return folders.count(wide(path)) ? FILE_ATTRIBUTE_DIRECTORY : INVALID_FILE_ATTRIBUTES;
    }
    std::vector<WIN32_FIND_DATAW> list(const String& pattern) override {
        calls.push_back("list " + printable(pattern));
        std::wstring folder = wide(pattern);
        // Takes off the final "*" to get the key: "R\sub\*" becomes "R\sub\". The pattern must
        // therefore not be empty.
        folder.pop_back();
        std::vector<WIN32_FIND_DATAW> entries;
        // A folder without a listing gets an empty one through operator[], so a listing nobody
        // planned shows up in calls and does not break the walk.
        for (auto [name, attributes] : folders[folder]) {
            // Zeroed first, so a name cut to MAX_PATH - 1 characters still ends with a NUL.
            WIN32_FIND_DATAW entry{};
            entry.dwFileAttributes = attributes;
            ::wcsncpy(entry.cFileName, name.c_str(), MAX_PATH - 1);
            entries.push_back(entry);
        }
        return entries;
    }
    // Reports success whatever the folder still holds, so the log shows what was attempted and not
    // what a disk would have allowed.
    bool removeFolder(const String& path) override {
        calls.push_back("rmdir " + printable(path));
        return true;
    }
    void deleteFile(const String& path) override { calls.push_back("delete " + printable(path)); }

private:
    static std::wstring wide(const String& text) { return toWChar(text).wideData(); }
};

TEST(FileSystemDelete, TreeRemovalRemovesLinksWithoutEnteringThem) {
    constexpr DWORD folder = FILE_ATTRIBUTE_DIRECTORY;
    constexpr DWORD link = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    ListedTree tree;
    tree.folders[L"R\\"] = {{L".", folder}, {L"..", folder}, {L"junction", link}, {L"sub", folder}, {L"f", 0}};
    tree.folders[L"R\\sub\\"] = {{L"g", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM}};
    // What lies behind the junction has a listing too. Entering the link would therefore add "list
    // R\junction\*" and a deletion of "outside" to the calls.
    tree.folders[L"R\\junction\\"] = {{L"outside", 0}};
    EXPECT_TRUE(tree.remove(String("R\\")));
    // The walk follows the order of the listing and goes depth first: the content of sub goes
    // before sub, and R comes last, since a folder must be empty to be removed. A link is removed
    // under its name without a final backslash, and "." and ".." cause no call.
    std::vector<std::string> expected = {"list R\\*",      "rmdir R\\junction", "list R\\sub\\*", "delete R\\sub\\g",
                                         "rmdir R\\sub\\", "delete R\\f",       "rmdir R\\"};
    EXPECT_EQ(tree.calls, expected);
}

/// A tree where entries whose name ends in a dot have no path, as in a relative folder.
class TreeWithUnnamedEntries : public ListedTree {
protected:
    String entryPath(const String& folder, const String& name) override {
        // A folder's name may arrive with its final backslash, so both endings are tested. The
        // empty string says that the entry has no path.
        return name->endsWith(".") || name->endsWith(".\\") ? String() : folder + name;
    }
};

TEST(FileSystemDelete, TreeRemovalLeavesAnEntryWithoutAPathAndNeverListsTheCurrentFolder) {
    constexpr DWORD folder = FILE_ATTRIBUTE_DIRECTORY;
    constexpr DWORD link = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    TreeWithUnnamedEntries tree;
    // The first three entries would lead to entering a folder, removing a link and deleting a
    // file, and each has to be left alone for want of a path. g shows that the walk goes on after
    // them.
    tree.folders[L"R\\"] = {{L"sub.", folder}, {L"link.", link}, {L"f.", 0}, {L"g", 0}};
    // The empty key is what the pattern "*" leads to, the listing of the current folder. If an
    // empty path were used, "list *" and "delete bystander" would appear in the calls.
    tree.folders[L""] = {{L"bystander", 0}};
    tree.remove(String("R\\"));
    // R itself is still tried at the end. On a disk the system would refuse, because the entries
    // left behind keep the folder from being empty.
    std::vector<std::string> expected = {"list R\\*", "delete R\\g", "rmdir R\\"};
    EXPECT_EQ(tree.calls, expected);
    tree.calls.clear();
    // The empty path has a listing and would pass for a folder here, so it has to be refused for
    // being empty, before anything is listed.
    EXPECT_FALSE(tree.remove(String()));
    EXPECT_TRUE(tree.calls.empty());
}

TEST(FileSystemDelete, TreeEntryActionsFollowTheAttributes) {
    // Skipping needs the name and the directory attribute together: ".." without the attribute is
    // treated as a file. A reparse point without the directory attribute is deleted like a file,
    // which removes the link and not what it points to.
    struct {
        const wchar_t* name;
        DWORD attributes;
        TreeEntryAction action;
    } cases[] = {
        {L".", FILE_ATTRIBUTE_DIRECTORY, TreeEntryAction::Skip},
        {L"..", FILE_ATTRIBUTE_DIRECTORY, TreeEntryAction::Skip},
        {L"..", 0, TreeEntryAction::DeleteFile},
        {L"d", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN, TreeEntryAction::Descend},
        {L"j", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, TreeEntryAction::RemoveLink},
        {L"l", FILE_ATTRIBUTE_REPARSE_POINT, TreeEntryAction::DeleteFile},
    };
    for (auto [name, attributes, action] : cases) {
        WIN32_FIND_DATAW entry{};
        entry.dwFileAttributes = attributes;
        ::wcscpy(entry.cFileName, name);
        EXPECT_EQ(treeEntryAction(entry), action) << printable(fromWChar(name));
    }
}

TEST(FileSystemPlaces, AShellItemIsTheFolderItStandsForAndRelativeURIsCountFromTheCurrentFolder) {
    tests::FileSandbox box(L"places");
    box.folder(L"a");
    box.folder(L"a\\b");
    win32::CFileSystem files;
    // Goes from a path to an item ID list and from there to a URI, so the tests below get places
    // named the way the shell names them.
    auto item = [&](const std::wstring& path) {
        return win32::itemIDListToURI(*win32::pathToItemIDList(fromWChar(path.c_str())), true);
    };
    P<IURI> drive = item(L"C:\\");
    // If the drive came back as a file: URI, the checks below would only repeat the plain case, so
    // the test stops here.
    ASSERT_TRUE(drive->isScheme(String("shellid"))) << printable(drive->toString());
    EXPECT_TRUE(files.isRoot(drive.get()));
    // Relative URIs count from the current folder, which the sandbox has set to itself. There are
    // meant to be more steps up than the sandbox is deep, and those beyond the root change
    // nothing.
    EXPECT_TRUE(files.isRoot(uri("../../../../../../../../../../").get()));
    EXPECT_FALSE(files.isRoot(item(box.path(L"a")).get()));
    // One side is a shell item and the other a file: URI, so comparing their texts could not give
    // the relation.
    EXPECT_EQ(files.relationOf(item(box.path(L"a")).get(), box.folderURI(L"a\\b").get()),
              PlaceRelation::SecondInsideFirst);
    EXPECT_EQ(files.relationOf(uri("a/b/").get(), item(box.path(L"a\\b")).get()), PlaceRelation::Same);
    // A place outside the file system is apart from any folder, and asking about it is no error.
    EXPECT_EQ(files.relationOf(item(box.path(L"a")).get(), uri("registry:HKEY_CURRENT_USER").get()),
              PlaceRelation::Apart);
}

TEST(FileSystemFolders, CreatesEveryLevelAndRefusesAFileInTheWay) {
    FileSandbox box(L"folders");
    box.write(L"file", "x");
    CFileSystem files;
    EXPECT_TRUE(files.createFolder(box.folderURI(L"a\\b\\c").get(), true));
    EXPECT_TRUE(::GetFileAttributesW(box.path(L"a\\b\\c").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    // The second argument decides about a folder that is already there: false accepts it, true
    // makes it an error. Missing levels above the last one are created in either case shown here
    // or need no work.
    EXPECT_TRUE(files.createFolder(box.folderURI(L"a\\b\\c").get(), false));
    EXPECT_THROW(files.createFolder(box.folderURI(L"a\\b\\c").get(), true), CError);
    EXPECT_TRUE(files.createFolder(uri("file:///C:/").get(), false));
    // EXPECT_THROW cannot look at the message, hence the try block. The message must say that the
    // root already exists, and the expected text is taken from the system, so the check holds in
    // any language of Windows.
    try {
        files.createFolder(uri("file:///C:/").get(), true);
        FAIL() << "no error";
    } catch (const CError& error) {
        EXPECT_NE(printable(error.getMessage()).find(printable(getSystemErrorText(ERROR_ALREADY_EXISTS))),
                  std::string::npos);
    }
    // Named with and without a final slash, since the file stands in the way in both spellings.
    // Passing false accepts an existing folder but not a file.
    for (const P<IURI>& place : {box.uri(L"file"), box.folderURI(L"file")}) {
        try {
            files.createFolder(place.get(), false);
            FAIL() << "no error for " << printable(place->toString());
        } catch (const CError& error) {
            EXPECT_NE(printable(error.getMessage()).find("is not a folder"), std::string::npos);
        }
    }
    EXPECT_EQ(box.read(L"file"), "x");
}

/// Records what it is told; on the first call it may remove another listener or itself.
class RecordingListener : public CObject, public virtual IFileSystemVolumeListener {
public:
    // The log is held by reference and shared, so that the order between listeners can be read
    // from it. It has to outlive them.
    explicit RecordingListener(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void volumeArrived(IFileSystem* fileSystem, const IURI* root) override { note(fileSystem, "+", root); }
    void volumeRemoved(IFileSystem* fileSystem, const IURI* root) override { note(fileSystem, "-", root); }
    // Not owned: the test keeps the listener alive until it has been removed.
    IFileSystemVolumeListener* removeOnCall = nullptr;

private:
    void note(IFileSystem* fileSystem, const char* what, const IURI* root) {
        log_.push_back(name_ + what + printable(root->toString()));
        // This runs while the file system is still walking its listeners. std::exchange clears the
        // pointer before the removal, so it happens on one call and is not repeated.
        if (removeOnCall)
            fileSystem->removeVolumeListener(std::exchange(removeOnCall, nullptr));
    }
    std::string name_;
    std::vector<std::string>& log_;
};

LRESULT sendDeviceChange(HWND window, WPARAM event, DWORD deviceType, DWORD unitMask) {
    DEV_BROADCAST_VOLUME volume{};
    volume.dbcv_size = sizeof(volume);
    // The broadcast structures share their first fields, size and type, so a receiver must look at
    // the type before it reads the unit mask.
    volume.dbcv_devicetype = deviceType;
    volume.dbcv_unitmask = unitMask;
    // SendMessageW returns after the window has handled the message, so volume may live on the
    // stack and the log is complete when this function returns.
    return ::SendMessageW(window, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(&volume));
}

TEST(FileSystemVolumes, DriveChangesReachTheListenersLastFirstAndRemovalsDuringTheWalkAreSkipped) {
    tavo::testing::onOwnThread([] {
        std::vector<std::string> log;
        auto files = makeP<CFileSystem>();
        auto first = makeP<RecordingListener>("first", log);
        auto second = makeP<RecordingListener>("second", log);
        auto third = makeP<RecordingListener>("third", log);
        files->addVolumeListener(first.get());
        // Added through the other method on purpose: both kinds of listener have to share one
        // order.
        files->addVolumeListenerReferenced(second.get());
        files->addVolumeListener(third.get());
        HWND window = files->getMessageWindow()->getHandle();
        // Bit 0 stands for A:, so bits 3 and 4 are D: and E:. The drives are taken in turn, and
        // for each of them the listeners are called from the last added to the first.
        sendDeviceChange(window, DBT_DEVICEARRIVAL, DBT_DEVTYP_VOLUME, (1u << 3) | (1u << 4));
        std::vector<std::string> expected = {"third+file:///D:/", "second+file:///D:/", "first+file:///D:/",
                                             "third+file:///E:/", "second+file:///E:/", "first+file:///E:/"};
        EXPECT_EQ(log, expected);
        log.clear();
        // third is called first and takes out second before its turn. second must then be skipped,
        // while first is still reached.
        third->removeOnCall = second.get();
        sendDeviceChange(window, DBT_DEVICEREMOVECOMPLETE, DBT_DEVTYP_VOLUME, 1u << 25);
        expected = {"third-file:///Z:/", "first-file:///Z:/"};
        EXPECT_EQ(log, expected);
        log.clear();
        // One message has the wrong device type, the other is a mere question about removal. The
        // mask 1 would report A: if either were taken for a drive change.
        sendDeviceChange(window, DBT_DEVICEARRIVAL, DBT_DEVTYP_PORT, 1);
        sendDeviceChange(window, DBT_DEVICEQUERYREMOVE, DBT_DEVTYP_VOLUME, 1);
        EXPECT_TRUE(log.empty());
        // second is already gone, removed by third during the walk above.
        files->removeVolumeListener(first.get());
        files->removeVolumeListener(third.get());
    });
}

TEST(FileSystemVolumes, RootsFromPathsAndUnitMasks) {
    // The root of a network path is server and share, or the server alone when no share is given.
    // A final backslash is added where it is missing, and the drive letter keeps its case.
    struct {
        const char* path;
        const char* root;
    } cases[] = {
        {"\\\\server\\share\\dir\\file", "\\\\server\\share\\"},
        {"\\\\server", "\\\\server\\"},
        {"\\\\server\\share", "\\\\server\\share\\"},
        {"C:\\Windows\\", "C:\\"},
        {"d:", "d:\\"},
    };
    for (auto [path, root] : cases)
        EXPECT_EQ(printable(volumeRootOfPath(String(path))), root) << path;
    EXPECT_THROW(volumeRootOfPath(String("relative\\x")), CURITypeNotSupportedError);
    // Bits 0, 2 and 25 are A, C and Z. Bit 26 lies beyond the last letter and is dropped, so four
    // bits give three roots.
    std::vector<String> roots = rootsOfUnitMask((1u << 0) | (1u << 2) | (1u << 25) | (1u << 26));
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(printable(roots[0]), "A:\\");
    EXPECT_EQ(printable(roots[1]), "C:\\");
    EXPECT_EQ(printable(roots[2]), "Z:\\");
}

TEST(FileSystemVolumes, IdentifiersBeginWithTheExactPrefix) {
    CFileSystem files;
    // The prefix alone is enough here, and it is compared with regard to case.
    EXPECT_TRUE(files.isVolumeID(String("osfs:")));
    EXPECT_FALSE(files.isVolumeID(String("OSFS:C:\\")));
    EXPECT_THROW(files.getVolumeByID(String("OSFS:C:\\")), CInvalidVolumeIDError);
    EXPECT_EQ(files.getVolumeIDs(String("FILE"))->getCount(), 0);
    EXPECT_EQ(files.getVolumeIDs(String(""))->getCount(), 0);
    // A null string asks without a filter and gives the volumes present, while a text such as
    // "FILE" gives an empty enumeration and no error.
    P<IConstEnum> ids = files.getVolumeIDs(String(String::null));
    ASSERT_TRUE(ids->hasNext());
    // rfind with position 0 looks at the start alone, so this tests for a prefix.
    EXPECT_EQ(printable(String(interfaceCast<IString>(ids->nextConst().get()))).rfind("osfs:", 0), 0u);
    EXPECT_EQ(files.getReserved(nullptr).get(), nullptr);
    EXPECT_TRUE(files.isSupportedURI(uri("shellid:/").get()));
    // Unlike the prefix of a volume identifier, the scheme is recognised in capitals too.
    EXPECT_FALSE(files.isVirtualURI(uri("FILE:///C:/").get()));
    EXPECT_TRUE(files.isVirtualURI(uri("http://x/").get()));
}

TEST(FileSystemVolumes, TheVolumeOfAFolderAnswersForItsDrive) {
    CFileSystem files;
    P<IURI> windows = uri("file:///C:/windows/");
    P<IFileSystemVolume> volume = files.getVolume(windows.get());
    EXPECT_EQ(printable(volume->getID()).rfind("osfs:", 0), 0u);
    EXPECT_GE(files.getFreeSpace(windows.get()), 0);
    P<IEnum> mounts = volume->getMountPaths();
    ASSERT_TRUE(mounts->hasNext());
    // The mount path is the root of the drive and not the folder from which the volume was asked
    // for.
    EXPECT_EQ(printable(interfaceCast<IURI>(mounts->next().get())->toString()), "file:///C:/");
    // A URI outside the file system has no volume, and that is thrown rather than answered with
    // null.
    EXPECT_THROW(files.getVolume(uri("http://host/x").get()), CURITypeNotSupportedError);
}

} // namespace
} // namespace tavo::win32
