#pragma once
#include "core/object/P.h"
#include "core/services/CMutexHolder.h"
#include "core/threading/IMutex.h"

namespace tavo {

/// Holds a mutex locked for its own lifetime, also while an exception passes.
class CMutexLocker {
public:
    explicit CMutexLocker(const CMutexHolder& holder) : mutex_(holder.getMutex()) { mutex_->lock(); }
    explicit CMutexLocker(IMutex* mutex) : mutex_(mutex) { mutex_->lock(); }
    explicit CMutexLocker(const P<IMutex>& mutex) : CMutexLocker(mutex.get()) {}
    ~CMutexLocker() { mutex_->unlock(); }
    CMutexLocker(const CMutexLocker&) = delete;
    CMutexLocker& operator=(const CMutexLocker&) = delete;

private:
    P<IMutex> mutex_;
};

} // namespace tavo
