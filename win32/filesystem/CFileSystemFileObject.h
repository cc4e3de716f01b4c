#pragma once
#include "win32/filesystem/CFindRecordFileObject.h"

namespace tavo::win32 {

/// One file, folder or drive root of a "file" URI, as Windows described it when the object was made.
class CFileSystemFileObject : public CFindRecordFileObject {
public:
    /// Raises CFileNotFoundError for the URI when nothing is there, and when the name holds a wildcard
    /// or a NUL, which would describe another file.
    explicit CFileSystemFileObject(const IURI* uri);

    /// The URI the object was made for.
    P<IURI> getURI() override;
    /// The file type's description, or null when the type is unknown.
    String getTypeDescription() override;

private:
    void describeDriveRoot(const String& path, const IURI* uri);

    P<IURI> uri_;
};

P<IFileObject> makeFileSystemFileObject(const IURI* uri);

} // namespace tavo::win32
