/*
 * Runs a file system manager against in-memory file systems and checks which of them it asks, what
 * it does itself through streams, and what it refuses. The fixture shares one disk among two file
 * systems and a stream factory, so a copy made through streams shows up in the same maps that the
 * file systems read, and the disk's call log tells who served an operation. The tests that use the
 * disk seed it, call the manager, then compare files, folders or log. Some build a manager of
 * their own to control who is registered and who copies for itself.
 */
#include "core/services/Services.h"
#include "data/filesystem/CFileSystemManager.h"
#include "data/filesystem/IFilePlaces.h"
#include "data/filesystem/IFileTimes.h"
#include "data/filesystem/WindowsPath.h"
#include "data/streams/IStreamFactory.h"
#include "tests/data/filesystem/MemoryFileSystem.h"
#include "tests/support/TempFolder.h"
#include <functional>
#include <gtest/gtest.h>

using namespace tavo;
using tests::CMemoryFileSystem;
using tests::CMemoryStreamFactory;
using tests::MemoryDisk;

namespace {

P<IURI> mem(const char* path) {
    return makeP<CURI>(String((std::string("mem:") + path).c_str()));
}

/// A manager with two file systems on one memory disk, "first" registered before "second", and the
/// disk's streams known to the process's stream manager for the test's duration.
class FileSystemManager : public ::testing::Test {
protected:
    void SetUp() override {
        getStreamManager()->registerFactory(streams_.get());
        manager_->registerFileSystem(first_.get());
        manager_->registerFileSystem(second_.get());
        disk_->files["/a.txt"] = "alpha";
        disk_->folders.insert("/dir/");
        // Cleared last, so that a test's log starts empty whatever the registrations above may
        // have asked of the file systems.
        disk_->calls.clear();
    }
    // The stream manager outlives the fixture: a factory left in it would go on answering "mem:"
    // URIs from this test's disk during the next test.
    void TearDown() override { getStreamManager()->unregisterFactory(streams_.get()); }

    // Must stay declared before the members below, which take this pointer in their initialisers;
    // members are initialised in declaration order.
    std::shared_ptr<MemoryDisk> disk_ = std::make_shared<MemoryDisk>();
    P<CMemoryFileSystem> first_ = makeP<CMemoryFileSystem>("first", disk_);
    P<CMemoryFileSystem> second_ = makeP<CMemoryFileSystem>("second", disk_);
    P<CMemoryStreamFactory> streams_ = makeP<CMemoryStreamFactory>(disk_);
    P<CFileSystemManager> manager_ = makeP<CFileSystemManager>();
};

// Agrees to progress until call number stopAt, which it refuses along with those after it.
// Answer(1) cancels at the first report, since 1 < 1 is false; Answer(5) lets four reports pass.
struct Answer : CObject, IProgress {
    int calls = 0;
    int stopAt;
    explicit Answer(int stop) : stopAt(stop) {}
    bool reportProgress(std::int64_t, std::int64_t) override { return ++calls < stopAt; }
    bool reportFileProgress(const String&, std::int64_t, std::int64_t) override { return true; }
};

struct Listener : CObject, IFileSystemVolumeListener {
    // Plain addresses kept for comparison; they hold no reference to the file systems that sent
    // them.
    std::vector<IFileSystem*> arrivals;
    void volumeArrived(IFileSystem* fileSystem, const IURI*) override { arrivals.push_back(fileSystem); }
    void volumeRemoved(IFileSystem*, const IURI*) override {}
};

} // namespace

TEST_F(FileSystemManager, AsksTheLastRegisteredOrTheFirstByOperation) {
    struct Case {
        std::function<void(IFileSystemManager&)> call;
        const char* servedBy;
    };
    // The order of the rows matters: the fourth deletes "/a.txt", and getFileObject in the first
    // would throw once it is gone. The last row can follow the deletion because the memory file
    // system answers getFileInformation without looking at the disk.
    const Case cases[] = {
        {[](IFileSystemManager& m) { m.getFileObject(mem("/a.txt").get()); }, "second getFileObject"},
        {[](IFileSystemManager& m) { m.getFolderCursor(mem("/dir/").get(), String()); }, "second getFolderCursor"},
        {[](IFileSystemManager& m) { m.createFolder(mem("/new/").get(), false); }, "first createFolder"},
        {[](IFileSystemManager& m) { m.deleteFile(mem("/a.txt").get(), false); }, "first deleteFile"},
        {[](IFileSystemManager& m) { m.getFileInformation(mem("/a.txt").get()); }, "first getFileInformation"},
    };
    for (const Case& c : cases) {
        disk_->calls.clear();
        c.call(*manager_);
        // One entry means that the other file system was not asked for the operation as well.
        // Questions about supported URIs are not logged, so they don't count. The assertion also
        // guards the index below.
        ASSERT_EQ(disk_->calls.size(), 1u);
        EXPECT_EQ(disk_->calls[0], c.servedBy);
    }
    // With no file system for the scheme, reading an object throws while deleting merely answers
    // false.
    EXPECT_THROW(manager_->getFileObject(makeP<CURI>(String("other:/x")).get()), CURITypeNotSupportedError);
    EXPECT_FALSE(manager_->deleteFile(makeP<CURI>(String("other:/x")).get(), false));
}

TEST_F(FileSystemManager, ARefusedCopyGoesThroughStreamsWithoutAskingAnyOther) {
    // The file system that could copy is registered first and the refusing one last. The manager
    // asks the last, and its refusal must lead to streams, not back to "copier".
    P<CMemoryFileSystem> copier = makeP<CMemoryFileSystem>("copier", disk_, true);
    P<CFileSystemManager> manager = makeP<CFileSystemManager>();
    manager->registerFileSystem(copier.get());
    manager->registerFileSystem(second_.get());
    manager->copyFile(mem("/a.txt").get(), mem("/b.txt").get(), false, nullptr);
    EXPECT_EQ(disk_->files["/b.txt"], "alpha");
    // The copied bytes would be the same had "copier" done the work, so the log has to tell the
    // two ways apart.
    EXPECT_EQ(std::count(disk_->calls.begin(), disk_->calls.end(), "copier copyFile"), 0);
    EXPECT_EQ(std::count(disk_->calls.begin(), disk_->calls.end(), "second copyFile"), 1);
}

TEST_F(FileSystemManager, CopyRefusesFoldersAndExistingFilesBeforeWriting) {
    EXPECT_THROW(manager_->copyFile(mem("/dir/").get(), mem("/b.txt").get(), false, nullptr), CInvalidArgError);
    EXPECT_THROW(manager_->copyFile(mem("/a.txt").get(), mem("/dir/").get(), false, nullptr), CInvalidArgError);
    // Both refusals come from the trailing slash in a URI, before any file system is asked for a
    // logged operation.
    EXPECT_TRUE(disk_->calls.empty());
    disk_->files["/b.txt"] = "beta";
    // Without overwrite the existing "beta" must survive the failure; the same call with overwrite
    // then replaces it.
    EXPECT_THROW(manager_->copyFile(mem("/a.txt").get(), mem("/b.txt").get(), false, nullptr), CFileError);
    EXPECT_EQ(disk_->files["/b.txt"], "beta");
    manager_->copyFile(mem("/a.txt").get(), mem("/b.txt").get(), true, nullptr);
    EXPECT_EQ(disk_->files["/b.txt"], "alpha");
}

TEST_F(FileSystemManager, ACancelledCopyIsDeletedAndAMoveKeepsItsSource) {
    // One object serves both calls below: its count is past stopAt after the copy, so the move is
    // refused at its first report too.
    P<Answer> stop = makeP<Answer>(1);
    manager_->copyFile(mem("/a.txt").get(), mem("/b.txt").get(), false, stop.get());
    // Closing a memory file stream stores what it holds, so a cancelled stream copy has to remove
    // its destination for this to hold.
    EXPECT_FALSE(disk_->files.count("/b.txt"));
    manager_->moveFile(mem("/a.txt").get(), mem("/c.txt").get(), false, stop.get());
    EXPECT_EQ(disk_->files["/a.txt"], "alpha");

    // A file system that copies itself may leave a partial file behind a cancel: the source stays.
    P<CMemoryFileSystem> copier = makeP<CMemoryFileSystem>("copier", disk_, true);
    P<CFileSystemManager> manager = makeP<CFileSystemManager>();
    manager->registerFileSystem(copier.get());
    // The copier stores half of "alpha", 5 / 2 = 2 bytes or "al", reports once and returns
    // normally when refused. The manager therefore can't take a normal return as a finished copy
    // and delete the source.
    manager->moveFile(mem("/a.txt").get(), mem("/d.txt").get(), false, makeP<Answer>(1).get());
    EXPECT_EQ(disk_->files["/a.txt"], "alpha");
    // Overwrite is on because the cancelled attempt may have left "/d.txt" behind. The copier
    // reports once, well under the limit of five, so this move completes and the source goes.
    manager->moveFile(mem("/a.txt").get(), mem("/d.txt").get(), true, makeP<Answer>(5).get());
    EXPECT_FALSE(disk_->files.count("/a.txt"));
    EXPECT_EQ(disk_->files["/d.txt"], "alpha");
}

TEST_F(FileSystemManager, AMoveOfSchemeLessURIsDeletesTheSourceInItsFileForm) {
    // The streams reach scheme-less URIs; the file systems know them only as "file" URIs.
    tests::TempFolder folder(L"move");
    folder.write(L"a.txt", "alpha");
    auto schemeLess = [&](const wchar_t* file) {
        const std::string text = tests::printable(folder.uri(file)->toString());
        return makeP<CURI>(String(text.substr(std::string("file://").size()).c_str()));
    };
    P<CMemoryFileSystem> local = makeP<CMemoryFileSystem>("local", disk_);
    local->scheme = "file";
    P<CFileSystemManager> manager = makeP<CFileSystemManager>();
    manager->registerFileSystem(local.get());
    // The memory disk mirrors the real files under the same paths, which gives the "local" file
    // system an entry to delete. The bytes themselves move between real files in the temporary
    // folder.
    disk_->files[tests::pathOf(schemeLess(L"a.txt").get())] = "alpha";
    disk_->files[tests::pathOf(schemeLess(L"b.txt").get())] = "alpha";

    manager->moveFile(schemeLess(L"a.txt").get(), schemeLess(L"b.txt").get(), true, nullptr);
    EXPECT_EQ(folder.read(L"b.txt"), "alpha");
    // The entry disappears through "local", which accepts the "file" scheme alone; a scheme-less
    // URI passed on as it is would have found no file system.
    EXPECT_FALSE(disk_->files.count(tests::pathOf(schemeLess(L"a.txt").get())));
}

TEST_F(FileSystemManager, AnEmptySourceCopiesWithoutProgress) {
    disk_->files["/empty"] = "";
    // Would cancel at the first report, so the copy exists at the end because no report was made.
    P<Answer> never = makeP<Answer>(1);
    manager_->copyFile(mem("/empty").get(), mem("/copy").get(), false, never.get());
    EXPECT_EQ(never->calls, 0);
    EXPECT_TRUE(disk_->files.count("/copy"));
}

TEST_F(FileSystemManager, ExistenceFollowsTheTrailingSlashAndTimesAreMilliseconds) {
    EXPECT_TRUE(manager_->fileExists(mem("/a.txt").get()));
    EXPECT_FALSE(manager_->fileExists(mem("/dir/").get()));
    EXPECT_TRUE(manager_->folderExists(mem("/dir/").get()));
    // Without its final slash a URI names a file, and the disk has no file "/dir".
    EXPECT_FALSE(manager_->folderExists(mem("/dir").get()));
    EXPECT_FALSE(manager_->fileExists(makeP<CURI>(String("other:/a.txt")).get()));
    EXPECT_EQ(manager_->getFileSize(mem("/a.txt").get()), 5);
    P<IFileTimes> times = manager_->getFileTimes(mem("/a.txt").get());
    // The memory file object gives 1000, 2999 and -3999. The manager's times are thousandths of
    // these cut towards zero: 2999 becomes 2, and -3999 becomes -3 where rounding down would give
    // -4.
    EXPECT_EQ(times->getCreationTime(), 1);
    EXPECT_EQ(times->getLastAccessTime(), 2);
    EXPECT_EQ(times->getLastWriteTime(), -3);
    EXPECT_THROW(manager_->getFileTimes(mem("/dir/").get()), CFileNotFoundError);
    EXPECT_THROW(manager_->getFileSize(mem("/missing").get()), CFileNotFoundError);
    EXPECT_THROW(manager_->getFileSize(nullptr), CFileNotFoundError);
    EXPECT_THROW(manager_->getFileTimes(nullptr), CFileNotFoundError);
}

TEST_F(FileSystemManager, RelaysVolumesWhileItHasListenersAndUnsubscribesWhenItGoes) {
    P<Listener> one = makeP<Listener>();
    P<Listener> two = makeP<Listener>();
    manager_->addVolumeListener(one.get());
    manager_->addVolumeListenerReferenced(two.get());
    // Two listeners on the manager make one subscription at each file system.
    EXPECT_EQ(first_->listeners, 1);
    EXPECT_EQ(second_->listeners, 1);
    first_->announce(mem("/").get());
    ASSERT_EQ(one->arrivals.size(), 1u);
    // Listeners see the manager as the sender, not the file system that announced the volume. The
    // cast picks the same base class pointer that the listener recorded, so the addresses can be
    // compared.
    EXPECT_EQ(one->arrivals[0], static_cast<IFileSystem*>(manager_.get()));
    EXPECT_EQ(two->arrivals.size(), 1u);
    manager_->removeVolumeListener(one.get());
    manager_->removeVolumeListener(two.get());
    EXPECT_EQ(first_->listeners, 0);
    EXPECT_EQ(second_->listeners, 0);

    manager_->addVolumeListener(one.get());
    // Lets go of the manager while a listener is still attached. The file systems keep a plain
    // pointer to their listener, so a manager that stayed subscribed would leave them with a
    // dangling one.
    manager_ = nullptr;
    EXPECT_EQ(first_->listeners, 0);
    EXPECT_EQ(second_->listeners, 0);
}

TEST_F(FileSystemManager, AFileSystemThatUnregistersWhileAskedChangesOnlyLaterCalls) {
    // The hook runs inside the manager's question, so the list of file systems can change while it
    // is being walked. The answer must still be the one for the list as it stood at the start.
    second_->onAsked = [&] { manager_->unregisterFileSystem(first_.get()); };
    EXPECT_TRUE(manager_->isSupportedURI(mem("/a.txt").get()));
    first_->onAsked = [&] { manager_->unregisterFileSystem(second_.get()); };
    // No file system accepts "other:", so the search can't end early at a match and has to cope
    // with the removal on its way.
    EXPECT_FALSE(manager_->deleteFile(makeP<CURI>(String("other:/x")).get(), false));
}

TEST_F(FileSystemManager, MoveFolderRecreatesTheTreeThenRemovesTheSourceUndoably) {
    disk_->files["/dir/x.txt"] = "x";
    disk_->folders.insert("/dir/sub/");
    disk_->files["/dir/sub/y.txt"] = "y";
    manager_->moveFolder(mem("/dir/").get(), mem("/moved/").get(), false);
    EXPECT_EQ(disk_->files["/moved/x.txt"], "x");
    EXPECT_EQ(disk_->files["/moved/sub/y.txt"], "y");
    EXPECT_FALSE(disk_->folders.count("/dir/"));
    // The source goes by one recursive, undoable deletion, served by the file system registered
    // first.
    EXPECT_TRUE(std::count(disk_->calls.begin(), disk_->calls.end(), "first deleteFolderRecursive undoable"));
}

TEST_F(FileSystemManager, MoveFolderRefusesItselfItsRelativesAndAMissingSourceUntouched) {
    disk_->files["/dir/x.txt"] = "x";
    disk_->folders.insert("/dir/sub/");
    const MemoryDisk before = *disk_;
    // In turn: the folder itself, the same name in other case, its parent, a folder in it, and a
    // new place below that. Copying into one's own inside would never finish, and deleting the
    // source would take the copy along.
    for (const char* destination : {"/dir/", "/DIR/", "/", "/dir/sub/", "/dir/sub/deeper/"})
        EXPECT_THROW(manager_->moveFolder(mem("/dir/").get(), mem(destination).get(), true), CFileError) << destination;
    EXPECT_THROW(manager_->moveFolder(mem("/nothing/").get(), mem("/elsewhere/").get(), true), CFileNotFoundError);
    EXPECT_EQ(disk_->files, before.files);
    EXPECT_EQ(disk_->folders, before.folders);
}

/// A memory file system on which "/alias/" is another name of "/dir/", as a short name is on Windows:
/// only the file system itself can tell.
class CAliasingFileSystem : public CMemoryFileSystem, public virtual IFilePlaces {
public:
    using CMemoryFileSystem::CMemoryFileSystem;
    // Equality comes first because equal paths are also prefixes of each other. For "/dir/" and
    // "/alias/new/" the second resolves to "/dir/new/", which starts with "/dir/", so it lies
    // inside the first.
    PlaceRelation relationOf(const IURI* first, const IURI* second) override {
        std::string a = resolved(first), b = resolved(second);
        if (a == b)
            return PlaceRelation::Same;
        if (b.rfind(a, 0) == 0)
            return PlaceRelation::SecondInsideFirst;
        return a.rfind(b, 0) == 0 ? PlaceRelation::FirstInsideSecond : PlaceRelation::Apart;
    }
    bool isRoot(const IURI* uri) override { return resolved(uri) == "/"; }

private:
    // Replaces the seven characters of "/alias/" by "/dir/" and ends the path with a slash, files
    // included. The slash makes prefix tests work on whole names: "/dir/" is no prefix of
    // "/dirx/".
    static std::string resolved(const IURI* uri) {
        std::string path = tests::pathOf(uri);
        if (path.rfind("/alias/", 0) == 0)
            path = "/dir/" + path.substr(7);
        return path.back() == '/' ? path : path + "/";
    }
};

TEST_F(FileSystemManager, MovesAskTheServingFileSystemWhereTheURIsLeadBeforeTouchingAnything) {
    auto aliasing = makeP<CAliasingFileSystem>("aliasing", disk_);
    manager_->registerFileSystem(aliasing.get());
    // With the other two gone, the aliasing file system is the one that serves both ends of a
    // move.
    manager_->unregisterFileSystem(first_.get());
    manager_->unregisterFileSystem(second_.get());
    disk_->files["/dir/x.txt"] = "x";
    disk_->folders.insert("/alias/");
    disk_->calls.clear();
    const MemoryDisk before = *disk_;
    // The aliases cover the same folder, a destination inside the source and a source inside the
    // destination; the last two pairs have the root as source and as destination. By their names
    // alone the first three pairs look unrelated.
    for (auto [source, destination] : {std::pair{"/dir/", "/alias/"},
                                       {"/dir/", "/alias/new/"},
                                       {"/dir/new/", "/alias/"},
                                       {"/", "/moved/"},
                                       {"/dir/", "/"}})
        EXPECT_THROW(manager_->moveFolder(mem(source).get(), mem(destination).get(), true), CFileError)
            << source << " -> " << destination;
    // Both names lead to one file, so copying and then deleting the source would lose it.
    EXPECT_THROW(manager_->moveFile(mem("/dir/x.txt").get(), mem("/alias/x.txt").get(), true, nullptr), CFileError);
    EXPECT_EQ(disk_->files, before.files);
    EXPECT_EQ(disk_->folders, before.folders);
    // relationOf, isRoot and isSupportedURI write nothing to the log, so an empty log still allows
    // those questions.
    EXPECT_EQ(disk_->calls, before.calls) << "nothing asked of the disk";
}

TEST(FileForms, SchemeLessURIsBecomeFileURIsAndFoldersContainTheirInsides) {
    EXPECT_EQ(tests::printable(fileURIOf(makeP<CURI>(String("/C:/x.txt")).get())->toString()), "file:///C:/x.txt");
    EXPECT_EQ(tests::printable(fileURIOf(makeP<CURI>(String("mem:/x")).get())->toString()), "mem:/x");
    struct Case {
        const char* inner;
        const char* folder;
        bool inside;
    };
    // A folder counts as inside itself, and case is ignored. "/C:/ab/" merely shares letters with
    // "/C:/a/", equal paths under different schemes are unrelated, and a parent is not inside its
    // child.
    for (const Case& c : {Case{"file:///C:/a/", "file:///C:/a/", true}, Case{"file:///C:/a/b/", "file:///c:/A/", true},
                          Case{"file:///C:/ab/", "file:///C:/a/", false}, Case{"mem:/a/", "file:///a/", false},
                          Case{"file:///C:/a/", "file:///C:/a/b/", false}})
        EXPECT_EQ(isInFolder(CURI(String(c.inner)), CURI(String(c.folder))), c.inside) << c.inner << " " << c.folder;
}
