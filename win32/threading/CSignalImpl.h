#pragma once
#include "core/object/CObject.h"
#include "core/threading/ISignal.h"
#include "win32/system/Handle.h"

namespace tavo::win32 {

/// An unnamed manual-reset event.
class CSignalImpl : public CObject, public virtual ISignal {
public:
    CSignalImpl();

    void set() override;
    void reset() override;
    bool poll() override { return wait(0); }
    /// The low 32 bits of the time go to the wait, so -1 waits without limit.
    bool wait(std::int64_t milliseconds) override;

private:
    KernelHandle event_;
};

class CSignalFactory : public CObject, public virtual ISignalFactory {
public:
    P<ISignal> createSignal() override;
};

} // namespace tavo::win32
