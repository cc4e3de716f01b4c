/*
 * Starts a Windows thread for an entry function and lets others join it or set its priority. The
 * constructor takes the references and starts run, which calls the entry, removes the thread's
 * stored values, sets the completion signal and drops the thread's reference. join waits on that
 * signal, not on the thread handle.
 */
#include "win32/threading/CThreadImpl.h"
#include "core/errors/CException.h"
#include "core/services/Mutexes.h"
#include "core/services/Services.h"
#include "win32/system/SystemError.h"
#include <array>
#include <process.h>

namespace tavo::win32 {

namespace {
constexpr std::int32_t waitWithoutLimit = -1;
}

int windowsThreadPriority(std::int32_t level) {
    static constexpr std::array priorities{
        THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST,  THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_NORMAL,
        THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST, THREAD_PRIORITY_TIME_CRITICAL};
    // Both ends are checked before the level is used as an index; level 3 and levels outside 0 to
    // 6 give normal priority.
    if (level < 0 || level >= static_cast<std::int32_t>(priorities.size()))
        return THREAD_PRIORITY_NORMAL;
    return priorities[level];
}

CThreadImpl::CThreadImpl(const ThreadEntry& entry) : completion_(getSignalFactory()->createSignal()) {
    completion_->reset();
    // Built here, on the creating thread, before a second thread can race for it.
    getGlobalStaticMutex();
    entry_ = entry;
    // The keeper is held before the thread starts, so it cannot go away while the entry runs.
    if (entry_.keeper && entry_.holdsReference)
        entry_.keeper->addRef();
    storageManager_ = getThreadLocalStorageManager();
    // This is the thread's own reference. It must exist before the start, because a short entry
    // can finish and release it at once.
    addRef();
    ::SetLastError(0);
    unsigned id = 0;
    handle_.reset(reinterpret_cast<HANDLE>(::_beginthreadex(nullptr, 0, &CThreadImpl::run, this, 0, &id)));
    threadId_ = id;
    if (!handle_) {
        // Read before the releases below, which could change the last error.
        DWORD code = ::GetLastError();
        // No thread will drop its reference; the destructor body does not run for a throwing constructor.
        release();
        if (entry_.keeper && entry_.holdsReference)
            entry_.keeper->release();
        // _beginthreadex can fail with only errno set. As the last error was cleared before the
        // call, 0 means there is no system text to show.
        if (code == 0)
            throw CError(String("Error creating thread."));
        raiseError(code, String("Error creating thread (%ERRORDESC%)."));
    }
}

CThreadImpl::~CThreadImpl() {
    // Closing the handle does not end the thread.
    handle_.reset();
    if (entry_.keeper && entry_.holdsReference)
        entry_.keeper->release();
    completion_.reset();
    storageManager_.reset();
}

unsigned __stdcall CThreadImpl::run(void* argument) {
    auto* self = static_cast<CThreadImpl*>(argument);
    try {
        self->entry_.function(self->entry_.object);
    } catch (...) {
        // Nothing outside this thread could take the exception.
    }
    try {
        // Done before the signal is set, so that a thread returning from join does not overtake
        // this cleanup.
        self->storageManager_->removeThread(CThreadLocalStorageManager::callingThread);
    } catch (...) {
    }
    self->completion_->set();
    // This may destroy the object, so nothing may use self afterwards.
    self->release();
    return 0;
}

bool CThreadImpl::join(std::int32_t milliseconds) {
    // A time of 0 means no limit here, not a poll.
    if (milliseconds == 0)
        return completion_->wait(waitWithoutLimit);
    if (completion_->wait(static_cast<std::int64_t>(milliseconds)))
        return true;
    throw CError(String("timeout for thread join reached"));
}

void CThreadImpl::setPriority(std::int32_t level) {
    if (!::SetThreadPriority(handle_.get(), windowsThreadPriority(level)))
        throw CError(String("Error setting thread priority"));
}

} // namespace tavo::win32
