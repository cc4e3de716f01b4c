#include "win32/shell/ShellItemFiles.h"
#include "data/filesystem/IFileObject.h"
#include "win32/filesystem/CFileSystemFileObject.h"

namespace tavo::win32 {

ShellItemTimes readShellItemTimes(const IURI* fileURI) {
    P<IFileObject> file = makeFileSystemFileObject(fileURI);
    ShellItemTimes times;
    times.size = file->getSize();
    times.lastAccessTime = file->getLastAccessTime();
    times.lastWriteTime = file->getLastWriteTime();
    times.creationTime = file->getCreationTime();
    return times;
}

} // namespace tavo::win32
