#pragma once
#include "core/object/CObject.h"
#include "core/object/P.h"
#include "core/services/IAction.h"
#include "core/services/IWorkLoopListener.h"
#include "core/services/IWorkerManager.h"
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <thread>
#include <utility>
#include <windows.h>

namespace tavo::testing {

/// A worker that counts its runs and may do something while it runs.
class TestWorker : public CObject, public virtual IWorker {
public:
    explicit TestWorker(std::int32_t period = 0, std::function<void()> work = {})
        : period_(period), work_(std::move(work)) {}
    void run() override {
        ++runs;
        if (work_)
            work_();
    }
    std::int64_t getLastRunTime() override { return 0; }
    std::int32_t getPeriod() override { return period_; }
    void setPeriod(std::int32_t period) { period_ = period; }
    void attachManager(IWorkerManager* manager) override { attached = manager; }
    bool detachManager(IWorkerManager* manager) override {
        bool was = attached == manager;
        attached = nullptr;
        return was;
    }

    int runs = 0;
    IWorkerManager* attached = nullptr;

private:
    std::int32_t period_;
    std::function<void()> work_;
};

class TestAction : public CObject, public virtual IAction {
public:
    explicit TestAction(std::function<void()> work) : work_(std::move(work)) {}
    void execute() override { work_(); }

private:
    std::function<void()> work_;
};

class TestIdleListener : public CObject, public virtual IWorkLoopListener {
public:
    void onIdle() override { ++calls; }
    int calls = 0;
};

/// Runs the body on a thread of its own, so that windows, timers and queued messages of one test
/// meet none of another's; an exception of the body is raised again here.
inline void onOwnThread(const std::function<void()>& body) {
    std::exception_ptr failure;
    std::thread thread([&] {
        try {
            body();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    thread.join();
    if (failure)
        std::rethrow_exception(failure);
}

/// A host's message loop on the calling thread for a while; the number of WM_QUIT messages it saw.
inline int runHostLoop(std::chrono::milliseconds duration) {
    int quits = 0;
    auto deadline = std::chrono::steady_clock::now() + duration;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return quits;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()), QS_ALLINPUT);
        MSG message;
        while (std::chrono::steady_clock::now() < deadline && ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                ++quits;
                continue;
            }
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

} // namespace tavo::testing
