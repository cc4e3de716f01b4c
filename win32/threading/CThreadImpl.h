#pragma once
#include "core/object/CObject.h"
#include "core/threading/CThreadLocalStorageManager.h"
#include "core/threading/ISignal.h"
#include "core/threading/IThreadManager.h"
#include "win32/system/Handle.h"

namespace tavo::win32 {

/// A running thread. The thread holds a reference to this object until its entry has returned, then
/// drops its per-thread values and sets the completion signal. An entry that throws ends only its
/// own run.
class CThreadImpl : public CObject, public virtual IThread {
public:
    explicit CThreadImpl(const ThreadEntry& entry);
    ~CThreadImpl() override;
    CThreadImpl(const CThreadImpl&) = delete;
    CThreadImpl& operator=(const CThreadImpl&) = delete;

    bool join(std::int32_t milliseconds) override;
    void setPriority(std::int32_t level) override;

    std::uint32_t threadId() const { return threadId_; }

private:
    static unsigned __stdcall run(void* self);

    P<CThreadLocalStorageManager> storageManager_;
    P<ISignal> completion_;
    KernelHandle handle_;
    std::uint32_t threadId_ = 0;
    ThreadEntry entry_;
};

/// The Windows priority for a level of setPriority: 0 idle to 6 time critical, others normal.
int windowsThreadPriority(std::int32_t level);

} // namespace tavo::win32
