/*
 * Hands out mutexes of two kinds: critical sections for use within the process, and named kernel
 * mutexes that other processes can open.
 */
#include "win32/threading/CMutexFactory.h"
#include "core/services/Mutexes.h"
#include "win32/threading/CGlobalMutexImpl.h"
#include "win32/threading/CMutexImpl.h"

namespace tavo::win32 {

P<IMutex> CMutexFactory::createMutex() {
    return makeP<CMutexImpl>();
}

// Each call makes a new object, but objects of the same name lock the same kernel mutex.
P<IMutex> CMutexFactory::createGlobalMutex(const String& name) {
    return makeP<CGlobalMutexImpl>(name);
}

} // namespace tavo::win32

namespace tavo {

P<IMutexFactory> makeMutexFactory() {
    return makeP<win32::CMutexFactory>();
}

P<IMutexFactory> createMutexFactory() {
    return makeMutexFactory();
}

} // namespace tavo
