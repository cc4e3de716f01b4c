#include "core/errors/CObjectError.h"
#include "core/errors/CURIError.h"
#include "core/uri/IURI.h"
#include "data/collections/IEnum.h"
#include "data/filesystem/IFileObjectCursor.h"
#include "win32/filesystem/CFileSystem.h"
#include "win32/filesystem/CFileSystemFileObject.h"

namespace tavo::win32 {

// The shell namespace side of the file system ("shellid" URIs).

P<IURI> CFileSystem::shellIdToFileURI(const IURI* uri) {
    if (uri && uri->isScheme(String("file")))
        return uri->clone();
    if (!uri || !uri->isScheme(String("shellid")))
        throw CURITypeNotSupportedError(nullptr);
    throw CMethodNotImplementedError("CFileSystem::shellIdToFileURI");
}

P<IFileObject> CFileSystem::getFileObject(const IURI* uri) {
    if (uri && uri->isScheme(String("file")))
        return makeFileSystemFileObject(uri);
    throw CMethodNotImplementedError("CFileSystem::getFileObject", this);
}

P<IConstEnum> CFileSystem::getRootURIs() {
    throw CMethodNotImplementedError("CFileSystem::getRootURIs", this);
}

P<IConstEnum> CFileSystem::getAncestorURIs(const IURI*) {
    throw CMethodNotImplementedError("CFileSystem::getAncestorURIs", this);
}

P<IFileObjectCursor> CFileSystem::getShellFolderCursor(const IURI*) {
    throw CMethodNotImplementedError("CFileSystem::getShellFolderCursor", this);
}

P<IURI> CFileSystem::getIconURI() {
    throw CMethodNotImplementedError("CFileSystem::getIconURI", this);
}

} // namespace tavo::win32
