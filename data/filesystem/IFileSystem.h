#pragma once
#include "core/object/IBase.h"
#include "core/object/P.h"
#include <cstdint>

namespace tavo {

class IURI;
class IConstEnum;
class IFileSystemVolume;
class IFileSystemVolumeListener;
class IFileObject;
class IFileObjectCursor;
class IFileInformation;
class IProgress;

/// Files, folders and volumes addressed by URI. The file-system manager dispatches to the registered
/// file systems; a file system that does not serve a URI's copy refuses with CMethodNotImplementedError.
class IFileSystem : public virtual IBase {
public:
    virtual bool isSupportedURI(const IURI* uri) = 0;
    virtual bool isVolumeID(const String& id) = 0;
    virtual P<IFileSystemVolume> getVolume(const IURI* uri) = 0;
    virtual P<IFileSystemVolume> getVolumeByID(const String& id) = 0;
    /// Strings naming the volumes of the scheme.
    virtual P<IConstEnum> getVolumeIDs(const String& scheme) = 0;
    virtual void addVolumeListener(IFileSystemVolumeListener* listener) = 0;
    virtual void addVolumeListenerReferenced(IFileSystemVolumeListener* listener) = 0;
    virtual void removeVolumeListener(IFileSystemVolumeListener* listener) = 0;
    /// Bytes.
    virtual std::int64_t getFreeSpace(const IURI* uri) = 0;
    /// URIs.
    virtual P<IConstEnum> getRootURIs() = 0;
    /// URIs.
    virtual P<IConstEnum> getAncestorURIs(const IURI* uri) = 0;
    virtual P<IFileObjectCursor> getFolderCursor(const IURI* uri, const String& pattern) = 0;
    virtual P<IFileObjectCursor> getShellFolderCursor(const IURI* uri) = 0;
    virtual bool isVirtualURI(const IURI* uri) = 0;
    virtual P<IFileObject> getFileObject(const IURI* uri) = 0;
    virtual P<IURI> getIconURI() = 0;
    /// Kept for its slot; every implementation answers the empty pointer.
    virtual P<IBase> getReserved(IBase* unused) = 0;
    virtual P<IFileInformation> getFileInformation(const IURI* uri) = 0;
    /// Raises CMethodNotImplementedError for "IFileSystem::copyFile" unless a file system serves it.
    virtual void copyFile(const IURI* source, const IURI* destination, bool overwrite, IProgress* progress);
    /// A missing file or folder is not an error: the delete operations answer false.
    virtual bool deleteFile(const IURI* uri, bool undoable) = 0;
    virtual bool deleteFolder(const IURI* uri, bool undoable) = 0;
    virtual bool deleteFolderRecursive(const IURI* uri, bool undoable) = 0;
    virtual bool createFolder(const IURI* uri, bool failIfExists) = 0;
};

} // namespace tavo
