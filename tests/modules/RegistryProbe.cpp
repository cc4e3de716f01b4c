// A module that uses the service registry the way the plug-in does, so that a test can load and unload it.
#include "core/errors/CException.h"
#include "core/localizer/Localized.h"
#include "core/services/CGlobalObjFactory.h"
#include "core/services/ITimeManager.h"
#include "core/services/Services.h"
#include "core/text/StringConversions.h"
#include "core/threading/IThreadManager.h"

#include <windows.h>

#include <cstring>

namespace {

using namespace tavo;

String departingText() {
    return localized(String("tavo.probe.Departing"), String("departing")) + String();
}

/// Needs other services while the module unloads, and tells the process whether it got them.
class CDepartingService : public CObject {
public:
    ~CDepartingService() override {
        bool served = false;
        try {
            served = std::strcmp(toCP(departingText()).narrowData(), "departing") == 0;
        } catch (...) {
        }
        ::SetEnvironmentVariableW(L"ROLLCAST_PROBE_DEPARTURE", served ? L"served" : L"refused");
    }
};

P<CDepartingService>& createDepartingService(P<CDepartingService>& service) {
    service = makeP<CDepartingService>();
    return service;
}

} // namespace

/// Returns 1 when every service answered.
extern "C" __declspec(dllexport) int registryProbeRun() {
    try {
        CError error(fromUTF8("\xc3\xa9t\xc3\xa9"));
        if (std::strcmp(error.what(), "\xe9t\xe9") != 0)
            return 0;
        getTimeManager()->nowMilliseconds();
        getThreadManager()->getCurrentThreadId();
        departingText();
        static const char key = 0;
        return getService<CDepartingService>(&key, createDepartingService) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
