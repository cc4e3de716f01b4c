#pragma once
#include "core/object/CObject.h"
#include "core/text/String.h"
#include "core/threading/IMutex.h"
#include "win32/system/Handle.h"

namespace tavo::win32 {

/// A named kernel mutex that other processes can share; an abandoned mutex is taken over.
class CGlobalMutexImpl : public CObject, public virtual IMutex {
public:
    explicit CGlobalMutexImpl(const String& name);

    void lock() override;
    void unlock() override;
    bool tryLock(std::int32_t milliseconds) override;

private:
    DWORD waitTakingOverAbandoned(DWORD milliseconds);

    KernelHandle handle_;
    String name_;
};

} // namespace tavo::win32
