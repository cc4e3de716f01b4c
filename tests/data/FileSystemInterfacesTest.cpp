/*
 * Checks a record of file times and the behaviour IFileSystem itself supplies for copying a file,
 * without touching a disk. The stub class answers a row of interface methods with false, zero or
 * null and leaves copyFile out, so a call to copyFile reaches the interface's own body. The second
 * test expects that body to throw an error that names the method.
 */
#include "core/errors/CObjectError.h"
#include "core/text/String.h"
#include "core/uri/IURI.h"
#include "data/collections/IEnum.h"
#include "data/filesystem/CFileTimes.h"
#include "data/filesystem/IFileInformation.h"
#include "data/filesystem/IFileObjectCursor.h"
#include "data/filesystem/IFileSystem.h"
#include "data/filesystem/IFileSystemVolume.h"
#include <gtest/gtest.h>

namespace tavo {
namespace {

TEST(FileTimes, TheRecordGivesBackItsThreeTimesInSlotOrder) {
    auto times = makeP<CFileTimes>(1, 2, 3);
    // Reading through the const interface also requires the getters to be callable on a const
    // record. Three different values make a swap of two slots show up.
    const IFileTimes& record = *times;
    EXPECT_EQ(record.getCreationTime(), 1);
    EXPECT_EQ(record.getLastAccessTime(), 2);
    EXPECT_EQ(record.getLastWriteTime(), 3);
}

/// A file system that serves nothing and keeps the interface's own copy.
class NoCopyFileSystem : public CObject, public virtual IFileSystem {
public:
    // The fixed results of these overrides play no part in the outcome, since the test calls
    // copyFile alone.
    bool isSupportedURI(const IURI*) override { return false; }
    bool isVolumeID(const String&) override { return false; }
    P<IFileSystemVolume> getVolume(const IURI*) override { return {}; }
    P<IFileSystemVolume> getVolumeByID(const String&) override { return {}; }
    P<IConstEnum> getVolumeIDs(const String&) override { return {}; }
    void addVolumeListener(IFileSystemVolumeListener*) override {}
    void addVolumeListenerReferenced(IFileSystemVolumeListener*) override {}
    void removeVolumeListener(IFileSystemVolumeListener*) override {}
    std::int64_t getFreeSpace(const IURI*) override { return 0; }
    P<IConstEnum> getRootURIs() override { return {}; }
    P<IConstEnum> getAncestorURIs(const IURI*) override { return {}; }
    P<IFileObjectCursor> getFolderCursor(const IURI*, const String&) override { return {}; }
    P<IFileObjectCursor> getShellFolderCursor(const IURI*) override { return {}; }
    bool isVirtualURI(const IURI*) override { return false; }
    P<IFileObject> getFileObject(const IURI*) override { return {}; }
    P<IURI> getIconURI() override { return {}; }
    P<IBase> getReserved(IBase*) override { return {}; }
    P<IFileInformation> getFileInformation(const IURI*) override { return {}; }
    bool deleteFile(const IURI*, bool) override { return false; }
    bool deleteFolder(const IURI*, bool) override { return false; }
    bool deleteFolderRecursive(const IURI*, bool) override { return false; }
    bool createFolder(const IURI*, bool) override { return false; }
};

TEST(FileSystemInterface, AFileSystemWithoutItsOwnCopyRefusesItByName) {
    auto fileSystem = makeP<NoCopyFileSystem>();
    try {
        fileSystem->copyFile(nullptr, nullptr, false, nullptr);
        // Reached when copyFile returns normally. Without this line a silent return would pass,
        // because the check in the catch block would never run.
        FAIL() << "no error";
    } catch (const CMethodNotImplementedError& error) {
        // The name is searched for inside the message, so the wording around it may change. An
        // error of another type is not caught here and fails the test.
        EXPECT_FALSE(error.getMessage()->find("IFileSystem::copyFile").isNpos()) << error.what();
    }
}

} // namespace
} // namespace tavo
