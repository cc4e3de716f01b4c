/*
 * Locks across processes through a named Windows mutex. lock and tryLock share one wait that also
 * deals with an abandoned mutex, and differ in how they report failure: lock throws, tryLock
 * returns false.
 */
#include "win32/threading/CGlobalMutexImpl.h"
#include "core/errors/CException.h"
#include "core/text/StringConversions.h"

namespace tavo::win32 {

CGlobalMutexImpl::CGlobalMutexImpl(const String& name) : name_(name) {
    // A mutex that already has this name is opened and shared. FALSE leaves it without an owner
    // until the first lock.
    handle_.reset(::CreateMutexW(nullptr, FALSE, toWChar(name).wideData()));
    if (!handle_)
        throw CException(String("Error createing global mutex ") + name_, String(String::null));
}

DWORD CGlobalMutexImpl::waitTakingOverAbandoned(DWORD milliseconds) {
    DWORD result = ::WaitForSingleObject(handle_.get(), milliseconds);
    if (result == WAIT_ABANDONED) {
        // The wait made this thread the owner of a mutex whose last owner died holding it.
        ::ReleaseMutex(handle_.get());
        // Waiting again turns the takeover into a plain WAIT_OBJECT_0 for the callers. The full
        // time applies once more.
        result = ::WaitForSingleObject(handle_.get(), milliseconds);
    }
    return result;
}

void CGlobalMutexImpl::lock() {
    if (waitTakingOverAbandoned(INFINITE) != WAIT_OBJECT_0)
        throw CException(String("Error locking global mutex ") + name_, String(String::null));
}

void CGlobalMutexImpl::unlock() {
    ::ReleaseMutex(handle_.get());
}

bool CGlobalMutexImpl::tryLock(std::int32_t milliseconds) {
    return waitTakingOverAbandoned(static_cast<DWORD>(milliseconds)) == WAIT_OBJECT_0;
}

} // namespace tavo::win32
