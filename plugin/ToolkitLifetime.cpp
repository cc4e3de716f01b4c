#include "plugin/ToolkitLifetime.h"
#include "graphics/imagefile/PictureLoading.h"

#include "plugin/ModuleWindows.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/msw/private.h>

#include <windows.h>

#include <atomic>
#include <mutex>
#include <stdexcept>

namespace rollcast {
namespace {

/// Serialises starting and ending: two threads making their first filters at once start the toolkit once.
std::mutex& lifetimeLock() {
    static std::mutex lock;
    return lock;
}

/// Set once our start has completed, so that later calls pass without the lock.
std::atomic<bool> started{false};

} // namespace

void ensureToolkit() {
    if (started.load(std::memory_order_acquire))
        return;
    std::lock_guard lock(lifetimeLock());
    if (started.load(std::memory_order_relaxed))
        return;
    // The toolkit's window classes and resources belong to this module, not to the host's program.
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&ensureToolkit), &module);
    wxSetInstance(module);
    wxApp::SetInstance(new wxApp());
    if (!wxInitialize()) {
        wxApp::SetInstance(nullptr);
        throw std::runtime_error("the toolkit did not start");
    }
    // Nothing of ours may open a window in the host: no assertion or log dialogs.
    wxDisableAsserts();
    wxLog::EnableLogging(false);
    // Only the decoders that the picture gate admits, never the toolkit's whole set.
    graphics::registerPictureHandlers();
    started.store(true, std::memory_order_release);
}

void endToolkit() {
    std::lock_guard lock(lifetimeLock());
    if (!started.load(std::memory_order_relaxed))
        return;
    started.store(false, std::memory_order_release);
    wxUninitialize();
    // What the toolkit made on other threads it could not destroy from here.
    retireModuleWindows();
}

} // namespace rollcast
