#include "core/errors/CException.h"
#include "core/errors/CURIError.h"
#include "core/services/ISystem.h"
#include "data/filesystem/FileReplacement.h"
#include "data/filesystem/FileStreams.h"
#include "data/filesystem/IFileSystemManager.h"
#include "data/streams/IStream.h"
#include "tests/files/Scene.h"
#include "tests/support/PrintableText.h"
#include "tests/support/Uris.h"

namespace tavo {
namespace {

using tests::printable;
using tests::uri;

/// One road to an operation on one URI.
struct Road {
    const char* name;
    std::function<void(const IURI*)> run;
};

/// Makes a folder of the sandbox the current one for the life of the object.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::wstring& folder) {
        wchar_t previous[MAX_PATH] = {};
        ::GetCurrentDirectoryW(MAX_PATH, previous);
        previous_ = previous;
        ::SetCurrentDirectoryW(folder.c_str());
    }
    ~CurrentFolder() { ::SetCurrentDirectoryW(previous_.c_str()); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::wstring previous_;
};

class NewNames : public tests::Scene {};

// Every road that can make a file or folder, not only copies and moves, takes the one decision: no new
// name ends in a dot or a blank. An existing one stays reachable as written.
TEST_F(NewNames, NoRoadMakesANameEndingInADotOrABlank) {
    const std::vector<Road> roads = {
        {"stream, always create",
         [](const IURI* u) { openOutStream(u, ShareMode::None, Disposition::CreateAlways, false)->close(); }},
        {"stream, open or create",
         [](const IURI* u) { openOutStream(u, ShareMode::None, Disposition::OpenOrCreate, false)->close(); }},
        {"stream, deleted on close",
         [](const IURI* u) { openOutStream(u, ShareMode::None, Disposition::CreateAlways, true)->close(); }},
        {"file replaced whole",
         [](const IURI* u) { replaceFileContent(*u, [](IOutStream& out) { out.write("new", 3); }); }},
    };
    for (const Road& road : roads)
        for (const char* name : {"d/new.", "d/new%20", "d/new%20.", "d/beside.txt.", "new..."}) {
            EXPECT_THROW(road.run(at(name).get()), CFileError) << road.name << " " << name;
            expectUnchanged(std::string(road.name) + " " + name);
        }
    openOutStream(at("d/dotted.").get(), ShareMode::None, Disposition::CreateAlways, false)->close();
    EXPECT_EQ(tree()[L"d\\dotted."], "");
    EXPECT_EQ(tree()[L"d\\dotted"], "dotted");
}

TEST_F(NewNames, UniqueNamesEndingInADotOrABlankAreRefused) {
    ISystem& system = *getSystem();
    for (const char* suffix : {".", " ", ". ", ".."}) {
        EXPECT_THROW(system.createUniqueFile(at("d/").get(), String("u"), String(suffix)), CFileError) << suffix;
        EXPECT_THROW(system.createUniqueFolder(at("d/").get(), String("u"), String(suffix)), CFileError) << suffix;
    }
    expectUnchanged("unique names ending in a dot or a blank");
}

// The prefix and suffix are parts of one name: a "/" in them is no way out of the folder.
TEST_F(NewNames, AUniqueNameStaysOneNameInItsFolder) {
    ISystem& system = *getSystem();
    for (auto [prefix, suffix] : {std::pair{"u", "/../../escaped"}, {"../../", ".txt"}, {"sub/", ""}}) {
        EXPECT_ANY_THROW(system.createUniqueFile(at("d/").get(), String(prefix), String(suffix))) << prefix << suffix;
        EXPECT_ANY_THROW(system.createUniqueFolder(at("d/").get(), String(prefix), String(suffix))) << prefix << suffix;
    }
    expectUnchanged("unique names with separators");
    P<IURI> made = system.createUniqueFile(at("d/").get(), String("u#%"), String(".txt"));
    EXPECT_EQ(tree().size(), before.size() + 1);
    EXPECT_TRUE(system.fileExists(made.get())) << printable(made->toString());
}

class RelativePlaces : public tests::Scene {};

// A path from the current folder names one place however it is written, so the checks that come
// before a copy or a move see what the copy would overwrite.
TEST_F(RelativePlaces, LeadingDotsNameTheSamePlaceForTheChecksAsForTheCopy) {
    CurrentFolder inside(box.path(L"d"));
    IFileSystemManager& manager = *getFileSystemManager();
    ISystem& system = *getSystem();
    P<IURI> spare = at("d/dotted");
    const std::vector<Road> roads = {
        {"manager copyFile", [&](const IURI* u) { manager.copyFile(spare.get(), u, false, nullptr); }},
        {"manager moveFile", [&](const IURI* u) { manager.moveFile(spare.get(), u, false, nullptr); }},
        {"facade copyFile", [&](const IURI* u) { system.copyFile(spare.get(), u, false, nullptr); }},
        {"facade moveFile", [&](const IURI* u) { system.moveFile(spare.get(), u, false, nullptr); }},
    };
    for (const Road& road : roads)
        for (const char* destination :
             {"../above.txt", "/../above.txt", "file:///../above.txt", "../d/beside.txt", "./../above.txt"}) {
            EXPECT_ANY_THROW(road.run(uri(destination).get())) << road.name << " " << destination;
            expectUnchanged(std::string(road.name) + " " + destination);
        }
    manager.copyFile(spare.get(), uri("../above.txt").get(), true, nullptr);
    EXPECT_EQ(tree()[L"above.txt"], "dotted");
    system.copyFile(at("d/beside.txt").get(), uri("file:///../above.txt").get(), true, nullptr);
    EXPECT_EQ(tree()[L"above.txt"], "beside");
}

// Windows' own resolution of a relative path cuts a final dot or blank; the shell must never be handed
// the object without it.
TEST_F(RelativePlaces, AnUndoableDeleteOfARelativeNameEndingInADotOrABlankReachesNoBystander) {
    IFileSystemManager& manager = *getFileSystemManager();
    ISystem& system = *getSystem();
    const std::vector<Road> roads = {
        {"facade deleteFileUndoable", [&](const IURI* u) { system.deleteFileUndoable(u); }},
        {"facade deleteFolderUndoable", [&](const IURI* u) { system.deleteFolderUndoable(u); }},
        {"manager deleteFile undoable", [&](const IURI* u) { manager.deleteFile(u, true); }},
        {"manager deleteFolderRecursive undoable", [&](const IURI* u) { manager.deleteFolderRecursive(u, true); }},
        {"manager moveFolder away", [&](const IURI* u) { manager.moveFolder(u, at("moved/").get(), false); }},
    };
    box.folder(L"e");
    box.write(L"e\\inside.txt", "inside");
    before = tree();
    for (const Road& road : roads)
        for (const char* stray : {"file:///d/beside.txt%20", "file:///d/beside.txt.", "file:///d/target-folder./",
                                  "file:///e/.../", "file:///e%20/", "file:///e/%20./", "file:///e./"}) {
            attempt([&] { road.run(uri(stray).get()); });
            expectUnchanged(std::string(road.name) + " " + stray);
        }
}

} // namespace
} // namespace tavo
