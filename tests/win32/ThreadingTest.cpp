/*
 * Tests locks, signals, threads and thread-local slots through the factories that hand them out,
 * plus two win32 helpers called directly. Short-lived std::thread objects play the second party,
 * and they are joined before their results are read, so the plain locals they write need no lock.
 * The tests of created threads share CWork, whose flags let the test decide when and how the
 * thread's entry ends.
 */
#include "core/errors/CException.h"
#include "core/services/Mutexes.h"
#include "core/services/Services.h"
#include "core/threading/ISignal.h"
#include "core/threading/ISimpleThreadLocalStorage.h"
#include "core/threading/IThreadManager.h"
#include "tests/support/PrintableText.h"
#include "win32/threading/CThreadImpl.h"
#include "win32/threading/CThreadManager.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace tavo {
namespace {

using tests::printable;

TEST(Mutex, CriticalSectionNeedsAnUnlockPerLockAndTryLockDoesNotWait) {
    P<IMutex> mutex = createMutex();
    // The owner may lock again without blocking, but each lock counts. After the first unlock one
    // hold remains and another thread is still refused; only the second unlock frees the mutex.
    mutex->lock();
    mutex->lock();
    auto tryFromAnotherThread = [&] {
        bool taken = true;
        std::chrono::milliseconds waited{};
        std::thread([&] {
            auto start = std::chrono::steady_clock::now();
            // The thread offers to wait 5000 ms, yet the answer has to come in under a second:
            // this kind of mutex ignores the timeout and answers at once.
            taken = mutex->tryLock(5000);
            waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            if (taken)
                mutex->unlock();
        }).join();
        EXPECT_LT(waited.count(), 1000);
        return taken;
    };
    mutex->unlock();
    EXPECT_FALSE(tryFromAnotherThread());
    mutex->unlock();
    EXPECT_TRUE(tryFromAnotherThread());
}

TEST(Mutex, NamedMutexLeftByADeadOwnerIsTakenOver) {
    String name("Local\\rollcast.test.abandoned");
    P<IMutex> mine = getMutexFactory()->createGlobalMutex(name);
    std::thread([&] {
        P<IMutex> theirs = getMutexFactory()->createGlobalMutex(name);
        // The thread ends while it still holds the mutex. Windows then marks the mutex as
        // abandoned and gives it to the next waiter with a special wait result, which lock() must
        // take as success.
        theirs->lock();
    }).join();
    EXPECT_NO_THROW(mine->lock());
    // Ownership taken over this way nests like normal ownership, so two locks need two unlocks
    // before tryLock(0) starts afresh.
    mine->lock();
    mine->unlock();
    mine->unlock();
    EXPECT_TRUE(mine->tryLock(0));
    mine->unlock();
}

TEST(Signal, StaysSetUntilReset) {
    P<ISignal> signal = getSignalFactory()->createSignal();
    EXPECT_FALSE(signal->wait(0));
    signal->set();
    EXPECT_TRUE(signal->poll());
    // Neither poll() nor a successful wait uses up the set state; only reset() clears it.
    EXPECT_TRUE(signal->wait(-1));
    signal->reset();
    EXPECT_FALSE(signal->poll());
}

class CWork : public CObject {
public:
    void run() {
        started = true;
        while (!finish)
            ::Sleep(1);
        if (fail)
            throw std::runtime_error("entry failed");
    }
    std::atomic<bool> started = false, finish = false;
    // Not atomic, unlike the two flags above, so it has to be set before the thread is created.
    bool fail = false;
};

TEST(Thread, JoinWaitsForTheEntryAndTimesOutWhileItRuns) {
    P<CWork> work = makeP<CWork>();
    P<IThread> thread = getThreadManager()->createThread(makeThreadEntry<CWork, &CWork::run>(work.get()));
    EXPECT_GE(work->referenceCount(), 2) << "the thread keeps its object alive";
    try {
        // Running out of time is reported by an exception, not by a false result.
        thread->join(10);
        FAIL() << "no timeout";
    } catch (const CError& error) {
        EXPECT_EQ(printable(error.getMessage()), "timeout for thread join reached");
    }
    EXPECT_TRUE(work->started);
    work->finish = true;
    // The entry may need another moment to notice the flag, so 0 here means waiting without a
    // limit, not a mere look. Joining a finished thread again succeeds as well.
    EXPECT_TRUE(thread->join(0));
    EXPECT_TRUE(thread->join(0));
    EXPECT_TRUE(thread->join(5));
}

TEST(Thread, ThrowingEntryStillSignalsAndReleases) {
    P<CWork> work = makeP<CWork>();
    work->fail = true;
    work->finish = true;
    P<IThread> thread = getThreadManager()->createThread(makeThreadEntry<CWork, &CWork::run>(work.get()));
    EXPECT_TRUE(thread->join(5000));
    // Gives up the test's hold on the thread object, so that work's own pointer can become the
    // last reference.
    thread.reset();
    // The thread drops its own reference just after signalling its end.
    for (int waited = 0; work->referenceCount() != 1 && waited < 5000; ++waited)
        ::Sleep(1);
    EXPECT_EQ(work->referenceCount(), 1);
}

TEST(Thread, PriorityLevelsMapToWindowsPriorities) {
    // Levels run from 0 to 6; values outside, such as 7 and -1, fall back to normal priority.
    for (auto [level, priority] : {std::pair{0, THREAD_PRIORITY_IDLE},
                                   {1, THREAD_PRIORITY_LOWEST},
                                   {3, THREAD_PRIORITY_NORMAL},
                                   {6, THREAD_PRIORITY_TIME_CRITICAL},
                                   {7, THREAD_PRIORITY_NORMAL},
                                   {-1, THREAD_PRIORITY_NORMAL}})
        EXPECT_EQ(win32::windowsThreadPriority(level), priority) << "level " << level;
    P<CWork> work = makeP<CWork>();
    P<IThread> thread = getThreadManager()->createThread(makeThreadEntry<CWork, &CWork::run>(work.get()));
    EXPECT_NO_THROW(thread->setPriority(2));
    // Must come before join(0), which would otherwise wait forever for an entry that never
    // returns.
    work->finish = true;
    thread->join(0);
}

TEST(ThreadManager, MainThreadIsTheEarliestCreated) {
    using win32::ThreadCreation;
    // Each pair is a thread id and its creation time. Thread 10 is passed over because a time of 0
    // counts as unknown, and of the two at 300 the first listed wins, giving 12. An empty list
    // gives 0.
    ThreadCreation threads[] = {{10, 0}, {11, 500}, {12, 300}, {13, 300}};
    EXPECT_EQ(win32::earliestCreatedThread(threads), 12u);
    EXPECT_EQ(win32::earliestCreatedThread({}), 0u);

    P<IThreadManager> manager = getThreadManager();
    // Holds only if the test runner calls the tests on the process's first thread.
    EXPECT_TRUE(manager->isMainThread());
    bool elsewhere = true;
    std::thread([&] { elsewhere = manager->isMainThread(); }).join();
    EXPECT_FALSE(elsewhere);
    EXPECT_LT(manager->getCurrentThreadId(), std::int64_t(1) << 32);
}

TEST(SimpleThreadLocalStorage, HoldsOnePointerPerThread) {
    P<ISimpleThreadLocalStorage> slot = getSimpleThreadLocalStorageFactory()->createThreadLocalStorage();
    int value = 0;
    EXPECT_EQ(slot->getValue(), nullptr);
    EXPECT_TRUE(slot->setValue(&value));
    // Starts as non-null so that the null found later must come from the other thread's read of
    // its own empty slot.
    void* elsewhere = &value;
    std::thread([&] { elsewhere = slot->getValue(); }).join();
    EXPECT_EQ(elsewhere, nullptr);
    EXPECT_EQ(slot->getValue(), &value);
}

} // namespace
} // namespace tavo
