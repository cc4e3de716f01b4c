#pragma once
#include "core/object/CObject.h"
#include "core/threading/IMutex.h"
#include <windows.h>

namespace tavo::win32 {

/// An in-process mutex on a critical section; re-entrant for the thread that holds it.
class CMutexImpl : public CObject, public virtual IMutex {
public:
    CMutexImpl();
    ~CMutexImpl() override;
    CMutexImpl(const CMutexImpl&) = delete;
    CMutexImpl& operator=(const CMutexImpl&) = delete;

    void lock() override;
    void unlock() override;
    /// Never waits: a critical section has no timed entry.
    bool tryLock(std::int32_t milliseconds) override;

private:
    CRITICAL_SECTION section_{};
};

} // namespace tavo::win32
