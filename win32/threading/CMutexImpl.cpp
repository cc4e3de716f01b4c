/*
 * Maps the mutex operations onto one critical section that lives as long as the object. Each
 * successful lock or tryLock needs its own unlock on the same thread.
 */
#include "win32/threading/CMutexImpl.h"

namespace tavo::win32 {

CMutexImpl::CMutexImpl() {
    ::InitializeCriticalSection(&section_);
}

CMutexImpl::~CMutexImpl() {
    ::DeleteCriticalSection(&section_);
}

void CMutexImpl::lock() {
    ::EnterCriticalSection(&section_);
}

void CMutexImpl::unlock() {
    ::LeaveCriticalSection(&section_);
}

bool CMutexImpl::tryLock(std::int32_t) {
    return ::TryEnterCriticalSection(&section_) != FALSE;
}

} // namespace tavo::win32
