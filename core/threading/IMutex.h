#pragma once
#include "core/object/IBase.h"
#include <cstdint>

namespace tavo {

/// A lock that the thread holding it may take again; each lock needs its own unlock.
class IMutex : public virtual IBase {
public:
    virtual void lock() = 0;
    virtual void unlock() = 0;
    /// Takes the lock if it can within the time; true when it was taken.
    virtual bool tryLock(std::int32_t milliseconds) = 0;
};

} // namespace tavo
