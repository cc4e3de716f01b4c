#include "core/errors/CException.h"
#include "core/errors/CObjectError.h"
#include "core/text/String.h"
#include "tests/win32/WorkLoopFixtures.h"
#include "win32/system/CSystem.h"
#include "win32/system/MessagePump.h"
#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tavo::win32 {
namespace {

using namespace std::chrono_literals;
using tavo::testing::onOwnThread;
using tavo::testing::runHostLoop;
using tavo::testing::TestAction;
using tavo::testing::TestIdleListener;
using tavo::testing::TestWorker;

/// A facade whose work loop is off, so that the thread's queue holds only what a test puts there.
P<CSystem> makeQuietSystem() {
    auto system = makeP<CSystem>();
    system->setWorkLoopEnabled(false);
    return system;
}

void countCall(void* counter) {
    ++*static_cast<int*>(counter);
}

class ConsumingHandler : public CObject, public virtual IWin32SystemMessageHandler {
public:
    explicit ConsumingHandler(UINT consumed) : consumed_(consumed) {}
    bool handleMessage(const MSG& message) override {
        seen.push_back(message.message);
        return message.message == consumed_;
    }
    std::vector<UINT> seen;

private:
    UINT consumed_;
};

TEST(WorkLoopTick, QueuedActionsRunOnceInOrderAndAnActionQueuedMeanwhileRunsInTheSameTick) {
    onOwnThread([] {
        auto system = makeQuietSystem();
        std::string order;
        system->postAction(makeP<TestAction>([&] { order += "a"; }).get());
        system->postAction(makeP<TestAction>([&] {
                               order += "b";
                               system->postAction(makeP<TestAction>([&] { order += "c"; }).get());
                           }).get());
        system->run();
        EXPECT_EQ(order, "abc");
        system->run();
        EXPECT_EQ(order, "abc");
    });
}

TEST(WorkLoopTick, ANullActionIsRefused) {
    onOwnThread([] { EXPECT_THROW(makeQuietSystem()->postAction(nullptr), CInvalidArgError); });
}

TEST(WorkLoopTick, PendingCallbacksRunOnlyAfterSomethingWasHandled) {
    onOwnThread([] {
        auto system = makeQuietSystem();
        int calls = 0;
        PendingCallback node{nullptr, false, countCall, &calls, nullptr};
        *system->getPendingCallbackList() = &node;
        system->run();
        EXPECT_EQ(calls, 0);
        system->postAction(makeP<TestAction>([] {}).get());
        system->run();
        EXPECT_EQ(calls, 1);
        ::PostThreadMessageW(::GetCurrentThreadId(), WM_APP, 0, 0);
        system->run();
        EXPECT_EQ(calls, 2);
        *system->getPendingCallbackList() = nullptr;
    });
}

TEST(WorkLoopTick, AHostsQuitMessageSetsTheQuitFlagAndStaysForTheHost) {
    onOwnThread([] {
        auto system = makeQuietSystem();
        EXPECT_FALSE(system->isQuitRequested());
        ::PostQuitMessage(5);
        system->run();
        EXPECT_TRUE(system->isQuitRequested());
        // Without windows the quit request also woke the thread with a message of its own.
        MSG message;
        ASSERT_TRUE(::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(message.message, CSystem::quitMessage);
        ASSERT_TRUE(::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
        EXPECT_EQ(message.wParam, 5u);
        system->run();
        EXPECT_TRUE(system->isQuitRequested());
    });
}

TEST(WorkLoopTick, AQuitMessageTakenByTheDispatcherSetsTheQuitFlag) {
    onOwnThread([] {
        auto system = makeQuietSystem();
        ::PostQuitMessage(0);
        EXPECT_TRUE(dispatchPendingMessage(system.get()));
        EXPECT_TRUE(system->isQuitRequested());
        MSG message;
        EXPECT_TRUE(::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(message.message, CSystem::quitMessage);
        EXPECT_FALSE(dispatchPendingMessage(system.get()));
    });
}

TEST(WorkLoopTick, TheExitCodeIsOnlyStored) {
    onOwnThread([] {
        auto system = makeQuietSystem();
        EXPECT_EQ(system->getExitCode(), 0);
        system->setExitCode(3);
        EXPECT_EQ(system->getExitCode(), 3);
        EXPECT_FALSE(system->isQuitRequested());
    });
}

TEST(WorkLoopTick, MessageHandlersSeeDispatchedMessagesAndMayConsumeThem) {
    onOwnThread([] {
        auto system = makeQuietSystem();
        auto handler = makeP<ConsumingHandler>(WM_APP + 1);
        system->addMessageHandler(handler.get());
        ::PostThreadMessageW(::GetCurrentThreadId(), WM_APP + 1, 0, 0);
        ::PostThreadMessageW(::GetCurrentThreadId(), WM_APP + 2, 0, 0);
        system->run();
        EXPECT_EQ(handler->seen, (std::vector<UINT>{WM_APP + 1, WM_APP + 2}));
        EXPECT_TRUE(system->removeMessageHandler(handler.get()));
    });
}

TEST(WorkLoopTick, ADirectRunPassesAWorkersErrorOnAndGivesTheLockBack) {
    onOwnThread([] {
        auto system = makeQuietSystem();
        auto failing = makeP<TestWorker>(0, [] { throw CError("worker failed"); });
        system->addWorker(failing.get());
        EXPECT_THROW(system->run(), CError);
        std::thread other([&] { system->postAction(makeP<TestAction>([] {}).get()); });
        other.join();
        system->removeWorker(failing.get());
    });
}

TEST(WorkLoopTimer, AnErrorInATimerTickIsKeptFromWindowsAndTheLoopGoesOn) {
    onOwnThread([] {
        auto system = makeP<CSystem>();
        auto failing = makeP<TestWorker>(20, [] { throw CError("worker failed"); });
        system->addWorker(failing.get());
        system->recomputePeriod(failing.get());
        runHostLoop(300ms);
        EXPECT_GE(failing->runs, 3);
        system->removeWorker(failing.get());
    });
}

TEST(WorkLoopTimer, AWorkerSlowerThanTheIntervalDoesNotNestTicksWithoutEnd) {
    onOwnThread([] {
        auto system = makeP<CSystem>();
        int depth = 0;
        int deepest = 0;
        auto slow = makeP<TestWorker>(20, [&] {
            deepest = std::max(deepest, ++depth);
            std::this_thread::sleep_for(40ms);
            --depth;
        });
        system->addWorker(slow.get());
        system->recomputePeriod(slow.get());
        runHostLoop(800ms);
        EXPECT_GE(slow->runs, 5);
        EXPECT_LE(deepest, 2);
        system->removeWorker(slow.get());
    });
}

TEST(WorkLoopTimer, ATickMayReplaceOrRemoveTheWindowsThatCarryIt) {
    onOwnThread([] {
        auto system = makeP<CSystem>();
        HWND oldTimer = system->getWindowTimer()->getHandle();
        int replaced = 0;
        auto replacing = makeP<TestWorker>(20, [&] {
            if (replaced++ == 0)
                system->setWorkLoopEnabled(true);
        });
        system->addWorker(replacing.get());
        system->recomputePeriod(replacing.get());
        runHostLoop(300ms);
        EXPECT_FALSE(::IsWindow(oldTimer));
        EXPECT_GE(replacing->runs, 3);

        auto stopping = makeP<TestWorker>(0, [&] { system->setWorkLoopEnabled(false); });
        system->addWorker(stopping.get());
        runHostLoop(300ms);
        int runs = stopping->runs;
        EXPECT_GE(runs, 1);
        EXPECT_FALSE(system->getWindowTimer());
        runHostLoop(200ms);
        EXPECT_EQ(stopping->runs, runs);
        system->removeWorker(stopping.get());
        system->removeWorker(replacing.get());
    });
}

TEST(MessageLoop, AQuitRequestedFromAnotherThreadEndsTheWaitingLoop) {
    for (bool workLoop : {true, false}) {
        onOwnThread([&] {
            auto system = makeP<CSystem>();
            system->setWorkLoopEnabled(workLoop);
            std::thread other([&] {
                std::this_thread::sleep_for(150ms);
                system->requestQuit();
            });
            system->runMessageLoop();
            other.join();
            EXPECT_TRUE(system->isQuitRequested());
        });
    }
}

TEST(MessageLoop, IdleListenersRunOnceTheQueueIsEmptyAndThenTheLoopWaits) {
    onOwnThread([] {
        auto system = makeQuietSystem();
        auto listener = makeP<TestIdleListener>();
        system->addWorkLoopListener(listener.get());
        ::PostThreadMessageW(::GetCurrentThreadId(), WM_APP, 0, 0);
        std::thread other([&] {
            std::this_thread::sleep_for(200ms);
            system->requestQuit();
        });
        system->runMessageLoop();
        other.join();
        EXPECT_EQ(listener->calls, 1);
        EXPECT_TRUE(system->removeWorkLoopListener(listener.get()));
        EXPECT_FALSE(system->removeWorkLoopListener(listener.get()));
    });
}

TEST(MessageLoop, AQuitMessageEndsTheLoopAndIsNotPostedAgain) {
    onOwnThread([] {
        auto system = makeQuietSystem();
        ::PostQuitMessage(0);
        system->runMessageLoop();
        EXPECT_TRUE(system->isQuitRequested());
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            EXPECT_NE(message.message, static_cast<UINT>(WM_QUIT));
    });
}

TEST(MessageLoop, AfterAQuitTheLoopReturnsAtOnce) {
    onOwnThread([] {
        auto system = makeQuietSystem();
        system->requestQuit();
        system->runMessageLoop();
        EXPECT_TRUE(system->isQuitRequested());
    });
}

TEST(MessageLoop, ProcessNextMessageDispatchesOneMessage) {
    onOwnThread([] {
        auto system = makeQuietSystem();
        auto handler = makeP<ConsumingHandler>(WM_APP + 3);
        system->addMessageHandler(handler.get());
        ::PostThreadMessageW(::GetCurrentThreadId(), WM_APP + 3, 0, 0);
        ::PostThreadMessageW(::GetCurrentThreadId(), WM_APP + 4, 0, 0);
        system->processNextMessage();
        EXPECT_EQ(handler->seen, (std::vector<UINT>{WM_APP + 3}));
        system->removeMessageHandler(handler.get());
    });
}

TEST(System, SetExecutionStateAsksWindows) {
    onOwnThread([] { EXPECT_TRUE(makeQuietSystem()->setExecutionState(ExecutionState::KeepUntilChanged)); });
}

} // namespace
} // namespace tavo::win32
