/*
 * Exercises the CSystem facade on Windows: its work loop timer, its register of sub systems, its
 * path conversions, and what its destruction cleans up. Tests that build their own CSystem do so
 * inside onOwnThread and let the smart pointer destroy it there, since Windows lets only the
 * creating thread destroy a window. The free path functions are tested against the process-wide
 * facade from getSystem() instead. The check on the window class needs a process without other
 * windows of that class, so one test starts a child process that runs a second test.
 */
#include "core/errors/CException.h"
#include "core/object/InterfaceCast.h"
#include "core/services/Services.h"
#include "core/text/String.h"
#include "core/uri/CURI.h"
#include "data/collections/IEnum.h"
#include "tests/support/Isolation.h"
#include "tests/win32/WorkLoopFixtures.h"
#include "win32/system/CSystem.h"
#include <gtest/gtest.h>

namespace tavo::win32 {
namespace {

using namespace std::chrono_literals;
using tavo::testing::onOwnThread;
using tavo::testing::runHostLoop;
using tavo::testing::TestWorker;

TEST(SystemWorkLoop, TheIntervalFollowsThePeriodWithinItsBounds) {
    // A period of 0 gives the default of 100 ms, while 1 and 19 are raised to the lower bound of
    // 20. From 20 on the period is used as it stands, as 300 shows.
    for (auto [period, interval] : {std::pair{0, 100}, {1, 20}, {19, 20}, {20, 20}, {300, 300}})
        EXPECT_EQ(workLoopInterval(period), interval) << "period=" << period;
}

TEST(SystemWorkLoop, ExecutionStateBitsTranslateToWindowsFlags) {
    // Bit 4 alone asks for the display, and 2 + 8 together give the continuous and system flags.
    // Bit 1 has no Windows counterpart, so it yields 0 just as no bits do.
    for (auto [flags, state] : {std::pair<std::int32_t, EXECUTION_STATE>{2 + 8, ES_CONTINUOUS | ES_SYSTEM_REQUIRED},
                                {4, ES_DISPLAY_REQUIRED},
                                {2 + 4 + 8, ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED},
                                {1, 0},
                                {0, 0}})
        EXPECT_EQ(executionStateFlags(flags), state) << "flags=" << flags;
}

TEST(SystemSubSystems, TypesCompareWithoutCaseAndTheFirstAddedIsFound) {
    onOwnThread([] {
        auto system = makeP<CSystem>();
        auto first = makeP<TestWorker>();
        auto second = makeP<TestWorker>();
        auto stranger = makeP<TestWorker>();
        system->addSubSystem("Printer", first.get());
        system->addSubSystem("PRINTER", second.get());
        EXPECT_EQ(system->getSubSystem("printer").get(), static_cast<IBase*>(first.get()));
        EXPECT_EQ(system->findSubSystem("printer").get(), static_cast<IBase*>(first.get()));
        EXPECT_EQ(system->getSubSystems("Printer")->getCount(), 2);
        // Removal needs the object to match as well as the type: stranger is not registered under
        // this type, so nothing is removed and the result is false.
        EXPECT_FALSE(system->removeSubSystem("printer", stranger.get()));
        EXPECT_TRUE(system->removeSubSystem("printer", first.get()));
        EXPECT_EQ(system->getSubSystem("Printer").get(), static_cast<IBase*>(second.get()));
        system->addSubSystem("Scanner", stranger.get());
        // A null type selects across types: second under "PRINTER" and stranger under "Scanner"
        // make 2, because first was removed above.
        EXPECT_EQ(system->getSubSystems(String(String::null))->getCount(), 2);
        // findSubSystem answers null for an unknown type, where getSubSystem throws.
        EXPECT_EQ(system->findSubSystem("Nothing").get(), nullptr);
    });
}

TEST(SystemSubSystems, AMissingTypeRaisesNoSuchObjectWithTheTypeInItsText) {
    onOwnThread([] {
        auto system = makeP<CSystem>();
        try {
            system->getSubSystem("Nothing");
            FAIL() << "no error";
        } catch (const CNoSuchObjectError& error) {
            EXPECT_EQ(error.getMessage(), String("No sub system of type Nothing was found."));
        }
    });
}

TEST(System, TheLineEndIsCarriageReturnAndLineFeed) {
    onOwnThread([] { EXPECT_EQ(makeP<CSystem>()->getLineEnd(), String("\r\n")); });
}

TEST(System, AfterConstructionTheWorkLoopRunsEveryHundredMilliseconds) {
    onOwnThread([] {
        auto system = makeP<CSystem>();
        P<CWindowTimer> timer = system->getWindowTimer();
        ASSERT_TRUE(timer);
        EXPECT_TRUE(timer->isRunning());
        EXPECT_EQ(timer->getInterval(), 100);
        auto worker = makeP<TestWorker>();
        system->addWorker(worker.get());
        // At 100 ms an undisturbed loop would run the worker about four times in 450 ms. The
        // bounds 2 and 6 leave room for late or bunched timer messages. The loop has to run on the
        // thread that made the system, as a window's messages go to its own thread.
        runHostLoop(450ms);
        EXPECT_GE(worker->runs, 2);
        EXPECT_LE(worker->runs, 6);
        system->removeWorker(worker.get());
    });
}

TEST(System, OnlyRecomputingAWorkersPeriodChangesTheTimerInterval) {
    onOwnThread([] {
        auto system = makeP<CSystem>();
        auto worker = makeP<TestWorker>(40);
        system->addWorker(worker.get());
        EXPECT_EQ(system->getPeriod(), 40);
        // Adding the worker already makes the period 40, yet the timer keeps its initial 100 until
        // recomputePeriod is called.
        EXPECT_EQ(system->getWindowTimer()->getInterval(), 100);
        worker->setPeriod(250);
        system->recomputePeriod(worker.get());
        EXPECT_EQ(system->getPeriod(), 250);
        EXPECT_EQ(system->getWindowTimer()->getInterval(), 250);
        system->removeWorker(worker.get());
    });
}

constexpr char classChildVariable[] = "ROLLCAST_FACADE_CLASS_CHILD";

// Run in a child process, where no other window of the class exists.
TEST(SystemClassChild, DestructionTakesTheWindowsAndTheirClassAway) {
    // In a normal run of the whole suite this test skips itself, because windows of other tests
    // would disturb the count and the class check.
    if (!tavo::testing::isChild(classChildVariable))
        GTEST_SKIP() << "runs only as the child of System.DestructionTakesTheWindowsAndTheirClassAway";
    onOwnThread([] {
        HWND window = nullptr;
        HWND timerWindow = nullptr;
        {
            // The system lives only in this inner scope. The raw handles are kept outside it so
            // that they can be tested after the destructor has run.
            auto system = makeP<CSystem>();
            window = system->getMessageWindow()->getHandle();
            timerWindow = system->getWindowTimer()->getHandle();
            // The timer window is owned by the message window, and Windows destroys owned windows
            // along with their owner.
            EXPECT_EQ(::GetWindow(timerWindow, GW_OWNER), window);
            EXPECT_EQ(CMessageWindow::getLiveWindowCount(), 2);
            EXPECT_TRUE(CMessageWindow::isWindowClassRegistered());
        }
        EXPECT_FALSE(::IsWindow(window));
        EXPECT_FALSE(::IsWindow(timerWindow));
        EXPECT_EQ(CMessageWindow::getLiveWindowCount(), 0);
        // Windows refuses to unregister a class while a window of it exists, so both windows have
        // to be gone first.
        EXPECT_FALSE(CMessageWindow::isWindowClassRegistered());
    });
}

TEST(System, DestructionTakesTheWindowsAndTheirClassAway) {
    // The filter picks the test above, and 0 is the exit code of a passing run. A skipped test
    // also exits with 0, so parent and child must use the same variable name or the checks would
    // silently not run.
    EXPECT_EQ(tavo::testing::runInChild(L"SystemClassChild.*", classChildVariable), 0u);
}

TEST(SystemPaths, PlatformPathsGoThroughTheFacadeToThePathService) {
    onOwnThread([] {
        auto system = makeP<CSystem>();
        auto uri = makeP<CURI>(String("file:///C:/a/b%20c.txt"));
        // The escape %20 becomes a blank and the slashes become backslashes; the next check goes
        // the opposite way and restores the escape.
        EXPECT_EQ(system->toPlatformPath(uri.get(), false), String("C:\\a\\b c.txt"));
        EXPECT_EQ(system->fromPlatformPath("C:\\a\\b c.txt")->toString(), uri->toString());
        auto other = makeP<CURI>(String("http://host/x"));
        // A URI that is not a file has no platform path. The flag chooses between an empty string
        // (false) and the URI's own text (true).
        EXPECT_EQ(system->toPlatformPath(other.get(), false), String(""));
        EXPECT_EQ(system->toPlatformPath(other.get(), true), String("http://host/x"));
    });
}

TEST(SystemPaths, TheFreeConversionsUseTheProcessFacade) {
    auto uri = makeP<CURI>(String("file:///C:/a/"));
    EXPECT_EQ(toPlatformPath(*uri, false), String("C:\\a\\"));
    EXPECT_NE(interfaceCast<CSystem>(getSystem().get()), nullptr);
    EXPECT_EQ(fromPlatformPath("C:\\a\\")->toString(), uri->toString());
    EXPECT_EQ(fromNativePath("C:\\a\\")->toString(), uri->toString());
}

TEST(System, PendingCallbacksStillLinkedAreFreedWithTheFacade) {
    onOwnThread([] {
        auto object = makeP<TestWorker>();
        {
            auto system = makeP<CSystem>();
            // This reference belongs to the list entry: the count goes from 1 to 2 here. The entry
            // is still linked when the scope ends, so the destructor has to free it and drop the
            // reference, which brings the count back to 1.
            object->addRef();
            *system->getPendingCallbackList() = new PendingCallback{object.get(), true, [](void*) {}, nullptr, nullptr};
        }
        EXPECT_EQ(object->referenceCount(), 1);
    });
}

} // namespace
} // namespace tavo::win32
