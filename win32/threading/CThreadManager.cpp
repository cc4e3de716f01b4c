/*
 * Creates threads, puts the calling thread to sleep and tells whether it is the main one. For that
 * last question it lists the process's threads with their creation times, picks the earliest and
 * keeps its id, so later calls only compare ids.
 */
#include "win32/threading/CThreadManager.h"
#include "core/services/Services.h"
#include "win32/system/Handle.h"
#include "win32/system/JoinDwords.h"
#include "win32/threading/CThreadImpl.h"
#include <tlhelp32.h>
#include <vector>

namespace tavo::win32 {

namespace {

constexpr DWORD shortestSleep = 1;
constexpr DWORD restOfTimeSlice = 0;

std::vector<ThreadCreation> threadsOfThisProcess() {
    std::vector<ThreadCreation> threads;
    // The snapshot covers the threads of the whole system, hence the test of the owning process
    // below. Failure is reported as INVALID_HANDLE_VALUE, not as null.
    FileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (!snapshot)
        return threads;
    DWORD process = ::GetCurrentProcessId();
    THREADENTRY32 entry{};
    // Thread32First fails unless the size is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Thread32First(snapshot.get(), &entry); more; more = ::Thread32Next(snapshot.get(), &entry)) {
        if (entry.th32OwnerProcessID != process)
            continue;
        KernelHandle thread(::OpenThread(THREAD_QUERY_INFORMATION, TRUE, entry.th32ThreadID));
        FILETIME created{}, exited{}, kernel{}, user{};
        // A thread that has ended since the snapshot, or cannot be opened, is left out of the
        // list.
        if (!thread || !::GetThreadTimes(thread.get(), &created, &exited, &kernel, &user))
            continue;
        threads.push_back({entry.th32ThreadID, joinDwords(created.dwHighDateTime, created.dwLowDateTime)});
    }
    return threads;
}

} // namespace

std::uint32_t earliestCreatedThread(std::span<const ThreadCreation> threads) {
    const ThreadCreation* earliest = nullptr;
    // The strict comparison keeps the first of equal times: times 0, 500, 300 and 300 give the
    // third entry.
    for (const ThreadCreation& thread : threads)
        if (thread.creationTime != 0 && (!earliest || thread.creationTime < earliest->creationTime))
            earliest = &thread;
    return earliest ? earliest->id : 0;
}

P<IThread> CThreadManager::createThread(const ThreadEntry& entry) {
    return makeP<CThreadImpl>(entry);
}

// Sleep(0) gives up only the rest of the time slice and returns at once if no other thread is
// ready to run.
void CThreadManager::yield(bool sleepAtLeastOneMillisecond) {
    ::Sleep(sleepAtLeastOneMillisecond ? shortestSleep : restOfTimeSlice);
}

void CThreadManager::sleep(std::uint32_t milliseconds) {
    ::Sleep(milliseconds);
}

std::int64_t CThreadManager::getCurrentThreadId() {
    return static_cast<std::int64_t>(::GetCurrentThreadId());
}

bool CThreadManager::isMainThread() {
    // 0 means not found yet, so a search without result is repeated on the next call.
    if (mainThreadId_ == 0)
        mainThreadId_ = earliestCreatedThread(threadsOfThisProcess());
    std::int64_t current = getThreadManager()->getCurrentThreadId();
    // The upper half is tested first, as the cast would otherwise let a larger id match by its low
    // 32 bits.
    return (current >> 32) == 0 && static_cast<std::uint32_t>(current) == mainThreadId_;
}

} // namespace tavo::win32

namespace tavo {

P<IThreadManager> makeThreadManager() {
    return makeP<win32::CThreadManager>();
}

P<IThreadManager>& createThreadManagerService(P<IThreadManager>& service) {
    service = makeThreadManager();
    return service;
}

} // namespace tavo
