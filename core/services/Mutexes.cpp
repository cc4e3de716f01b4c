#include "core/services/Mutexes.h"

namespace tavo {

CMutexHolder::CMutexHolder() : mutex_(createMutex()) {}

P<IMutexFactory>& getMutexFactory() {
    static P<IMutexFactory> factory = createMutexFactory();
    return factory;
}

CMutexHolder& getGlobalStaticMutex() {
    // The factory is built first so that it outlives the holder at unload.
    getMutexFactory();
    static CMutexHolder holder;
    return holder;
}

P<IMutex> createMutex() {
    return getMutexFactory()->createMutex();
}

} // namespace tavo
