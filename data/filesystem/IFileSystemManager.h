#pragma once
#include "data/filesystem/IFileSystem.h"

namespace tavo {

class IFileTimes;

/// The one file system through which the libraries reach files by URI: it hands each operation to
/// one of the file systems registered in it and copies through streams when none copies itself.
class IFileSystemManager : public virtual IFileSystem {
public:
    /// A null file system is ignored.
    virtual void registerFileSystem(IFileSystem* fileSystem) = 0;
    virtual void unregisterFileSystem(IFileSystem* fileSystem) = 0;
    /// Bytes; CFileNotFoundError for anything but an existing file.
    virtual std::int64_t getFileSize(const IURI* uri) = 0;
    /// Milliseconds; CFileNotFoundError for anything but an existing file.
    virtual P<IFileTimes> getFileTimes(const IURI* uri) = 0;
    /// False for an empty or a folder URI.
    virtual bool fileExists(const IURI* uri) = 0;
    /// False for a URI that is no folder URI.
    virtual bool folderExists(const IURI* uri) = 0;
    virtual void moveFile(const IURI* source, const IURI* destination, bool overwrite, IProgress* progress) = 0;
    virtual void moveFileNoProgress(const IURI* source, const IURI* destination, bool overwrite) = 0;
    virtual void moveFolder(const IURI* source, const IURI* destination, bool overwrite) = 0;
};

} // namespace tavo
