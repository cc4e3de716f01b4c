/*
 * Runs the platform facade's work loop. The window timer calls onTimer, which enters run for one
 * tick: workers, waiting messages, queued actions, then pending callbacks. runMessageLoop is the
 * facade's own loop; it dispatches messages until quit is requested and gives idle time to
 * callbacks and listeners. Both share the mutex, the callback list and the loop depth, while
 * thread-local state keeps nested ticks from dispatching again. The remaining methods mostly take
 * the lock around a field, a container or the base class.
 */
#include "win32/system/CSystem.h"
#include "core/errors/CException.h"
#include "core/errors/CObjectError.h"
#include "core/localizer/Localized.h"
#include "core/object/InterfaceCast.h"
#include "core/services/CMutexLocker.h"
#include "core/services/IAction.h"
#include "core/services/IPathes.h"
#include "core/services/IWorkLoopListener.h"
#include "core/services/Mutexes.h"
#include "core/services/Services.h"
#include "core/text/StringConversions.h"
#include "core/uri/IURI.h"
#include "data/collections/CArray.h"
#include "data/collections/IArray.h"
#include "data/collections/IEnum.h"
#include "data/filesystem/IFileSystem.h"
#include "win32/system/FrailDispatch.h"
#include "win32/system/FunctionLookup.h"
#include "win32/system/MessagePump.h"
#include "win32/system/WindowsVersion.h"
#include <cstdlib>
#include <mmsystem.h>
#include <vector>

namespace tavo::win32 {

namespace {

constexpr std::int32_t defaultWorkLoopInterval = 100;
constexpr std::int32_t shortestWorkLoopInterval = 20;
constexpr DWORD firstModuleNameCapacity = 1000;

/// Gives a held lock back for a scope and takes it again on the way out, also while unwinding.
class CMutexUnlocker {
public:
    // The caller must hold the lock when the scope begins. The mutex is borrowed by plain pointer
    // and has to outlive the scope.
    explicit CMutexUnlocker(IMutex* mutex) : mutex_(mutex) { mutex_->unlock(); }
    ~CMutexUnlocker() { mutex_->lock(); }
    CMutexUnlocker(const CMutexUnlocker&) = delete;
    CMutexUnlocker& operator=(const CMutexUnlocker&) = delete;

private:
    IMutex* mutex_;
};

/// Keeps the module that holds this code loaded while the tick dispatches the thread's messages. Those are the
/// messages of whoever owns the thread (a host's windows, when the code lives in a plug-in), and their handlers may
/// free the module: it must not go from under the tick's frames. The hold is given back on a pool thread,
/// outside this code: when it is the last, the module ends there, and its end first waits for the facade's lock,
/// which the tick holds until it is done.
class CModuleHold {
public:
    CModuleHold() {
        // The address of anchor lies in this module, which lets Windows find the right one even
        // inside a plug-in. The call also counts a reference, which FreeLibrary later gives back.
        if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&anchor), &module_))
            module_ = nullptr;
    }
    /// FreeLibrary has the shape of a work item: one pointer in, a result the pool ignores. Should the pool refuse
    /// it, the module rather stays loaded than ends under this frame.
    ~CModuleHold() {
        if (module_)
            ::QueueUserWorkItem(reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void*>(&::FreeLibrary)),
                                module_, WT_EXECUTEDEFAULT);
    }
    CModuleHold(const CModuleHold&) = delete;
    CModuleHold& operator=(const CModuleHold&) = delete;

private:
    static void anchor() {}
    HMODULE module_ = nullptr;
};

/// The ticks of this thread that are dispatching messages, and whether a tick nested in one of them
/// asked it to stop.
thread_local std::int32_t dispatchingTicks = 0;
thread_local bool dispatchingInterrupted = false;

// Marks the thread as dispatching while pumpMessages runs. The flag is cleared on entry, so that
// an old stop request cannot end a new pump at once, and on exit, so that none is left over. Both
// variables belong to the thread, so ticks on other threads do not count.
class DispatchingTick {
public:
    DispatchingTick() {
        ++dispatchingTicks;
        dispatchingInterrupted = false;
    }
    ~DispatchingTick() {
        --dispatchingTicks;
        dispatchingInterrupted = false;
    }
    DispatchingTick(const DispatchingTick&) = delete;
    DispatchingTick& operator=(const DispatchingTick&) = delete;
};

} // namespace

std::int32_t workLoopInterval(std::int32_t period) {
    if (period == 0)
        return defaultWorkLoopInterval;
    // A period of 5 gives 20 and one of 250 stays 250; a negative period ends at 20 as well.
    return period < shortestWorkLoopInterval ? shortestWorkLoopInterval : period;
}

EXECUTION_STATE executionStateFlags(std::int32_t flags) {
    EXECUTION_STATE state = 0;
    if (flags & ExecutionState::SystemRequired)
        state |= ES_SYSTEM_REQUIRED;
    if (flags & ExecutionState::DisplayRequired)
        state |= ES_DISPLAY_REQUIRED;
    // Without ES_CONTINUOUS Windows just resets its idle timers once; with it the state lasts
    // until the thread's next continuous call.
    if (flags & ExecutionState::KeepUntilChanged)
        state |= ES_CONTINUOUS;
    return state;
}

CSystem::CSystem()
    : pathes_(getPathes()), actions_(makeP<CArray>()), temporaryFiles_(makeP<CArray>()),
      threadId_(::GetCurrentThreadId()) {
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    fileSystem_ = makeFileSystem();
    mutex_ = createMutex();
    lineEnd_ = String("\r\n");
    workLoopEnabled_ = true;
    // The library stays loaded: its function serves for as long as the process runs.
    if (isWindowsVersionAtLeast(5, 0, noVersion, noVersion))
        lookUpFunction(::LoadLibraryW(L"secur32.dll"), "GetUserNameExW", userNameExFunction_);
    // The mutex and the action list must exist by now: from here on the timer can bring a tick,
    // and run uses both.
    createWindows();
    std::srand(::timeGetTime());
    initApplicationURI();
}

CSystem::~CSystem() {
    {
        CMutexLocker lock(mutex_);
        // The timer is stopped and the listener removed before any member goes, since a later tick
        // would run on a half-destroyed object.
        if (windowTimer_) {
            windowTimer_->stop();
            windowTimer_->removeTimerListener(this);
            windowTimer_ = nullptr;
        }
        workLoopListeners_ = TFrailArray<IWorkLoopListener>();
    }
    fileSystem_ = nullptr;
    freePendingCallbacks();
    applicationURI_ = nullptr;
    // Dropping the list deletes no files; that takes an earlier call of deleteTemporaryFiles.
    temporaryFiles_ = nullptr;
    actions_ = nullptr;
    messageWindow_ = nullptr;
    pathes_ = nullptr;
}

// The window comes first because the timer is built on its handle. The interval is taken from the
// current period, so a change made while the loop was disabled takes effect here.
void CSystem::createWindows() {
    messageWindow_ = makeP<CMessageWindow>(nullptr);
    windowTimer_ = makeP<CWindowTimer>(messageWindow_->getHandle());
    windowTimer_->addTimerListener(this);
    windowTimer_->setInterval(workLoopInterval(period_));
    windowTimer_->restart();
}

// Leaves both pointers null, which recomputePeriod and requestQuit test for. The timer goes before
// the window it hangs on.
void CSystem::destroyWindows() {
    if (windowTimer_) {
        windowTimer_->stop();
        windowTimer_->removeTimerListener(this);
        windowTimer_ = nullptr;
    }
    messageWindow_ = nullptr;
}

void CSystem::initApplicationURI() {
    std::vector<wchar_t> name(firstModuleNameCapacity);
    for (;;) {
        DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        // A path that does not fit fills the buffer and returns its full size, so a smaller length
        // proves that the path is complete. Otherwise the buffer grows from 1000 to 2000, 4000 and
        // so on. A failure returns 0 and ends the loop with an empty name.
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(name.size() * 2);
    }
    // Called while the object is being built, when no override can run.
    applicationURI_ = CSystem::fromPlatformPath(fromWChar(name.data(), static_cast<std::int32_t>(name.size())));
}

// Workers and the tick.

void CSystem::onTimer(CWindowTimer*) {
    run();
}

void CSystem::run() {
    CMutexLocker lock(mutex_);
    lastRunTime_ = now();
    forEachLiveEntry(workers_, DispatchOrder::LastToFirst, [this](IWorker& worker) {
        // Released for each worker in turn, so a slow one does not keep other threads out of the
        // facade.
        CMutexUnlocker unlocked(mutex_.get());
        worker.run();
    });
    std::int32_t handled = 0;
    if (dispatchingTicks == 0) {
        // The order of these two declarations matters: on the way out the lock is taken back
        // first, and then the module hold goes to the pool. A module end started there therefore
        // waits for the rest of this tick.
        CModuleHold hold;
        CMutexUnlocker unlocked(mutex_.get());
        handled += pumpMessages();
    } else {
        // This tick was entered from a message that an outer tick is dispatching. The flag ends
        // the outer pump after that message, and the outer tick then goes on to its actions.
        dispatchingInterrupted = true;
    }
    // Set a second time, so that the recorded time does not lie before the workers and the
    // dispatching, however long they took.
    lastRunTime_ = now();
    // Each action leaves the queue before it runs, so a nested tick cannot run it twice, and one
    // that throws is not repeated. The count is read anew each time: an action posted by another
    // action still runs in this tick.
    while (actions_->getCount() > 0) {
        P<IAction> action(interfaceCast<IAction>(actions_->get(0)));
        actions_->removeAt(0);
        {
            CMutexUnlocker unlocked(mutex_.get());
            action->execute();
        }
        ++handled;
    }
    // With nothing handled the callbacks wait for a later tick or for the idle pass of
    // runMessageLoop.
    if (handled > 0)
        runPendingCallbacks();
}

std::int32_t CSystem::pumpMessages() {
    DispatchingTick dispatching;
    std::int32_t handled = 0;
    MSG message;
    while (!dispatchingInterrupted && ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            requestQuit();
            // At depth 0 the message belongs to the host, so it is posted again with its exit
            // code. The pump must stop then, or PeekMessageW would fetch the same message again
            // and again. Inside runMessageLoop the quit request is enough.
            if (messageLoopDepth_ == 0) {
                // The host's own loop must still see it.
                ::PostQuitMessage(static_cast<int>(message.wParam));
                break;
            }
        }
        dispatchMessage(this, message);
        ++handled;
    }
    return handled;
}

void CSystem::runPendingCallbacks() {
    for (PendingCallback* node = pendingCallbacks_; node;) {
        // The next node is read first, so a callback may unlink and free its own node, but not the
        // one after it. Nodes are not taken out here: each runs again on every pass until it is
        // unlinked.
        PendingCallback* next = node->next;
        node->callback(node->argument);
        node = next;
    }
}

void CSystem::freePendingCallbacks() {
    while (PendingCallback* node = pendingCallbacks_) {
        // The node is unlinked before its object is released, so code run by that release finds an
        // intact list. Nodes are deleted here and must therefore have been made with new.
        pendingCallbacks_ = node->next;
        if (node->holdsReference && node->object)
            node->object->release();
        delete node;
    }
}

// From here to removeWorker the overrides add the lock and leave the work to CWorkerManager.
std::int64_t CSystem::getLastRunTime() {
    CMutexLocker lock(mutex_);
    return CWorkerManager::getLastRunTime();
}

std::int32_t CSystem::getPeriod() {
    CMutexLocker lock(mutex_);
    return CWorkerManager::getPeriod();
}

void CSystem::attachManager(IWorkerManager* manager) {
    CMutexLocker lock(mutex_);
    CWorkerManager::attachManager(manager);
}

bool CSystem::detachManager(IWorkerManager* manager) {
    CMutexLocker lock(mutex_);
    return CWorkerManager::detachManager(manager);
}

void CSystem::addWorker(IWorker* worker) {
    CMutexLocker lock(mutex_);
    CWorkerManager::addWorker(worker);
}

void CSystem::addWorkerReferenced(IWorker* worker) {
    CMutexLocker lock(mutex_);
    CWorkerManager::addWorkerReferenced(worker);
}

void CSystem::removeWorker(IWorker* worker) {
    CMutexLocker lock(mutex_);
    CWorkerManager::removeWorker(worker);
}

void CSystem::recomputePeriod(IWorker*) {
    CMutexLocker lock(mutex_);
    CWorkerManager::recomputePeriod();
    // There is no timer while the work loop is disabled; createWindows picks up the new period
    // later.
    if (windowTimer_)
        windowTimer_->setInterval(workLoopInterval(period_));
}

// Message handlers and loops.

bool CSystem::preTranslateMessage(const MSG& message) {
    return findLiveEntry(messageHandlers_, DispatchOrder::LastToFirst,
                         [&](IWin32SystemMessageHandler& handler) { return handler.handleMessage(message); });
}

void CSystem::addMessageHandler(IWin32SystemMessageHandler* handler) {
    messageHandlers_.add(handler, false);
}

bool CSystem::removeMessageHandler(IWin32SystemMessageHandler* handler) {
    return messageHandlers_.remove(handler);
}

P<CWindowTimer> CSystem::getWindowTimer() {
    CMutexLocker lock(mutex_);
    return windowTimer_;
}

P<CMessageWindow> CSystem::getMessageWindow() {
    CMutexLocker lock(mutex_);
    return messageWindow_;
}

PendingCallback** CSystem::getPendingCallbackList() {
    // Callers get the address of the list head itself and link or unlink nodes directly.
    return &pendingCallbacks_;
}

void CSystem::runMessageLoop() {
    CMutexLocker lock(mutex_);
    ++messageLoopDepth_;
    // Lowers the depth also when a handler throws. Declared after the lock, it does so while the
    // lock is still held.
    struct LoopDepth {
        std::int32_t& depth;
        ~LoopDepth() { --depth; }
    } loopDepth{messageLoopDepth_};
    while (!quitRequested_) {
        // Read under the lock, before it is given back. With idle work, waiting messages are taken
        // first, one per turn; once none is left, callbacks and listeners run one time and the
        // loop waits. Each message that ends the wait leads to another idle pass.
        bool idleWork = pendingCallbacks_ || workLoopListeners_.getCount() > 0;
        CMutexUnlocker unlocked(mutex_.get());
        if (!idleWork) {
            waitAndDispatchMessage(this);
        } else if (!dispatchPendingMessage(this)) {
            {
                CMutexLocker idle(mutex_);
                runPendingCallbacks();
                forEachLiveEntry(workLoopListeners_, DispatchOrder::FirstToLast,
                                 [](IWorkLoopListener& listener) { listener.onIdle(); });
            }
            waitAndDispatchMessage(this);
        }
    }
}

void CSystem::processNextMessage() {
    waitAndDispatchMessage(this);
}

void CSystem::postAction(IAction* action) {
    if (!action)
        throw CInvalidArgError("action", "CSystem::postAction", this);
    CMutexLocker lock(mutex_);
    // Posting wakes nothing: the action waits until run next empties the queue, also while the
    // work loop is disabled.
    actions_->add(action);
}

void CSystem::requestQuit() {
    CMutexLocker lock(mutex_);
    // The flag alone does not end a loop that is blocked in its wait; the message posted next
    // brings it back to its test.
    quitRequested_ = true;
    // A window destroyed from outside takes no message: the facade's thread is woken directly.
    if (!messageWindow_ || !messageWindow_->postMessage(quitMessage, 0, 0))
        ::PostThreadMessageW(threadId_, quitMessage, 0, 0);
}

bool CSystem::isQuitRequested() {
    CMutexLocker lock(mutex_);
    return quitRequested_;
}

void CSystem::setExitCode(std::int32_t code) {
    CMutexLocker lock(mutex_);
    exitCode_ = code;
}

std::int32_t CSystem::getExitCode() {
    CMutexLocker lock(mutex_);
    return exitCode_;
}

// The old windows go even when the loop is already enabled, so handles taken earlier become stale.
// Call this on the facade's thread: Windows ties a window to the thread that makes it, and
// threadId_ does not change here.
void CSystem::setWorkLoopEnabled(bool enable) {
    CMutexLocker lock(mutex_);
    destroyWindows();
    workLoopEnabled_ = enable;
    if (enable)
        createWindows();
}

void CSystem::addWorkLoopListener(IWorkLoopListener* listener) {
    workLoopListeners_.add(listener, false);
}

void CSystem::addWorkLoopListenerReferenced(IWorkLoopListener* listener) {
    workLoopListeners_.add(listener, true);
}

bool CSystem::removeWorkLoopListener(IWorkLoopListener* listener) {
    return workLoopListeners_.remove(listener);
}

bool CSystem::setExecutionState(std::int32_t flags) {
    CMutexLocker lock(mutex_);
    // Windows returns the previous state, or 0 on failure. The setting belongs to the calling
    // thread, not to the facade's.
    return ::SetThreadExecutionState(executionStateFlags(flags)) != 0;
}

// Sub-systems and paths.

void CSystem::addSubSystem(const String& type, IBase* object) {
    CMutexLocker lock(mutex_);
    subSystems_.put(type, P<IBase>(object));
}

bool CSystem::removeSubSystem(const String& type, IBase* object) {
    CMutexLocker lock(mutex_);
    return subSystems_.remove(type, P<IBase>(object));
}

P<IBase> CSystem::getSubSystem(const String& type) {
    CMutexLocker lock(mutex_);
    // findSubSystem takes the lock a second time, which the re-entrant mutex allows.
    if (P<IBase> found = findSubSystem(type))
        return found;
    throw CNoSuchObjectError(localized("tavo.win32.CSystem.NoSuchSubSystem", "No sub system of type %TYPE% was found.")
                                 .replace("%TYPE%", type));
}

P<IBase> CSystem::findSubSystem(const String& type) {
    CMutexLocker lock(mutex_);
    P<IEnum> objects = subSystems_.createEnum(type);
    // With several objects under one type the first of the enumeration is returned. Without any
    // the result is null, where getSubSystem throws.
    return objects->hasNext() ? objects->next() : P<IBase>();
}

P<IEnum> CSystem::getSubSystems(const String& type) {
    CMutexLocker lock(mutex_);
    return subSystems_.createEnum(type);
}

String CSystem::getLineEnd() {
    CMutexLocker lock(mutex_);
    return lineEnd_;
}

String CSystem::toPlatformPath(const IURI* uri, bool textForOtherSchemes) {
    return pathes_->toPlatformPath(uri, textForOtherSchemes);
}

P<IURI> CSystem::fromPlatformPath(const String& path) {
    return pathes_->fromPlatformPath(path);
}

P<IURI> CSystem::getApplicationURI() {
    // Every caller gets the same object and not a clone, so a change to it would show everywhere.
    return applicationURI_;
}

} // namespace tavo::win32
