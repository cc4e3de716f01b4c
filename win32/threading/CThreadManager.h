#pragma once
#include "core/object/CObject.h"
#include "core/threading/IThreadManager.h"
#include <cstdint>
#include <span>

namespace tavo::win32 {

class CThreadManager : public CObject, public virtual IThreadManager {
public:
    P<IThread> createThread(const ThreadEntry& entry) override;
    void yield(bool sleepAtLeastOneMillisecond) override;
    void sleep(std::uint32_t milliseconds) override;
    std::int64_t getCurrentThreadId() override;
    /// The main thread is the earliest-created thread of the process, found once and kept.
    bool isMainThread() override;

private:
    volatile std::uint32_t mainThreadId_ = 0;
};

/// One thread of the process as the main-thread search sees it.
struct ThreadCreation {
    std::uint32_t id;
    std::uint64_t creationTime;
};

/// The id of the earliest-created thread; of equal times the first listed wins; threads without a
/// creation time are skipped; 0 when none is left.
std::uint32_t earliestCreatedThread(std::span<const ThreadCreation> threads);

} // namespace tavo::win32
