#include "core/services/Services.h"
#include "core/services/CGlobalObjFactory.h"
#include "core/services/IPathes.h"
#include "core/services/ISystem.h"
#include "core/services/ITimeManager.h"
#include "core/services/IUniqueNumberGenerator.h"
#include "core/text/String.h"
#include "core/threading/ISignal.h"
#include "core/threading/ISimpleThreadLocalStorage.h"
#include "core/threading/IThreadManager.h"
#include "core/uri/IURI.h"

// Each accessor owns a byte whose address is its service's key.

namespace tavo {

P<ISystem>& getSystem() {
    static const char key = 0;
    return getService<ISystem>(&key, createSystemService);
}

P<IPathes>& getPathes() {
    static const char key = 0;
    return getService<IPathes>(&key, createPathesService);
}

P<ITimeManager>& getTimeManager() {
    static const char key = 0;
    return getService<ITimeManager>(&key, createTimeManagerService);
}

P<IThreadManager>& getThreadManager() {
    static const char key = 0;
    return getService<IThreadManager>(&key, createThreadManagerService);
}

P<ISignalFactory>& getSignalFactory() {
    static const char key = 0;
    return getService<ISignalFactory>(&key, createSignalFactoryService);
}

P<ISimpleThreadLocalStorageFactory>& getSimpleThreadLocalStorageFactory() {
    static const char key = 0;
    return getService<ISimpleThreadLocalStorageFactory>(&key, createSimpleThreadLocalStorageFactoryService);
}

String toPlatformPath(const IURI& uri, bool textForOtherSchemes) {
    return getSystem()->toPlatformPath(&uri, textForOtherSchemes);
}

String toNativePath(const IURI& uri, bool textForOtherSchemes) {
    return getPathes()->toPlatformPath(&uri, textForOtherSchemes);
}

P<IURI> fromPlatformPath(const String& path) {
    return getSystem()->fromPlatformPath(path);
}

P<IURI> fromNativePath(const String& path) {
    return getPathes()->fromPlatformPath(path);
}

} // namespace tavo

namespace graphics {

tavo::P<tavo::IUniqueNumberGenerator>& getUniqueNumberGenerator() {
    static const char key = 0;
    return tavo::getService<tavo::IUniqueNumberGenerator>(&key, tavo::createUniqueNumberGeneratorService);
}

} // namespace graphics
