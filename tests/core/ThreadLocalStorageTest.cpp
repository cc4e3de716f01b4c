/*
 * Checks storage that holds a separate value or object for each thread. CThreadLocalStorage stands
 * for one slot, while CThreadLocalStorageManager hands out slot numbers and keeps each thread's
 * entries. The slot tests make a manager of their own so that numbering starts at 0; the others
 * share the process's manager. Objects are held by reference, so the tests watch referenceCount to
 * see when an entry lets go.
 */
#include "core/object/CObject.h"
#include "core/services/Services.h"
#include "core/threading/CThreadLocalStorage.h"
#include "core/threading/CThreadLocalStorageManager.h"
#include "core/threading/IThreadManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace tavo {
namespace {

class CCounted : public CObject {};

TEST(ThreadLocalStorage, EachThreadSeesOnlyItsOwnValues) {
    P<CThreadLocalStorage> storage = makeP<CThreadLocalStorage>();
    int mine = 1;
    storage->setValue(&mine);
    // Starts out non-null, so the null checked later shows that the other thread really read its
    // empty entry.
    void* seenElsewhere = &mine;
    IBase* objectElsewhere = nullptr;
    std::thread other([&] {
        seenElsewhere = storage->getValue();
        objectElsewhere = storage->getObject();
        int theirs = 2;
        storage->setValue(&theirs);
        // The entry points to a local of this lambda, so it is dropped before the thread ends.
        getThreadLocalStorageManager()->removeThread(CThreadLocalStorageManager::callingThread);
    });
    other.join();
    EXPECT_EQ(seenElsewhere, nullptr);
    EXPECT_EQ(objectElsewhere, nullptr);
    EXPECT_EQ(storage->getValue(), &mine);
}

TEST(ThreadLocalStorage, ObjectsAreHeldUntilReplacedRemovedOrFreed) {
    P<CCounted> object = makeP<CCounted>();
    P<CThreadLocalStorage> storage = makeP<CThreadLocalStorage>();
    storage->setObject(object.get());
    // One reference is the test's, the other the slot's.
    EXPECT_EQ(object->referenceCount(), 2);
    EXPECT_EQ(storage->getObject(), object.get());
    storage->setObject(nullptr);
    EXPECT_EQ(object->referenceCount(), 1);

    storage->setObject(object.get());
    // Removing the thread releases what its entries hold, without the slot being cleared first.
    getThreadLocalStorageManager()->removeThread(CThreadLocalStorageManager::callingThread);
    EXPECT_EQ(object->referenceCount(), 1);
    EXPECT_EQ(storage->getObject(), nullptr) << "a removed thread reads null";
    storage->setObject(object.get());
    EXPECT_EQ(storage->getObject(), object.get()) << "and its next store makes a new node";

    storage.reset();
    EXPECT_EQ(object->referenceCount(), 1) << "freeing the slot releases it";
}

TEST(ThreadLocalStorage, FreedSlotsComeBackFromTheTopOnly) {
    P<CThreadLocalStorageManager> manager = makeP<CThreadLocalStorageManager>();
    for (int expected : {0, 1, 2})
        EXPECT_EQ(manager->allocateSlot(), expected);
    // Slot 2 above it is still in use, so the count stays at 3 and slot 1 is just marked as freed.
    // Freeing slot 2 then drops both, and the count falls from 3 to 1.
    manager->freeSlot(1);
    EXPECT_EQ(manager->slotCount(), 3);
    manager->freeSlot(2);
    EXPECT_EQ(manager->slotCount(), 1);
    EXPECT_EQ(manager->allocateSlot(), 1);
    EXPECT_EQ(manager->allocateSlot(), 2);
    manager->freeSlot(2);
    EXPECT_EQ(manager->slotCount(), 2);
    // Slot 2 is already beyond the count and -1 was never a slot, so both calls must leave no
    // trace. A mark left on slot 2 would make the last free drop to 2 instead of 3.
    manager->freeSlot(2);
    manager->freeSlot(-1);
    EXPECT_EQ(manager->allocateSlot(), 2);
    EXPECT_EQ(manager->allocateSlot(), 3);
    manager->freeSlot(3);
    EXPECT_EQ(manager->slotCount(), 3) << "a second free of slot 2 must not release it once it is handed out again";
}

TEST(ThreadLocalStorage, FreedMarksBeyondTheMapMeanNotFreed) {
    // The map of freed slots is only as long as the count when it was first needed.
    P<CThreadLocalStorageManager> manager = makeP<CThreadLocalStorageManager>();
    for (int i = 0; i < 3; ++i)
        manager->allocateSlot();
    // Makes the map while the count is 3, so it covers slots 0 to 2. The three allocations below
    // give slots 3 to 5, which it does not reach.
    manager->freeSlot(0);
    for (int i = 0; i < 3; ++i)
        manager->allocateSlot();
    // Lowers the count from 6 to 5; the search for further freed slots then looks at slot 4 and
    // must stop there.
    manager->freeSlot(5);
    EXPECT_EQ(manager->slotCount(), 5) << "slot 4 lies beyond the map and was never freed";
}

TEST(ThreadLocalStorage, SlotsNeverHandedOutAreRefusedByEveryAccessor) {
    P<CThreadLocalStorageManager> manager = makeP<CThreadLocalStorageManager>();
    manager->allocateSlot();
    manager->allocateSlot();
    int mine = 1;
    int stray = 2;
    manager->setValue(0, &mine);
    P<CCounted> object = makeP<CCounted>();
    // With slots 0 and 1 handed out, these are the nearest numbers outside at either end, and the
    // extremes.
    for (std::int32_t slot : {-1, -2, INT32_MIN, 2, 3, INT32_MAX}) {
        manager->setValue(slot, &stray);
        manager->setObject(slot, object.get());
        EXPECT_EQ(manager->getValue(slot), nullptr) << slot;
        EXPECT_EQ(manager->getObject(slot), nullptr) << slot;
    }
    EXPECT_EQ(object->referenceCount(), 1) << "a refused store keeps no reference";
    EXPECT_EQ(manager->getValue(0), &mine);
    EXPECT_EQ(manager->getValue(1), nullptr);
    manager->removeThread(CThreadLocalStorageManager::callingThread);
}

TEST(ThreadLocalStorage, NewSlotBeyondAThreadsEntriesReadsNullAndGrowsOnStore) {
    P<CThreadLocalStorage> first = makeP<CThreadLocalStorage>();
    int value = 7;
    first->setValue(&value);
    P<CThreadLocalStorage> later = makeP<CThreadLocalStorage>();
    // This thread's entries were made for the first slot, before this one existed; reading past
    // them must give null.
    EXPECT_EQ(later->getValue(), nullptr);
    later->setValue(&value);
    EXPECT_EQ(later->getValue(), &value);
    // Growing the entries keeps what they held.
    EXPECT_EQ(first->getValue(), &value);
}

TEST(ThreadLocalStorage, RemovingAnotherLivingThreadLeavesItAWorkingNode) {
    P<CThreadLocalStorage> storage = makeP<CThreadLocalStorage>();
    P<CCounted> object = makeP<CCounted>();
    std::int64_t otherId = 0;
    std::atomic<bool> stored = false, removed = false;
    bool readAfterRemoval = false, storedAgain = false;
    std::thread other([&] {
        otherId = getThreadManager()->getCurrentThreadId();
        storage->setObject(object.get());
        // Set after otherId is written and the object stored, so the main thread may use both once
        // it sees the flag.
        stored = true;
        while (!removed)
            std::this_thread::yield();
        // Results are kept in plain variables and checked by the main thread after the join.
        readAfterRemoval = storage->getObject() == nullptr;
        storage->setObject(object.get());
        storedAgain = storage->getObject() == object.get();
        storage->setObject(nullptr);
        getThreadLocalStorageManager()->removeThread(CThreadLocalStorageManager::callingThread);
    });
    while (!stored)
        std::this_thread::yield();
    getThreadLocalStorageManager()->removeThread(otherId);
    // The object is released by the removal itself, while the other thread is still running.
    EXPECT_EQ(object->referenceCount(), 1);
    removed = true;
    other.join();
    EXPECT_TRUE(readAfterRemoval);
    EXPECT_TRUE(storedAgain);
    // The object stored again was released by the other thread's own setObject(nullptr).
    EXPECT_EQ(object->referenceCount(), 1);
}

} // namespace
} // namespace tavo
