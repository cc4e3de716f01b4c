#include "core/services/CGlobalObjFactory.h"
#include "core/services/Services.h"
#include "data/filesystem/IFileSystemManager.h"

// Apart from the class: the service needs the local file system, which only a platform provides.

namespace tavo {

P<IFileSystemManager>& getFileSystemManager() {
    static const char key = 0;
    return getService<IFileSystemManager>(&key, createFileSystemManagerService);
}

P<IFileSystemManager>& createFileSystemManagerService(P<IFileSystemManager>& service) {
    P<IFileSystemManager> manager = makeFileSystemManager();
    P<IFileSystem> local = makeFileSystem();
    manager->registerFileSystem(local.get());
    service = manager;
    return service;
}

} // namespace tavo
