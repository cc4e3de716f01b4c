#include "tests/win32/WorkLoopFixtures.h"
#include "win32/system/CWorkerManager.h"
#include <gtest/gtest.h>
#include <vector>

namespace tavo {
namespace {

using testing::TestWorker;

TEST(WorkerManager, PeriodIsTheDivisorCommonToTheWorkersPeriods) {
    struct Case {
        std::vector<std::int32_t> periods;
        std::int32_t period;
    };
    for (const Case& c : {Case{{300, 200}, 100}, Case{{300, 0}, 300}, Case{{7, 5}, 1}, Case{{}, 0}, Case{{0, 0}, 0},
                          Case{{1, 400}, 1}, Case{{40, 100, 30}, 10}})
        EXPECT_EQ(combineWorkerPeriods(c.periods), c.period) << ::testing::PrintToString(c.periods);
}

TEST(WorkerManager, AddingAndRemovingWorkersRecomputesThePeriodAndAttachesTheManager) {
    auto manager = makeP<CWorkerManager>();
    auto slow = makeP<TestWorker>(300);
    auto fast = makeP<TestWorker>(200);
    manager->addWorker(slow.get());
    manager->addWorkerReferenced(fast.get());
    EXPECT_EQ(manager->getPeriod(), 100);
    EXPECT_EQ(slow->attached, manager.get());
    manager->removeWorker(fast.get());
    EXPECT_EQ(manager->getPeriod(), 300);
    EXPECT_EQ(fast->attached, nullptr);
    EXPECT_EQ(fast->referenceCount(), 1);
    manager->removeWorker(slow.get());
}

TEST(WorkerManager, APassRunsEachEntryOnceSkipsRemovedWorkersAndLeavesNewOnesForTheNextPass) {
    auto manager = makeP<CWorkerManager>();
    auto twice = makeP<TestWorker>();
    auto late = makeP<TestWorker>();
    auto removed = makeP<TestWorker>();
    // Workers run last first: the remover runs before the worker it removes, and adds another.
    manager->addWorker(removed.get());
    manager->addWorker(twice.get());
    manager->addWorker(twice.get());
    auto remover = makeP<TestWorker>(0, [&] {
        manager->removeWorker(removed.get());
        manager->addWorker(late.get());
    });
    manager->addWorker(remover.get());

    manager->run();
    EXPECT_EQ(twice->runs, 2);
    EXPECT_EQ(removed->runs, 0);
    EXPECT_EQ(late->runs, 0);
    EXPECT_GT(manager->getLastRunTime(), 0);

    manager->removeWorker(remover.get());
    manager->run();
    EXPECT_EQ(late->runs, 1);
    manager->removeWorker(late.get());
    manager->removeWorker(twice.get());
    manager->removeWorker(twice.get());
}

TEST(WorkerManager, AManagerThatWorksForAnotherTellsItWhenItsPeriodChanges) {
    auto outer = makeP<CWorkerManager>();
    auto inner = makeP<CWorkerManager>();
    outer->addWorker(inner.get());
    EXPECT_EQ(outer->getPeriod(), 0);
    auto worker = makeP<TestWorker>(250);
    inner->addWorker(worker.get());
    EXPECT_EQ(outer->getPeriod(), 250);
    outer->removeWorker(inner.get());
    inner->removeWorker(worker.get());
}

TEST(WorkerManager, DestructionDetachesTheWorkersAndReleasesTheReferencedOnes) {
    auto worker = makeP<TestWorker>(50);
    auto held = makeP<TestWorker>(50);
    {
        auto manager = makeP<CWorkerManager>();
        manager->addWorker(worker.get());
        manager->addWorkerReferenced(held.get());
        EXPECT_EQ(held->referenceCount(), 2);
    }
    EXPECT_EQ(worker->attached, nullptr);
    EXPECT_EQ(held->attached, nullptr);
    EXPECT_EQ(held->referenceCount(), 1);
}

} // namespace
} // namespace tavo
