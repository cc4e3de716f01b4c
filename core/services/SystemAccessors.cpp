/*
 * Finds the system service and hands path conversion either to it or to getPathes().
 */
#include "core/services/CGlobalObjFactory.h"
#include "core/services/IPathes.h"
#include "core/services/ISystem.h"
#include "core/services/Services.h"
#include "core/uri/IURI.h"

namespace tavo {

P<ISystem>& getSystem() {
    // What is passed is the address of key, and static keeps that address the same on every call.
    static const char key = 0;
    return getService<ISystem>(&key, createSystemService);
}

P<IURI> fromPlatformPath(const String& path) {
    return getSystem()->fromPlatformPath(path);
}

P<IURI> fromNativePath(const String& path) {
    return getPathes()->fromPlatformPath(path);
}

} // namespace tavo
