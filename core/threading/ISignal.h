#pragma once
#include "core/object/IBase.h"
#include "core/object/P.h"
#include <cstdint>

namespace tavo {

/// A manual-reset event: once set it stays set for every waiter until reset.
class ISignal : public virtual IBase {
public:
    virtual void set() = 0;
    virtual void reset() = 0;
    /// wait(0): true when set, without waiting.
    virtual bool poll() = 0;
    /// True when the signal is set within the time; -1 waits without limit.
    virtual bool wait(std::int64_t milliseconds) = 0;
};

class ISignalFactory : public virtual IBase {
public:
    /// A new signal, not set.
    virtual P<ISignal> createSignal() = 0;
};

} // namespace tavo
