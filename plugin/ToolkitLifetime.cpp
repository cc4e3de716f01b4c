#include "plugin/ToolkitLifetime.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <stdexcept>

namespace rollcast {
namespace {

bool started = false;

} // namespace

void ensureToolkit() {
    if (started || wxTheApp)
        return;
    wxApp::SetInstance(new wxApp());
    if (!wxInitialize()) {
        wxApp::SetInstance(nullptr);
        throw std::runtime_error("the toolkit did not start");
    }
    started = true;
    // Nothing of ours may open a window in the host: no assertion or log dialogs.
    wxDisableAsserts();
    wxLog::EnableLogging(false);
    wxInitAllImageHandlers();
}

void endToolkit() {
    if (!started)
        return;
    started = false;
    wxUninitialize();
}

} // namespace rollcast
