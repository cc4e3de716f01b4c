/*
 * Runs deletes, moves, copies and overwrites with awkward URIs in a sandbox and compares its tree
 * before and after. The scene supplies tree(), a map from each entry's name to its content, and
 * before, the state to compare with; a test that adds entries of its own retakes before or adjusts
 * a copy. Tables of calls are crossed with tables of URIs, so that the manager, the facade and at
 * times the local file system meet the same spellings. Calls wrapped in attempt may raise or not,
 * since there only the state left on disk counts. Loops that change the tree on purpose repair it
 * before the next round.
 */
#include "core/errors/CException.h"
#include "core/errors/CObjectError.h"
#include "core/errors/CURIError.h"
#include "core/services/ISystem.h"
#include "data/filesystem/FileStreams.h"
#include "data/filesystem/IFileObject.h"
#include "data/filesystem/IFileObjectCursor.h"
#include "data/filesystem/IFileSystemManager.h"
#include "data/streams/IStream.h"
#include "tests/files/Scene.h"
#include "tests/support/PrintableText.h"
#include "tests/support/Uris.h"
#include "win32/filesystem/CFileSystem.h"
#include "win32/shell/CItemIDList.h"
#include "win32/shell/CShellFolder.h"

namespace tavo {
namespace {

using tests::printable;
using tests::uri;

/// One way in to a destructive operation on one URI.
struct Way {
    const char* name;
    /// The delete's answer; true for the other operations.
    std::function<bool(const IURI*)> run;
};

IFileSystemManager& manager() {
    return *getFileSystemManager();
}

ISystem& facade() {
    return *getSystem();
}

// Tests in which a URI is another spelling of an entry, or nearly so. The entry it resembles, the
// bystander, must stay as it is.
class Aliases : public tests::Scene {
protected:
    /// Every way in that deletes, moves away or overwrites the object that a URI names.
    std::vector<Way> ways() {
        P<IURI> spare = at("spare.txt");
        // This file is the source for the copies and moves that go over the tested URI. It is
        // written before the tree is retaken, so a test may rely on before only once ways() has
        // returned.
        box.write(L"spare.txt", "spare");
        before = tree();
        P<IURI> away = at("moved-away");
        // The lambdas run after this function has returned, so they capture spare and away by
        // value and keep those URIs alive.
        return {
            {"manager deleteFile", [](const IURI* u) { return manager().deleteFile(u, false); }},
            {"manager deleteFile undoable", [](const IURI* u) { return manager().deleteFile(u, true); }},
            {"manager deleteFolderRecursive", [](const IURI* u) { return manager().deleteFolderRecursive(u, false); }},
            {"facade deleteFile", [](const IURI* u) { return facade().deleteFile(u); }},
            {"facade deleteFileUndoable", [](const IURI* u) { return facade().deleteFileUndoable(u); }},
            {"facade deleteFolderRecursive", [](const IURI* u) { return facade().deleteFolderRecursive(u); }},
            {"facade moveFile away",
             [away](const IURI* u) {
                 facade().moveFile(u, away.get(), true, nullptr);
                 return true;
             }},
            {"manager moveFile away",
             [away](const IURI* u) {
                 manager().moveFile(u, away.get(), true, nullptr);
                 return true;
             }},
            {"facade copyFile over",
             [spare](const IURI* u) {
                 facade().copyFile(spare.get(), u, true, nullptr);
                 return true;
             }},
            {"manager copyFile over",
             [spare](const IURI* u) {
                 manager().copyFile(spare.get(), u, true, nullptr);
                 return true;
             }},
            {"facade moveFile over",
             [spare](const IURI* u) {
                 facade().moveFile(spare.get(), u, true, nullptr);
                 return true;
             }},
            {"stream written over",
             [](const IURI* u) {
                 // CreateAlways empties an existing file on opening, so closing at once without a
                 // write is enough to do the damage.
                 openOutStream(u, ShareMode::None, Disposition::CreateAlways, false)->close();
                 return true;
             }},
        };
    }
};

// Each of these is another spelling that Windows would once have read as a bystander; now each names
// only itself (a file not there) or nothing at all.
TEST_F(Aliases, EscapesTrailingDotsAndDeviceHostsReachNoBystander) {
    // The escapes matter for when they are decoded. If %2F became a slash before the path is
    // split, d/x%2F..%2Fbeside.txt would turn into d/x/../beside.txt and so name d/beside.txt. %5C
    // does the same with a backslash. The encoded question mark, angle brackets and quote act as
    // wildcards in Windows file matching, and %00 would end the name early for calls that take
    // zero-terminated text.
    std::vector<P<IURI>> aliases = {
        at("d/beside.txt."),
        at("d/beside.txt%20"),
        at("d/beside.txt%20."),
        at("d/x%2F..%2Fbeside.txt"),
        at("d/x%2F..%2F..%2Fabove.txt"),
        at("d/x%5C..%5Cbeside.txt"),
        at("d/target-folder%2F..%2Fbeside.txt"),
        at("d/beside.tx%3F"),
        at("d/beside%3Etxt"),
        at("d/beside%22txt"),
        at("d/%3C.txt"),
        at("d/beside.txt%00"),
        withAuthority(".", "d/beside.txt"),
        withAuthority("?", "d/beside.txt"),
        // The verbatim and device namespaces written into the path instead of the host.
        withAuthority("//%3F", "d/beside.txt"),
        withAuthority("//%3f", "d/beside.txt"),
        // Streams: the file's own data and a stream of the folder above.
        at("d/beside.txt::$DATA"),
        at("d/:beside.txt"),
    };
    for (const Way& way : ways())
        for (const P<IURI>& alias : aliases) {
            // A way may raise, answer false or even succeed on the literal name; the test judges
            // by the tree alone.
            attempt([&] { way.run(alias.get()); });
            Tree now = tree();
            // A copy or move over a name kept as written makes that name, and only it.
            now.erase(L"d\\beside.txt.");
            now.erase(L"d\\beside.txt ");
            now.erase(L"d\\beside.txt .");
            // Moving over a name uses up spare.txt as the source, so it is left out on both sides
            // of the comparison.
            now.erase(L"spare.txt");
            Tree expected = before;
            expected.erase(L"spare.txt");
            EXPECT_EQ(now, expected) << way.name << " " << printable(alias->toString());
            ::DeleteFileW((L"\\\\?\\" + box.path(L"d\\beside.txt.")).c_str());
            ::DeleteFileW((L"\\\\?\\" + box.path(L"d\\beside.txt ")).c_str());
            ::DeleteFileW((L"\\\\?\\" + box.path(L"d\\beside.txt .")).c_str());
            // Written again for the next alias, which may need it as a source. The three deletes
            // above use the verbatim prefix because Windows would otherwise cut the final dot or
            // blank and delete beside.txt itself.
            box.write(L"spare.txt", "spare");
        }
}

// Dots that climb above the drive's root, paths beyond what Windows takes (which wrapped to a shorter
// path) and device names: each names nothing now, by every way in.
TEST_F(Aliases, DotsAboveTheRootOverlongPathsAndDeviceNamesReachNoBystander) {
    // In C:/z/../../d/beside.txt the first step up leaves z and the second would leave the root.
    // Stopping at the root instead would quietly give C:/d/beside.txt. The two long names exceed,
    // together with the folders before them, the 32767 characters that Windows takes at most.
    // Device names count in either letter case and also with an extension, as in nul.txt.
    std::vector<P<IURI>> aliases = {
        uri("file:///C:/z/../../d/beside.txt"),
        uri("file:///C:/../d/beside.txt"),
        uri("file:///C:/../../above.txt"),
        uri("file:///C:/../d/"),
        uri("file:///C:/../../"),
        uri("file:///C:/a/../../D:/x"),
        at("d/beside.txt/" + std::string(32767, 'b')),
        at("d/beside.txt/" + std::string(33000, 'b')),
        at("d/nul.txt"),
        at("d/NUL"),
        at("d/com1"),
        at("d/CON.log"),
        at("d/lpt1.txt"),
        at("d/aux%20.txt"),
    };
    for (const Way& way : ways())
        for (const P<IURI>& alias : aliases) {
            attempt([&] { way.run(alias.get()); });
            Tree now = tree();
            // Unlike in the test before, no new name is tolerated here: apart from spare.txt the
            // tree has to be exactly as it was.
            now.erase(L"spare.txt");
            Tree expected = before;
            expected.erase(L"spare.txt");
            EXPECT_EQ(now, expected) << way.name << " " << printable(alias->toString()).substr(0, 80);
            box.write(L"spare.txt", "spare");
        }
    // NUL accepts any data and keeps none, so a copy to it could look like a success without
    // leaving a file. The call has to raise instead.
    for (const char* name : {"d/nul.txt", "d/NUL", "d/com1"})
        EXPECT_THROW(facade().copyFile(at("d/beside.txt").get(), at(name).get(), true, nullptr), CInvalidArgError)
            << name;
}

// The manager and the facade answer every existence question alike; a name Windows would cut is not the
// one without its ending.
TEST_F(Aliases, TheManagerAndTheFacadeAgreeOnWhatExists) {
    struct Case {
        const char* tail;
        bool file, folder;
    };
    // Letter case does not matter, so BESIDE.TXT is found. The scene really has a file named
    // "dotted." with its final dot, and it is found as written. "beside.txt." would become
    // beside.txt if Windows cut it, yet it counts as absent, and the same goes for the folder
    // "target-folder.".
    for (const Case& c :
         {Case{"d/beside.txt", true, false}, Case{"d/beside.txt.", false, false}, Case{"d/beside.txt%20", false, false},
          Case{"d/BESIDE.TXT", true, false}, Case{"d/dotted.", true, false}, Case{"d/target-folder/", false, true},
          Case{"d/target-folder./", false, false}, Case{"d/beside.tx%3F", false, false}, Case{"d/nul", false, false}}) {
        EXPECT_EQ(manager().fileExists(at(c.tail).get()), c.file) << c.tail;
        EXPECT_EQ(facade().fileExists(at(c.tail).get()), c.file) << c.tail;
        EXPECT_EQ(manager().folderExists(at(c.tail).get()), c.folder) << c.tail;
        EXPECT_EQ(facade().folderExists(at(c.tail).get()), c.folder) << c.tail;
    }
    // Questions that need the file itself must raise; an answer here would describe beside.txt, a
    // different file.
    EXPECT_THROW(manager().getFileObject(at("d/beside.txt.").get()), CFileNotFoundError);
    EXPECT_THROW(facade().getFileSize(at("d/beside.txt.").get()), CFileNotFoundError);
}

// A copy, move or new folder whose new name ends in a dot or a blank is refused; one that exists stays
// reachable as written.
TEST_F(Aliases, NoNewNameEndsInADotOrABlank) {
    // The source exists and overwriting is allowed, so the end of the new name is the only reason
    // left to refuse. If it were cut, "d/beside.txt." would even name the source itself.
    for (const char* name : {"d/new.", "d/new%20", "d/beside.txt."}) {
        EXPECT_THROW(facade().copyFile(at("d/beside.txt").get(), at(name).get(), true, nullptr), CFileError) << name;
        EXPECT_THROW(manager().copyFile(at("d/beside.txt").get(), at(name).get(), true, nullptr), CFileError) << name;
        EXPECT_THROW(facade().moveFile(at("d/beside.txt").get(), at(name).get(), true, nullptr), CFileError) << name;
        EXPECT_THROW(facade().createFolder(at((std::string(name) + "/").c_str()).get(), false), CFileError) << name;
    }
    // The rule covers each new folder on the way: "inner" is fine, but its parent "new." would
    // have to be created as well.
    EXPECT_THROW(facade().createFolder(at("d/new./inner/").get(), false), CFileError);
    EXPECT_THROW(facade().moveFolder(at("d/target-folder/").get(), at("d/target./").get(), true), CFileError);
    expectUnchanged("new names ending in a dot or a blank");
    // This name is already there, so the copy creates none and is allowed. It has to come after
    // expectUnchanged, because it changes the content of the file.
    facade().copyFile(at("d/beside.txt").get(), at("d/dotted.").get(), true, nullptr);
    EXPECT_EQ(tree()[L"d\\dotted."], "beside");
}

// A tree removal that meets an entry it cannot name goes no further than that entry: a relative URI
// cannot keep a final dot, and an empty path would list the current folder, the sandbox.
TEST_F(Aliases, ATreeRemovalNeverLeavesTheTreeThroughAnEntryItCannotName) {
    ::CreateDirectoryW((L"\\\\?\\" + box.path(L"d\\target-folder\\sub\\inner.")).c_str(), nullptr);
    // The folder above is created with the verbatim prefix, since the plain form would lose its
    // final dot. The tree is retaken afterwards because the scene now has two more entries.
    writeVerbatim(L"d\\target-folder\\sub\\inner.\\x", "x");
    before = tree();
    win32::CFileSystem files;
    // Both removals get a relative URI, and the second meets whatever the first has left. Either
    // may stop partway, so the entries inside target-folder are not compared below.
    attempt([&] { files.deleteFolderRecursive(uri("d/target-folder/").get(), false); });
    attempt([&] { facade().deleteFolderRecursive(uri("d/target-folder/").get()); });
    Tree now = tree();
    // Names that start with the removed folder are passed over. An entry that has vanished is
    // added as empty text by now[name] and then differs from its old content, so a loss shows up
    // as a failure.
    for (const auto& [name, content] : before)
        if (name.rfind(L"d\\target-folder\\", 0) != 0) {
            EXPECT_EQ(now[name], content) << printable(fromWChar(name.c_str()));
        }
    // The file below the unnameable folder is still there, which shows that the removal did not
    // enter it.
    EXPECT_EQ(now.count(L"d\\target-folder\\sub\\inner.\\x"), 1u);
}

TEST_F(Aliases, ANameEndingInADotIsDeletedAsWrittenByURIAndThroughACursor) {
    EXPECT_TRUE(facade().deleteFile(at("d/dotted.").get()));
    Tree expected = before;
    // The scene also has a file "dotted" without the dot. A name that was cut on the way would
    // have deleted that one instead.
    expected.erase(L"d\\dotted.");
    EXPECT_EQ(tree(), expected);

    writeVerbatim(L"d\\dotted.", "again");
    // The pattern matches "dotted" as well as "dotted.", so the loop picks its entry by the exact
    // name. The URI given by the cursor must keep the dot for the delete to hit the right file.
    P<IFileObjectCursor> cursor = manager().getFolderCursor(at("d/").get(), String("dotted*"));
    bool found = false;
    while (cursor->next())
        if (cursor->getName() == String("dotted.")) {
            found = true;
            EXPECT_TRUE(manager().deleteFile(cursor->getURI().get(), false));
        }
    // Without this check a listing that never shows the entry would pass, as the loop would then
    // test nothing.
    EXPECT_TRUE(found);
    EXPECT_EQ(tree(), expected) << "dotted stays";
}

// Deletes and moves aimed at the roots of drives and shares. A wrong result here would reach far
// beyond the sandbox.
class Roots : public tests::Scene {};

TEST_F(Roots, NoRootIsRemovedOrMovedInAnyForm) {
    // This folder is the target of the moves away from a root and the source of the move onto one.
    // It is made after the scene was recorded, so the expected tree gets its two entries by hand
    // at the end.
    box.folder(L"d\\moved");
    box.write(L"d\\moved\\x", "");
    win32::CFileSystem files;
    // A file directly below the drive's root, which a removal of the root's content would take
    // along. It is checked after each call, and the fatal assertion stops the test at the first
    // call that gets through.
    std::wstring canary = L"C:\\rollcast-canary.txt";
    HANDLE file = ::CreateFileW(canary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ::CloseHandle(file);
    // The same roots in several forms: with and without the final slash, with a step up that folds
    // back to the root, as a network share or a bare server, and through the device host ".".
    std::vector<P<IURI>> roots = {uri("file:///C:/"), uri("file:///C:"), uri("file:///c:/"), uri("file:///C:/d/.."),
                                  uri("file://srv/share/"), uri("file://srv/"), uri("file://./C:/"),
                                  // The sandbox is the current folder: enough steps up reach the drive.
                                  uri("../../../../../../../../../../"), uri("/")};
    P<IURI> into = at("d/moved/");
    std::vector<Way> ways = {
        {"manager deleteFolderRecursive", [](const IURI* u) { return manager().deleteFolderRecursive(u, false); }},
        {"local deleteFolderRecursive", [&files](const IURI* u) { return files.deleteFolderRecursive(u, false); }},
        {"local deleteFolderRecursive undoable",
         [&files](const IURI* u) { return files.deleteFolderRecursive(u, true); }},
        {"manager deleteFolderRecursive undoable",
         [](const IURI* u) { return manager().deleteFolderRecursive(u, true); }},
        {"manager deleteFolder undoable", [](const IURI* u) { return manager().deleteFolder(u, true); }},
        {"facade deleteFolderRecursive", [](const IURI* u) { return facade().deleteFolderRecursive(u); }},
        {"facade deleteFolderUndoable", [](const IURI* u) { return facade().deleteFolderUndoable(u); }},
        {"facade deleteFileUndoable", [](const IURI* u) { return facade().deleteFileUndoable(u); }},
        {"manager moveFolder",
         [into](const IURI* u) {
             manager().moveFolder(u, into.get(), true);
             return true;
         }},
        {"facade moveFolder",
         [into](const IURI* u) {
             facade().moveFolder(u, into.get(), true);
             return true;
         }},
        {"facade moveFolder onto",
         [this](const IURI* u) {
             // Here the root is the destination, and overwriting is allowed: replacing it would
             // empty the drive.
             facade().moveFolder(at("d/moved/").get(), u, true);
             return true;
         }},
    };
    for (const Way& way : ways)
        for (const P<IURI>& root : roots) {
            bool answer = true;
            try {
                answer = way.run(root.get());
            } catch (const CException&) {
                answer = false;
            }
            // For a delete, an exception and the answer false both count as a refusal. The moves
            // give no answer of their own, since their lambdas return true when nothing is raised,
            // so they are judged by the files on disk. The choice goes by the name: a new way
            // whose name contains "move" escapes this check.
            if (std::string(way.name).find("move") == std::string::npos) {
                EXPECT_FALSE(answer) << way.name << " " << printable(root->toString()) << " reported success";
            }
            ASSERT_NE(::GetFileAttributesW(canary.c_str()), INVALID_FILE_ATTRIBUTES)
                << way.name << " " << printable(root->toString());
            ASSERT_NE(::GetFileAttributesW(L"C:\\windows\\system32"), INVALID_FILE_ATTRIBUTES);
        }
    // The folder moved must still hold its one file and nothing that a move has brought in.
    Tree expected = before;
    expected[L"d\\moved\\"] = "<folder>";
    expected[L"d\\moved\\x"] = "";
    EXPECT_EQ(tree(), expected);
    ::DeleteFileW(canary.c_str());
}

TEST_F(Roots, ARootNamedAsARecursiveDeleteTargetRaisesTheRootError) {
    // The test above also accepts a plain false. For these calls the root has to raise CFileError,
    // so that the caller learns that the delete was refused.
    EXPECT_THROW(manager().deleteFolderRecursive(uri("file:///C:/").get(), false), CFileError);
    EXPECT_THROW(facade().deleteFolderRecursive(uri("file:///C:").get()), CFileError);
    EXPECT_THROW(facade().deleteFolderUndoable(uri("file:///C:/").get()), CFileError);
}

// Moves and copies whose source and destination overlap, are one and the same, or differ in kind.
class Moves : public tests::Scene {};

// Onto itself by another spelling, into itself or onto an ancestor: refused before anything is touched.
TEST_F(Moves, OntoIntoOrAboveTheirOwnSourceAreRefusedAndTouchNothing) {
    // The short 8.3 name is a second name for the same entry, which a comparison of the two texts
    // cannot reveal. The result is empty when Windows gives none. For a folder it ends in a slash,
    // so "new/" can be appended directly.
    std::string shortFolder = shortTail(L"d\\target-folder", true);
    std::string shortFile = shortTail(L"d\\target-file.txt", false);
    struct Case {
        std::string source;
        P<IURI> destination;
        /// The same path, in letter case at most another: the facade renames or leaves it.
        bool samePath = false;
    };
    // The flag marks destinations that have the source's own path, apart from letter case or a
    // user in the authority. The others are the same folder in another spelling, a place inside
    // the source, or one of its ancestors. Replacing an ancestor would delete the source along
    // with it.
    std::vector<Case> folderCases = {
        {"d/target-folder/", at("d/TARGET-FOLDER/"), true},
        {"d/target-folder/", withAuthority("user@", "d/target-folder/"), true},
        {"d/target-folder/", withAuthority(".", "d/target-folder/")},
        {"d/target-folder/", at("d/target-folder%5C/")},
        {"d/target-folder/", at("d/target-folder/sub/")},
        {"d/target-folder/", at("d/target-folder/new/")},
        {"d/target-folder/sub/", at("d/target-folder/")},
        {"d/target-folder/sub/", at("d/")},
    };
    // A missing short name is reported as a failure, so the lost cases do not go unnoticed, but
    // the remaining cases still run.
    if (shortFolder.empty()) {
        ADD_FAILURE() << "Windows gave target-folder no short name; the short-name cases did not run";
    } else {
        folderCases.push_back({"d/target-folder/", at(shortFolder)});
        folderCases.push_back({"d/target-folder/", at(shortFolder + "new/")});
        folderCases.push_back({"d/target-folder/sub/", at(shortFolder)});
    }
    // The refusal must not hinge on the overwrite flag, so every pair is tried with both values.
    for (bool overwrite : {true, false})
        for (const Case& c : folderCases) {
            std::string what = c.source + " -> " + printable(c.destination->toString());
            EXPECT_ANY_THROW(manager().moveFolder(at(c.source).get(), c.destination.get(), overwrite)) << what;
            expectUnchanged("manager " + what);
            if (c.samePath) {
                attempt([&] { facade().moveFolder(at(c.source).get(), c.destination.get(), overwrite); });
                // The facade may have changed the letter case of the folder's name. This moves it
                // back, so that the names in the tree match again. It is not wrapped in attempt,
                // so it must also succeed when nothing was renamed.
                facade().moveFolder(at("d/TARGET-FOLDER/").get(), at("d/target-folder/").get(), false);
                expectUnchanged("facade " + what);
                continue;
            }
            EXPECT_ANY_THROW(facade().moveFolder(at(c.source).get(), c.destination.get(), overwrite)) << what;
            expectUnchanged("facade " + what);
        }
    std::vector<P<IURI>> fileAliases = {withAuthority("user@", "d/target-file.txt"), at("d/target-file.txt%5C"),
                                        at("d/TARGET-FILE.TXT")};
    if (!shortFile.empty())
        fileAliases.push_back(at(shortFile));
    // The very same path is let through by the facade, which leaves the file as it is.
    for (const P<IURI>& alias : fileAliases) {
        // These three calls may raise or do nothing, as long as the file survives. A copy onto
        // itself that opened its destination first would empty the source before reading it. Only
        // the manager's move below has to raise for each alias.
        attempt([&] { facade().moveFile(at("d/target-file.txt").get(), alias.get(), true, nullptr); });
        attempt([&] { facade().copyFile(at("d/target-file.txt").get(), alias.get(), true, nullptr); });
        attempt([&] { manager().copyFile(at("d/target-file.txt").get(), alias.get(), true, nullptr); });
        EXPECT_ANY_THROW(manager().moveFile(at("d/target-file.txt").get(), alias.get(), true, nullptr))
            << printable(alias->toString());
        expectUnchanged(printable(alias->toString()));
    }
    if (!shortFile.empty()) {
        // The short name is a different path as text, so the facade's leniency towards the very
        // same path does not extend to it.
        EXPECT_ANY_THROW(facade().moveFile(at("d/target-file.txt").get(), at(shortFile).get(), true, nullptr));
    }
}

// The shell's item of a folder is another spelling of it: the move decides by the folder it stands for,
// and a walk whose entries do not lie under the source's URI stops before it touches anything.
TEST_F(Moves, AFolderNamedByItsShellItemIsNeverMovedOntoOrIntoItselfNorHalfMoved) {
    auto item = [this](const wchar_t* name) {
        return win32::itemIDListToURI(*win32::pathToItemIDList(fromWChar(box.path(name).c_str())), true);
    };
    P<IURI> folderItem = item(L"d\\target-folder");
    P<IURI> subItem = item(L"d\\target-folder\\sub");
    // Without this scheme the URIs would be ordinary file paths, and the cases below would test
    // nothing new.
    ASSERT_TRUE(folderItem->isScheme(String("shellid"))) << printable(folderItem->toString());
    for (bool overwrite : {true, false}) {
        // The text of the two URIs shows no relation between them. Only the folder behind the item
        // reveals that the destination lies inside the source.
        EXPECT_ANY_THROW(manager().moveFolder(at("d/target-folder/").get(), subItem.get(), overwrite));
        expectUnchanged("onto its own sub-folder's item");
        EXPECT_ANY_THROW(manager().moveFolder(folderItem.get(), at("d/target-folder/new/").get(), overwrite));
        expectUnchanged("from its item into itself");
        EXPECT_ANY_THROW(facade().moveFolder(subItem.get(), at("d/target-folder/").get(), overwrite));
        expectUnchanged("from its item onto its parent");
        // Moved away from its item: the source stays whole, and no success is reported while it is there.
        attempt([&] { manager().moveFolder(folderItem.get(), at("moved/").get(), overwrite); });
        // The move may leave a copy under moved/, which is cleared below. What counts at this
        // point is that the old entries are still there.
        expectKept("from its item to another place");
        // While the source is still on disk the move was not completed, so a repeat has to end in
        // an error. If the folder has gone, its item names nothing and the repeat would prove
        // nothing.
        if (::GetFileAttributesW(box.path(L"d\\target-folder").c_str()) != INVALID_FILE_ATTRIBUTES) {
            EXPECT_ANY_THROW(manager().moveFolder(folderItem.get(), at("moved2/").get(), true));
        }
        // Clears whatever the moves left behind, so that the second round starts from the same
        // tree.
        facade().deleteFolderRecursive(at("moved/").get());
        facade().deleteFolderRecursive(at("moved2/").get());
    }
}

TEST_F(Moves, AFolderMovedThroughTheManagerLeavesNoSourceAndNoBystanderChanged) {
    manager().moveFolder(at("d/target-folder/").get(), at("moved/").get(), false);
    Tree expected = before;
    // A folder is an entry of its own, with a final backslash in its name and "<folder>" as its
    // content. So four entries leave and four arrive, and comparing the whole map also covers the
    // bystanders.
    for (const wchar_t* name : {L"d\\target-folder\\", L"d\\target-folder\\inner.txt", L"d\\target-folder\\sub\\",
                                L"d\\target-folder\\sub\\deep.txt"})
        expected.erase(name);
    expected[L"moved\\"] = "<folder>";
    expected[L"moved\\inner.txt"] = "inner";
    expected[L"moved\\sub\\"] = "<folder>";
    expected[L"moved\\sub\\deep.txt"] = "deep";
    EXPECT_EQ(tree(), expected);
}

TEST_F(Moves, TheFacadesMoveOfAFolderAndACaseChangeMoveOnlyTheSource) {
    // The destination exists, but it is the source itself, so the change of letter case must pass
    // even without overwriting. The next move then finds the folder under its new spelling.
    facade().moveFolder(at("d/target-folder/").get(), at("d/Target-Folder/").get(), false);
    facade().moveFolder(at("d/Target-Folder/").get(), at("moved/").get(), true);
    Tree now = tree();
    EXPECT_EQ(now.count(L"moved\\sub\\deep.txt"), 1u);
    for (const auto& [name, content] : before)
        if (name.rfind(L"d\\target-folder\\", 0) != 0) {
            EXPECT_EQ(now[name], content);
        }
    // Windows ignores letter case in this lookup, so the one question rules out both spellings.
    EXPECT_EQ(::GetFileAttributesW(box.path(L"d\\target-folder").c_str()), INVALID_FILE_ATTRIBUTES);
}

// Tests in which an entry is of another kind than the call expects, has been replaced since it was
// listed, or is not there at all.
class Kinds : public tests::Scene {};

TEST_F(Kinds, UndoableDeletesCheckTheKindAndReportOnlyWhatIsGone) {
    // The folder is named without and with its final slash; neither form may turn it into a file.
    EXPECT_ANY_THROW(facade().deleteFileUndoable(at("d/target-folder").get()));
    EXPECT_ANY_THROW(facade().deleteFileUndoable(at("d/target-folder/").get()));
    EXPECT_ANY_THROW(manager().deleteFile(at("d/target-folder").get(), true));
    EXPECT_ANY_THROW(facade().deleteFolderUndoable(at("d/target-file.txt").get()));
    EXPECT_ANY_THROW(manager().deleteFolderRecursive(at("d/target-file.txt").get(), true));
    expectUnchanged("wrong kinds");
    // Something missing is not an error: the answer is false. An exception, as above, means that
    // an object of the wrong kind was found.
    EXPECT_FALSE(facade().deleteFolderUndoable(at("d/missing/").get()));
    EXPECT_FALSE(facade().deleteFileUndoable(at("d/missing.txt").get()));

    // With its trailing separator, the folder goes, and only it.
    EXPECT_TRUE(facade().deleteFolderUndoable(at("d/target-folder/").get()));
    EXPECT_EQ(::GetFileAttributesW(box.path(L"d\\target-folder").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(facade().deleteFileUndoable(at("d/target-file.txt").get()));
    Tree now = tree();
    // The folder takes four entries with it, namely itself, inner.txt, sub and deep.txt;
    // target-file.txt is the fifth.
    EXPECT_EQ(now.size(), before.size() - 5);
    // The name target-folderx begins with that of the deleted folder, so a match by bare prefix
    // would have taken it too.
    EXPECT_EQ(now[L"d\\target-folderx\\keep.txt"], "keep");
    EXPECT_EQ(now[L"d\\beside.txt"], "beside");
}

TEST_F(Kinds, StaleCursorEntriesAndFileObjectsReachOnlyWhatIsThereNowOfTheirKind) {
    P<IFileObjectCursor> cursor = manager().getFolderCursor(at("d/").get(), String("target-file.txt"));
    ASSERT_TRUE(cursor->next());
    // This URI and the file object are both obtained while the name still belongs to a file, and
    // they are used after it has become a folder.
    P<IURI> listed = cursor->getURI();
    P<IFileObject> object = manager().getFileObject(at("d/target-file.txt").get());
    // The file gives way to a folder with content.
    ::DeleteFileW(box.path(L"d\\target-file.txt").c_str());
    box.folder(L"d\\target-file.txt");
    box.write(L"d\\target-file.txt\\inside", "inside");
    Tree replaced = tree();
    for (const IURI* stale : {listed.get(), object->getURI().get()}) {
        // The kind has to be checked again at the time of the delete. Relying on what was listed
        // would take the folder together with the file inside it.
        EXPECT_ANY_THROW(facade().deleteFileUndoable(stale));
        EXPECT_ANY_THROW(manager().deleteFile(stale, true));
        EXPECT_ANY_THROW(facade().deleteFile(stale));
        EXPECT_EQ(tree(), replaced) << printable(stale->toString());
    }
}

TEST_F(Kinds, ACursorThatDeliveredNothingDescribesNothing) {
    box.folder(L"d\\empty");
    before = tree();
    // No pattern, one that matches everything and one that matches nothing: in an empty folder
    // each of them delivers no entry.
    for (const char* pattern : {"", "*", "none*"}) {
        P<IFileObjectCursor> cursor = manager().getFolderCursor(at("d/empty/").get(), String(pattern));
        EXPECT_FALSE(cursor->next());
        EXPECT_EQ(printable(cursor->getName()), "") << pattern;
        EXPECT_FALSE(cursor->isFolder());
        EXPECT_FALSE(cursor->getURI());
        // The queries above give empty values, but a change has to raise. Joined to the folder's
        // path, the missing name could stand for d/empty itself or, by way of "..", for its parent
        // d, so the attributes of both are checked after the loop.
        EXPECT_THROW(cursor->setAttributes(IFileObject::Hidden | IFileObject::ReadOnly), CFileNotFoundError);
        EXPECT_THROW(cursor->setCreationTime(0), CFileNotFoundError);
        EXPECT_ANY_THROW(cursor->getContentCursor());
    }
    EXPECT_EQ(::GetFileAttributesW(box.path(L"d").c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY), 0u);
    EXPECT_EQ(::GetFileAttributesW(box.path(L"d\\empty").c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY),
              0u);
    // After its last entry a cursor keeps describing that entry, never the ".." read on the way.
    P<IFileObjectCursor> cursor = manager().getFolderCursor(at("d/target-folder/").get(), String());
    String last;
    while (cursor->next())
        last = cursor->getName();
    EXPECT_EQ(cursor->getName(), last);
    EXPECT_NE(cursor->getName(), String(".."));
    expectUnchanged("cursors");
}

TEST_F(Kinds, RelativeAndEmptyURIsReachNothingButTheirNamedEntry) {
    // The current folder is the sandbox; a URI without a scheme is a path from there.
    win32::CFileSystem files;
    // Several of these resolve to the sandbox itself, such as "d/..", or have no path at all, such
    // as "file:". The default-constructed URI has nothing set. Taken as a folder to delete or
    // move, each could cost the whole sandbox.
    std::vector<P<IURI>> strays = {uri(""),      uri("./"),       uri("."),       uri("d/.."),          uri("d/../"),
                                   uri("file:"), uri("file:///"), uri("file://"), uri("d/beside.txt."), makeP<CURI>()};
    for (const P<IURI>& stray : strays) {
        std::string what = printable(stray->toString());
        attempt([&] { return facade().deleteFolderRecursive(stray.get()); });
        attempt([&] { return facade().deleteFile(stray.get()); });
        attempt([&] { return facade().deleteFolderUndoable(stray.get()); });
        attempt([&] { return manager().deleteFolderRecursive(stray.get(), false); });
        attempt([&] {
            manager().moveFolder(stray.get(), at("moved/").get(), true);
            return true;
        });
        attempt([&] {
            facade().moveFolder(stray.get(), at("moved/").get(), true);
            return true;
        });
        // Checked once for each URI, after all six calls, so a failure names the URI but not the
        // call.
        expectUnchanged(what);
    }
    // The counterpart: an ordinary relative URI does work and takes exactly one entry, so the
    // refusals above are not due to relative URIs being refused altogether.
    EXPECT_TRUE(files.deleteFile(uri("d/beside.txt").get(), false));
    EXPECT_EQ(tree().count(L"d\\beside.txt"), 0u);
    EXPECT_EQ(tree().size(), before.size() - 1);
}

// The facade moves a file as a file and a folder as a folder: never onto an object of the other kind.
TEST_F(Moves, TheFacadesMovesTakeOnlyASourceOfTheirKind) {
    for (bool overwrite : {true, false}) {
        // Both names exist here, so only the kind of the source can stop the move, with
        // overwriting or without.
        EXPECT_ANY_THROW(facade().moveFile(at("d/target-folder").get(), at("d/beside.txt").get(), overwrite, nullptr));
        EXPECT_ANY_THROW(facade().moveFolder(at("d/target-file.txt/").get(), at("d/target-folderx/").get(), overwrite));
        EXPECT_ANY_THROW(facade().moveFolder(at("d/target-file.txt").get(), at("d/target-folderx").get(), overwrite));
        // A destination written as a folder names no file, even where a file of that name is.
        EXPECT_ANY_THROW(facade().moveFile(at("d/dotted").get(), at("d/beside.txt/").get(), overwrite, nullptr));
        expectUnchanged("moves of the other kind");
    }
}

// The read-only attribute belongs to the file that all its hard links share.
TEST_F(Kinds, DeletingAReadOnlyHardLinkLeavesTheOtherLinksReadOnly) {
    std::wstring link = box.path(L"d\\link.txt");
    ASSERT_TRUE(::CreateHardLinkW(link.c_str(), box.path(L"d\\beside.txt").c_str(), nullptr));
    // Both names belong to one file, so setting the attribute through the link makes beside.txt
    // read-only as well.
    ASSERT_TRUE(::SetFileAttributesW(link.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(manager().deleteFile(at("d/link.txt").get(), false));
    EXPECT_EQ(::GetFileAttributesW(link.c_str()), INVALID_FILE_ATTRIBUTES);
    DWORD attributes = ::GetFileAttributesW(box.path(L"d\\beside.txt").c_str());
    // Windows normally refuses to delete a read-only file, so the delete has to get past the
    // attribute. Whichever way it does that, the remaining name must still be read-only
    // afterwards.
    EXPECT_NE(attributes & FILE_ATTRIBUTE_READONLY, 0u);
    ::SetFileAttributesW(box.path(L"d\\beside.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    expectUnchanged("the other link");
}

// The shell's own walk cannot take paths of MAX_PATH and more (under Wine it then deletes in the current
// folder): such a tree is refused before anything is deleted, with the trash folder or without it.
TEST_F(Kinds, AnUndoableDeleteOfATreeTheShellCannotTakeIsRefusedWhole) {
    std::wstring deep = L"d\\target-folder\\sub";
    // Adds folders with names of 40 letters until the path has at least 300 characters, beyond the
    // 260 of MAX_PATH. The levels are made one at a time because CreateDirectoryW creates only the
    // last one, and with the verbatim prefix because of the length.
    while (box.path(deep.c_str()).size() < 300) {
        deep += L"\\" + std::wstring(40, L'n');
        ASSERT_TRUE(::CreateDirectoryW((L"\\\\?\\" + box.path(deep.c_str())).c_str(), nullptr));
    }
    writeVerbatim(deep + L"\\leaf.txt", "leaf");
    before = tree();
    EXPECT_THROW(facade().deleteFolderUndoable(at("d/target-folder/").get()), CError);
    EXPECT_THROW(manager().deleteFolderRecursive(at("d/target-folder/").get(), true), CError);
    // This move may leave entries under moved/. The loop below therefore looks up only the old
    // names instead of comparing whole trees, and moved/ is deleted after it.
    EXPECT_ANY_THROW(manager().moveFolder(at("d/target-folder/").get(), at("moved/").get(), false));
    Tree now = tree();
    for (const auto& [name, content] : before)
        EXPECT_EQ(now[name], content) << printable(fromWChar(name.c_str())).substr(0, 80);
    // A tree the shell can take still goes, and only it.
    facade().deleteFolderRecursive(at("moved/").get());
    // Without a tree that succeeds, the refusals above could also come from an undoable delete
    // that never works.
    EXPECT_TRUE(facade().deleteFolderUndoable(at("d/target-folderx/").get()));
    EXPECT_EQ(tree().count(L"d\\target-folderx\\"), 0u);
    EXPECT_EQ(tree()[L"d\\beside.txt"], "beside");
}

} // namespace
} // namespace tavo
