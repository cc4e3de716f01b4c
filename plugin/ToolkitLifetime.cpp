#include "plugin/ToolkitLifetime.h"
#include "graphics/imagefile/PictureLoading.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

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
    // The application object appears before the toolkit has started: it is looked at only under the lock, where
    // no start of ours is half done, so what it shows is the host's toolkit.
    std::lock_guard lock(lifetimeLock());
    if (started.load(std::memory_order_relaxed) || wxTheApp)
        return;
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
}

} // namespace rollcast
