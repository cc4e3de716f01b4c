#pragma once
#include "core/object/IBase.h"
#include "core/object/P.h"
#include <cstdint>

namespace tavo {

/// What a new thread runs: function(object). The keeper, with holdsReference set, is kept alive
/// until the thread has finished; it is usually the called object seen as IBase.
struct ThreadEntry {
    IBase* keeper = nullptr;
    bool holdsReference = false;
    void (*function)(void* object) = nullptr;
    void* object = nullptr;
};

/// An entry that calls a member function without arguments on an object kept alive by the thread.
template <class T, void (T::*Method)()>
ThreadEntry makeThreadEntry(T* object) {
    return ThreadEntry{object, true, [](void* self) { (static_cast<T*>(self)->*Method)(); }, object};
}

class IThread : public virtual IBase {
public:
    /// Waits for the thread's end: 0 waits without limit and gives the wait's result; any other
    /// value raises CError when the thread is still running after it.
    virtual bool join(std::int32_t milliseconds) = 0;
    /// 0 idle to 6 time critical, 3 normal; other levels mean normal.
    virtual void setPriority(std::int32_t level) = 0;
};

class IThreadManager : public virtual IBase {
public:
    /// A thread that already runs the entry.
    virtual P<IThread> createThread(const ThreadEntry& entry) = 0;
    /// true: sleep at least a millisecond; false: give up the rest of the time slice.
    virtual void yield(bool sleepAtLeastOneMillisecond) = 0;
    virtual void sleep(std::uint32_t milliseconds) = 0;
    virtual std::int64_t getCurrentThreadId() = 0;
    /// True on the earliest-created thread of the process.
    virtual bool isMainThread() = 0;
};

} // namespace tavo
