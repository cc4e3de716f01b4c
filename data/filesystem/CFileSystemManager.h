#pragma once
#include "core/object/CObject.h"
#include "core/services/CMutexHolder.h"
#include "data/collections/IArray.h"
#include "data/collections/TFrailArray.h"
#include "data/filesystem/IFileSystemManager.h"
#include "data/filesystem/IFileSystemVolumeListener.h"
#include <vector>

namespace tavo {

/// The file-system manager. Operations go to the first file system that accepts the URI, asked
/// either last registered first or first registered first, under the manager's re-entrant lock;
/// only that one file system is asked. Volume arrivals and removals of the registered file systems
/// reach the manager's own listeners with the manager as their file system.
class CFileSystemManager : public CObject, public virtual IFileSystemManager, public virtual IFileSystemVolumeListener {
public:
    CFileSystemManager();
    ~CFileSystemManager() override;

    bool isSupportedURI(const IURI* uri) override;
    bool isVolumeID(const String& id) override;
    P<IFileSystemVolume> getVolume(const IURI* uri) override;
    P<IFileSystemVolume> getVolumeByID(const String& id) override;
    P<IConstEnum> getVolumeIDs(const String& scheme) override;
    void addVolumeListener(IFileSystemVolumeListener* listener) override;
    void addVolumeListenerReferenced(IFileSystemVolumeListener* listener) override;
    void removeVolumeListener(IFileSystemVolumeListener* listener) override;
    std::int64_t getFreeSpace(const IURI* uri) override;
    P<IConstEnum> getRootURIs() override;
    P<IConstEnum> getAncestorURIs(const IURI* uri) override;
    P<IFileObjectCursor> getFolderCursor(const IURI* uri, const String& pattern) override;
    P<IFileObjectCursor> getShellFolderCursor(const IURI* uri) override;
    bool isVirtualURI(const IURI* uri) override;
    P<IFileObject> getFileObject(const IURI* uri) override;
    P<IURI> getIconURI() override { return nullptr; }
    P<IBase> getReserved(IBase*) override { return nullptr; }
    P<IFileInformation> getFileInformation(const IURI* uri) override;
    /// A file system's CMethodNotImplementedError is a refusal: the manager then copies through
    /// streams. A copy cancelled through the progress object returns normally.
    void copyFile(const IURI* source, const IURI* destination, bool overwrite, IProgress* progress) override;
    bool deleteFile(const IURI* uri, bool undoable) override;
    bool deleteFolder(const IURI* uri, bool undoable) override;
    bool deleteFolderRecursive(const IURI* uri, bool undoable) override;
    bool createFolder(const IURI* uri, bool failIfExists) override;

    void registerFileSystem(IFileSystem* fileSystem) override;
    void unregisterFileSystem(IFileSystem* fileSystem) override;
    std::int64_t getFileSize(const IURI* uri) override;
    P<IFileTimes> getFileTimes(const IURI* uri) override;
    bool fileExists(const IURI* uri) override;
    bool folderExists(const IURI* uri) override;
    /// The source goes (undoably) only when the copy completed and the destination exists.
    void moveFile(const IURI* source, const IURI* destination, bool overwrite, IProgress* progress) override;
    void moveFileNoProgress(const IURI* source, const IURI* destination, bool overwrite) override;
    /// Refuses, before touching anything, a missing source and a destination that is the source,
    /// lies inside it or contains it.
    void moveFolder(const IURI* source, const IURI* destination, bool overwrite) override;

    void volumeArrived(IFileSystem* fileSystem, const IURI* rootURI) override;
    void volumeRemoved(IFileSystem* fileSystem, const IURI* rootURI) override;

private:
    std::vector<P<IFileSystem>> snapshot() const;
    /// The first file system accepting the URI, last registered first; null when none does.
    P<IFileSystem> lastAccepting(const IURI* uri) const;
    P<IFileSystem> firstAccepting(const IURI* uri) const;
    P<IFileSystem> servingLast(const IURI* uri) const;
    P<IFileSystem> servingFirst(const IURI* uri) const;
    P<IFileObject> tryGetFileObject(const IURI* uri);
    /// False when the progress object stopped the copy.
    bool copy(const IURI* source, const IURI* destination, bool overwrite, IProgress* progress);
    bool moveFolderTree(const IURI* source, const IURI* destination, bool overwrite);
    /// False when the file system serving both URIs finds a root among them, or one object, or one
    /// inside the other, by what the system resolves.
    bool areApart(const IURI* source, const IURI* destination);
    void subscribeToAll();
    void unsubscribeFromAll();
    template <class Relay>
    void relay(Relay call);

    CMutexHolder lock_;
    P<IArray> fileSystems_;
    TFrailArray<IFileSystemVolumeListener> volumeListeners_;
};

/// Whether inner names the folder itself or something inside it: same scheme, and for file URIs the same
/// place by their Windows reading, else the same authority and the folder's path (ending in "/")
/// beginning inner's path, letter case ignored.
bool isInFolder(const IURI& inner, const IURI& folder);

} // namespace tavo
