// The exported functions: each checks its handle, starts the toolkit when needed and turns every exception into
// a failure result with the instance's lastError, so that nothing a host passes in can end its process. The work
// of every call that reaches the toolkit or the documents runs under one process-wide lock: a host may call
// different filters from any threads at once.
#include "plugin/rollcast.h"

#include "core/services/CGlobalObjFactory.h"
#include "graphics/imagefile/FreeImageLibrary.h"
#include "plugin/CFilterInstance.h"
#include "plugin/ToolkitLifetime.h"

#include <windows.h>

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace __gnu_cxx {
/// The C++ runtime's own release of the memory it reserves at start for throwing exceptions when the heap is out
/// of memory. That reserve is taken while the module loads and nothing else gives it back: linked into the
/// module, each load and unload would keep it (about 19 KB) in the host's heap.
void __freeres();
} // namespace __gnu_cxx

namespace rollcast {
namespace {

constexpr int failure = -1;
constexpr int success = 0;

const char invalidHandleText[] = "invalid filter handle";

/// The instances handed out and not yet released, by handle: a handle is used only when it is one of them. A
/// handle is a number of its own, never the same twice while the module is loaded, so that a handle a host keeps
/// after releasing it cannot name a filter made later at the same address.
class CLiveInstances {
public:
    CFilterInstance* find(void* handle) {
        std::lock_guard lock(mutex_);
        auto found = instances_.find(reinterpret_cast<std::uintptr_t>(handle));
        return found == instances_.end() ? nullptr : found->second;
    }
    /// The instance's handle.
    void* add(CFilterInstance* instance) {
        std::lock_guard lock(mutex_);
        // After 2^32 / step handles the numbers come round again, past those still live.
        do {
            next_ = next_ + handleStep < firstHandle ? firstHandle : next_ + handleStep;
        } while (instances_.count(next_) != 0);
        instances_.emplace(next_, instance);
        return reinterpret_cast<void*>(next_);
    }
    /// Forgets the handle; the instance it named, or null when it was not live.
    CFilterInstance* remove(void* handle) {
        std::lock_guard lock(mutex_);
        auto found = instances_.find(reinterpret_cast<std::uintptr_t>(handle));
        if (found == instances_.end())
            return nullptr;
        CFilterInstance* instance = found->second;
        instances_.erase(found);
        return instance;
    }
    /// Destroys every instance still live.
    void destroyAll() {
        std::map<std::uintptr_t, CFilterInstance*> instances;
        {
            std::lock_guard lock(mutex_);
            instances.swap(instances_);
        }
        for (const auto& [handle, instance] : instances)
            delete instance;
    }

private:
    /// Handles are multiples of 16 from 0x10000 on: to a host an opaque value, never null.
    static constexpr std::uintptr_t firstHandle = 0x10000;
    static constexpr std::uintptr_t handleStep = 16;

    std::mutex mutex_;
    std::map<std::uintptr_t, CFilterInstance*> instances_;
    std::uintptr_t next_ = firstHandle - handleStep;
};

CLiveInstances& liveInstances() {
    static CLiveInstances instances;
    return instances;
}

/// The toolkit's drawing objects and the documents' shared skin and free-form managers carry no locks of their
/// own: one call at a time does their work, whichever filter it serves. Each filter keeps its frame in pixels of
/// its own, so nothing is held between beginReadFrame and endReadFrame, and a thread may have frames of several
/// filters begun at once. An SRW lock needs no construction or destruction, so it serves at any point of the
/// module's life.
class CWorkLock {
public:
    void lock() { ::AcquireSRWLockExclusive(&lock_); }
    void unlock() { ::ReleaseSRWLockExclusive(&lock_); }

private:
    SRWLOCK lock_ = SRWLOCK_INIT;
};

constinit CWorkLock workLock;

/// Runs the operation on the live instance behind the handle, under the work lock; an exception becomes -1 and
/// lastError.
template <class Operation>
int guarded(void* handle, Operation operation) {
    std::lock_guard work(workLock);
    CFilterInstance* instance = liveInstances().find(handle);
    if (!instance)
        return failure;
    try {
        ensureToolkit();
        return operation(*instance);
    } catch (const std::bad_alloc&) {
        instance->setLastError("out of memory");
    } catch (const std::exception& error) {
        instance->setLastError(error.what());
    } catch (...) {
        instance->setLastError("unexpected error");
    }
    return failure;
}

} // namespace

/// For the module's unloading by the host: the filters it did not release go, then the toolkit and the image
/// library.
void unloadModule() {
    std::lock_guard work(workLock);
    liveInstances().destroyAll();
    endToolkit();
    freeimage::endLibrary();
}

} // namespace rollcast

using rollcast::CFilterInstance;

extern "C" {

int ROLLCAST_CALL mfilter_initInfoStore(void** filter) {
    // Without a place for the handle there is nothing to create.
    if (!filter)
        return rollcast::success;
    *filter = nullptr;
    std::lock_guard work(rollcast::workLock);
    try {
        rollcast::ensureToolkit();
        auto instance = std::make_unique<CFilterInstance>();
        *filter = rollcast::liveInstances().add(instance.get());
        instance.release();
        return rollcast::success;
    } catch (...) {
        return rollcast::failure;
    }
}

int ROLLCAST_CALL mfilter_setParam(void* filter, const char* name, const char* value) {
    return rollcast::guarded(filter, [&](CFilterInstance& instance) { return instance.setParam(name, value); });
}

int ROLLCAST_CALL mfilter_open(void* filter) {
    return rollcast::guarded(filter, [](CFilterInstance& instance) { return instance.open(); });
}

int ROLLCAST_CALL mfilter_beginReadFrame(void* filter, double time, unsigned char** pixels, int* stride) {
    // The frame is handed out only once it is complete; until then, and on any failure, the pointer is null.
    if (pixels)
        *pixels = nullptr;
    if (stride)
        *stride = 0;
    return rollcast::guarded(filter,
                             [&](CFilterInstance& instance) { return instance.beginReadFrame(time, pixels, stride); });
}

// A handle never handed out has no frame to end: nothing to do.
int ROLLCAST_CALL mfilter_endReadFrame(void* filter) {
    CFilterInstance* instance = rollcast::liveInstances().find(filter);
    return instance ? instance->endReadFrame() : rollcast::success;
}

// Closing and moving on change nothing; the filter has no inputs.
int ROLLCAST_CALL mfilter_close(void*) {
    return rollcast::success;
}

int ROLLCAST_CALL mfilter_getInputCount(void*) {
    return 0;
}

int ROLLCAST_CALL mfilter_nextFrame(void*) {
    return rollcast::success;
}

const char* ROLLCAST_CALL mfilter_getLastError(void* filter) {
    CFilterInstance* instance = rollcast::liveInstances().find(filter);
    return instance ? instance->lastError() : rollcast::invalidHandleText;
}

int ROLLCAST_CALL mfilter_setInputImage(void* filter, int, int, int, int, int, int, int) {
    // Under the work lock, as every other writer of a filter: a release on another thread cannot come between.
    std::lock_guard work(rollcast::workLock);
    if (CFilterInstance* instance = rollcast::liveInstances().find(filter))
        instance->setLastError("no input parameters allowed for this filter");
    return rollcast::failure;
}

// Null, a handle never handed out and one already released are left alone.
int ROLLCAST_CALL mfilter_releaseInfoStore(void* filter) {
    std::lock_guard work(rollcast::workLock);
    delete rollcast::liveInstances().remove(filter);
    return rollcast::success;
}

/// Unloading by FreeLibrary cleans up everything. When the process ends, its other threads are already gone,
/// perhaps in the middle of a frame: nothing is touched then, neither a window, a timer nor a lock, and nothing is
/// freed that the process's end frees anyway (this runs before the module's static objects are destroyed).
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason != DLL_PROCESS_DETACH)
        return TRUE;
    if (reserved == nullptr) {
        rollcast::unloadModule();
        // Last: the static destructors that still run after this throw nothing.
        __gnu_cxx::__freeres();
    } else
        tavo::CGlobalObjFactory::abandonAtProcessEnd();
    return TRUE;
}
}
