#pragma once
#include "core/object/P.h"
#include "core/threading/IMutex.h"

namespace tavo {

/// A member that owns one in-process mutex from the process-wide mutex factory.
class CMutexHolder {
public:
    CMutexHolder();
    CMutexHolder(const CMutexHolder&) = delete;
    CMutexHolder& operator=(const CMutexHolder&) = delete;

    P<IMutex> getMutex() const { return mutex_; }

private:
    P<IMutex> mutex_;
};

} // namespace tavo
