// The plug-in's first path conversion makes the system facade, with its hidden windows, on the host's
// thread; a test loads and unloads this module to see what the facade leaves behind.
#include "core/services/ISystem.h"
#include "core/services/Services.h"
#include "core/uri/CURI.h"
#include "win32/system/CSystem.h"

#include <windows.h>

/// The facade's first window after a path conversion, or null when there is none.
extern "C" __declspec(dllexport) HWND facadeProbeRun() {
    try {
        using namespace tavo;
        toPlatformPath(CURI(String("file:///C:/probe.txt")), false);
        auto* system = interfaceCast<win32::CSystem>(getSystem().get());
        return system ? system->getMessageWindow()->getHandle() : nullptr;
    } catch (...) {
        return nullptr;
    }
}
