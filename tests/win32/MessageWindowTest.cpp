#include "core/errors/CObjectError.h"
#include "core/text/String.h"
#include "tests/win32/WorkLoopFixtures.h"
#include "win32/system/CMessageWindow.h"
#include "win32/system/CWindowTimer.h"
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <vector>

namespace tavo::win32 {
namespace {

using namespace std::chrono_literals;
using tavo::testing::onOwnThread;
using tavo::testing::runHostLoop;

constexpr UINT testMessage = WM_APP + 7;

class RecordingListener : public CObject, public virtual CMessageWindow::IMessageListener {
public:
    RecordingListener(std::vector<int>& calls, int name) : calls_(calls), name_(name) {}
    void onMessage(UINT message, WPARAM, LPARAM) override {
        if (message != testMessage)
            return;
        calls_.push_back(name_);
        if (onCall)
            onCall();
    }
    std::function<void()> onCall;

private:
    std::vector<int>& calls_;
    int name_;
};

class CountingTimerListener : public CObject, public virtual CWindowTimer::ITimerListener {
public:
    explicit CountingTimerListener(std::function<void()> onTick = {}) : onTick_(std::move(onTick)) {}
    void onTimer(CWindowTimer*) override {
        ++ticks;
        if (onTick_)
            onTick_();
    }
    int ticks = 0;

private:
    std::function<void()> onTick_;
};

/// Dispatches what is queued for the thread now.
void dispatchQueued() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageW(&message);
}

TEST(MessageWindow, PostedMessagesReachTheListenersLastFirst) {
    onOwnThread([] {
        std::vector<int> calls;
        auto window = makeP<CMessageWindow>(nullptr);
        auto first = makeP<RecordingListener>(calls, 1);
        auto second = makeP<RecordingListener>(calls, 2);
        window->addListener(first.get());
        window->addListener(second.get());
        EXPECT_TRUE(window->postMessage(testMessage, 0, 0));
        dispatchQueued();
        EXPECT_EQ(calls, (std::vector<int>{2, 1}));
        EXPECT_TRUE(window->removeListener(first.get()));
        EXPECT_FALSE(window->removeListener(first.get()));
        window->removeListener(second.get());
    });
}

TEST(MessageWindow, AListenerRemovedByAnEarlierOneIsNotCalled) {
    onOwnThread([] {
        std::vector<int> calls;
        auto window = makeP<CMessageWindow>(nullptr);
        auto removed = makeP<RecordingListener>(calls, 1);
        auto remover = makeP<RecordingListener>(calls, 2);
        remover->onCall = [&] { window->removeListener(removed.get()); };
        window->addListener(removed.get());
        window->addListener(remover.get());
        window->postMessage(testMessage, 0, 0);
        dispatchQueued();
        EXPECT_EQ(calls, (std::vector<int>{2}));
        window->removeListener(remover.get());
    });
}

TEST(MessageWindow, TheWindowIsGoneWithItsObject) {
    onOwnThread([] {
        std::int32_t before = CMessageWindow::getLiveWindowCount();
        HWND handle = nullptr;
        {
            auto window = makeP<CMessageWindow>(nullptr);
            handle = window->getHandle();
            ASSERT_TRUE(::IsWindow(handle));
            EXPECT_EQ(CMessageWindow::getLiveWindowCount(), before + 1);
            EXPECT_TRUE(CMessageWindow::isWindowClassRegistered());
        }
        EXPECT_FALSE(::IsWindow(handle));
        EXPECT_EQ(CMessageWindow::getLiveWindowCount(), before);
    });
}

TEST(MessageWindow, AWindowDestroyedFromOutsidePostsNothingToTheCallingThread) {
    onOwnThread([] {
        auto window = makeP<CMessageWindow>(nullptr);
        ASSERT_TRUE(::DestroyWindow(window->getHandle()));
        EXPECT_FALSE(window->postMessage(testMessage, 0, 0));
        // A null window would have put the message into this thread's own queue.
        MSG message;
        EXPECT_FALSE(::PeekMessageW(&message, reinterpret_cast<HWND>(-1), testMessage, testMessage, PM_REMOVE));
    });
}

TEST(MessageWindow, AWindowReleasedOnAnotherThreadClosesOnItsOwnThread) {
    std::promise<P<CMessageWindow>> made;
    std::promise<void> released;
    std::atomic<bool> gone{false};
    std::thread owner([&] {
        auto window = makeP<CMessageWindow>(nullptr);
        HWND handle = window->getHandle();
        made.set_value(window);
        window = nullptr;
        released.get_future().wait();
        auto deadline = std::chrono::steady_clock::now() + 2s;
        while (::IsWindow(handle) && std::chrono::steady_clock::now() < deadline)
            runHostLoop(20ms);
        gone = !::IsWindow(handle);
    });
    {
        P<CMessageWindow> window = made.get_future().get();
        window = nullptr;
    }
    released.set_value();
    owner.join();
    EXPECT_TRUE(gone);
}

TEST(WindowTimer, IntervalsAreStoredAndOnlyARunningTimerIsRearmed) {
    onOwnThread([] {
        auto timer = makeP<CWindowTimer>(nullptr);
        EXPECT_EQ(timer->getInterval(), 0);
        timer->setInterval(50);
        EXPECT_EQ(timer->getInterval(), 50);
        EXPECT_FALSE(timer->isRunning());
        timer->restart();
        EXPECT_TRUE(timer->isRunning());
        timer->setInterval(0);
        EXPECT_TRUE(timer->isRunning());
        EXPECT_THROW(timer->setInterval(-1), CInvalidArgError);
        EXPECT_EQ(timer->getInterval(), 0);
        timer->stop();
        EXPECT_FALSE(timer->isRunning());
    });
}

TEST(WindowTimer, ANegativeIntervalIsRefusedWithItsOwnText) {
    onOwnThread([] {
        auto timer = makeP<CWindowTimer>(nullptr, 30);
        try {
            timer->setInterval(-5);
            FAIL() << "no error";
        } catch (const CInvalidArgError& error) {
            String message = error.getMessage();
            EXPECT_FALSE(message->find("window timer intervals have to be >=0").isNpos()) << error.what();
        }
        EXPECT_EQ(timer->getInterval(), 30);
    });
}

TEST(WindowTimer, TicksThatPiledUpFireOnceAndOtherTimerIdsReachNoListener) {
    onOwnThread([] {
        auto timer = makeP<CWindowTimer>(nullptr, 10000);
        auto listener = makeP<CountingTimerListener>();
        timer->addTimerListener(listener.get());
        timer->restart();
        ::PostMessageW(timer->getHandle(), WM_TIMER, CWindowTimer::timerIdentifier, 0);
        ::PostMessageW(timer->getHandle(), WM_TIMER, CWindowTimer::timerIdentifier, 0);
        dispatchQueued();
        EXPECT_EQ(listener->ticks, 1);

        std::vector<int> calls;
        auto messages = makeP<RecordingListener>(calls, 1);
        timer->addListener(messages.get());
        EXPECT_EQ(::SendMessageW(timer->getHandle(), WM_TIMER, 99, 0), 0);
        EXPECT_EQ(listener->ticks, 1);
        timer->removeListener(messages.get());
        timer->removeTimerListener(listener.get());
    });
}

TEST(WindowTimer, ARunningTimerTicksAndAStoppedOneDoesNot) {
    onOwnThread([] {
        auto timer = makeP<CWindowTimer>(nullptr, 20);
        auto listener = makeP<CountingTimerListener>();
        timer->addTimerListener(listener.get());
        runHostLoop(100ms);
        EXPECT_EQ(listener->ticks, 0);
        timer->restart();
        runHostLoop(300ms);
        EXPECT_GE(listener->ticks, 3);
        timer->stop();
        int ticks = listener->ticks;
        runHostLoop(100ms);
        EXPECT_EQ(listener->ticks, ticks);
        timer->removeTimerListener(listener.get());
    });
}

TEST(WindowTimer, AListenerMayReleaseTheTimerThatCallsIt) {
    onOwnThread([] {
        auto timer = makeP<CWindowTimer>(nullptr, 20);
        HWND handle = timer->getHandle();
        P<CountingTimerListener> listener;
        listener = makeP<CountingTimerListener>([&] { timer = nullptr; });
        timer->addTimerListener(listener.get());
        timer->restart();
        runHostLoop(200ms);
        EXPECT_EQ(listener->ticks, 1);
        EXPECT_FALSE(::IsWindow(handle));
    });
}

} // namespace
} // namespace tavo::win32
