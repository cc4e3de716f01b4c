#include "win32/info/CService.h"
#include "core/text/CStringFormat.h"
#include "core/text/StringConversions.h"
#include <algorithm>
#include <memory>
#include <new>

namespace tavo::win32 {

namespace {

constexpr DWORD stopped = SERVICE_STOPPED;
constexpr DWORD running = SERVICE_RUNNING;
constexpr DWORD paused = SERVICE_PAUSED;
constexpr std::uint32_t controlTimeoutMs = 30000;
constexpr std::uint32_t shortestTimeoutMs = 1000;
constexpr DWORD shortestPollMs = 1000;
constexpr DWORD longestPollMs = 10000;
constexpr DWORD dependentRights = SERVICE_STOP | SERVICE_QUERY_STATUS;
constexpr std::int32_t invalidHandleError = ERROR_INVALID_HANDLE;
constexpr std::int32_t timeoutError = ERROR_SERVICE_REQUEST_TIMEOUT;

/// A tenth of the service's hint, within the polling bounds, and no longer than it takes to pass the
/// limit, so that a wait ends soon after its time is up.
DWORD pollInterval(DWORD waitHint, DWORD elapsed, DWORD limit) {
    const DWORD left = elapsed < limit ? limit - elapsed : 0;
    return std::min<DWORD>(std::clamp<DWORD>(waitHint / 10, shortestPollMs, longestPollMs), left + 1);
}

class SystemServiceControl : public IServiceControl {
public:
    SC_HANDLE openManager(DWORD access) override { return ::OpenSCManagerW(nullptr, nullptr, access); }
    SC_HANDLE openService(SC_HANDLE manager, const wchar_t* name, DWORD access) override {
        return ::OpenServiceW(manager, name, access);
    }
    bool queryStatus(SC_HANDLE service, SERVICE_STATUS_PROCESS& status) override {
        DWORD needed = 0;
        return ::QueryServiceStatusEx(service, SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&status), sizeof status,
                                      &needed);
    }
    bool start(SC_HANDLE service) override { return ::StartServiceW(service, 0, nullptr); }
    bool stop(SC_HANDLE service) override {
        SERVICE_STATUS status{};
        return ::ControlService(service, SERVICE_CONTROL_STOP, &status);
    }
    bool enumerateDependents(SC_HANDLE service, ENUM_SERVICE_STATUSW* buffer, DWORD bytes, DWORD& needed,
                             DWORD& count) override {
        return ::EnumDependentServicesW(service, SERVICE_ACTIVE, buffer, bytes, &needed, &count);
    }
    void close(SC_HANDLE handle) override { ::CloseServiceHandle(handle); }
    DWORD lastError() override { return ::GetLastError(); }
    DWORD tickCount() override { return ::GetTickCount(); }
    void sleep(DWORD milliseconds) override { ::Sleep(milliseconds); }
    void trace(const String& line) override { ::OutputDebugStringW(toWChar(line).wideData()); }
};

} // namespace

IServiceControl& systemServiceControl() {
    static SystemServiceControl control;
    return control;
}

CService::CService(const String& name) : CService(name, systemServiceControl()) {}

CService::CService(const String& name, IServiceControl& control) : name_(name), control_(control) {}

P<CService> makeService(const String& name) {
    return makeP<CService>(name);
}

void CService::trace(const char* format) {
    control_.trace(String(format));
}

void CService::traceNumber(const char* format, std::uint32_t number) {
    CStringFormat line{String(format)};
    line.doInt(number, false);
    control_.trace(line.getResult());
}

void CService::traceName(const char* format) {
    CStringFormat line{String(format)};
    line.doString(name_);
    control_.trace(line.getResult());
}

void CService::traceNameNumber(const char* format, std::uint32_t number) {
    CStringFormat line{String(format)};
    line.doString(name_);
    line.doInt(number, false);
    control_.trace(line.getResult());
}

void CService::fail(const char* format) {
    lastError_ = static_cast<std::int32_t>(control_.lastError());
    traceNumber(format, static_cast<std::uint32_t>(lastError_));
}

void CService::failNamed(const char* format) {
    lastError_ = static_cast<std::int32_t>(control_.lastError());
    traceNameNumber(format, static_cast<std::uint32_t>(lastError_));
}

bool CService::queryInto(SC_HANDLE service, SERVICE_STATUS_PROCESS& status) {
    if (control_.queryStatus(service, status))
        return true;
    fail("CService::GetRealServiceState -> QueryServiceStatusEx failed (%d)\n");
    return false;
}

std::int32_t CService::GetRealServiceState(SC_HANDLE service, bool noWait, std::uint32_t timeoutMs) {
    const DWORD startTime = control_.tickCount();
    if (!service || service == INVALID_HANDLE_VALUE) {
        lastError_ = invalidHandleError;
        trace("CService::GetRealServiceState -> invalid service handle\n");
        return 0;
    }
    timeoutMs = std::max(timeoutMs, shortestTimeoutMs);
    SERVICE_STATUS_PROCESS status{};
    if (!queryInto(service, status))
        return 0;
    DWORD state = status.dwCurrentState;
    if (noWait || state == stopped || state == running || state == paused)
        return static_cast<std::int32_t>(state);
    while (state != running && state != paused) {
        control_.sleep(pollInterval(status.dwWaitHint, control_.tickCount() - startTime, timeoutMs));
        if (!queryInto(service, status))
            return 0;
        state = status.dwCurrentState;
        if (state == stopped)
            return static_cast<std::int32_t>(state);
        if (control_.tickCount() - startTime > timeoutMs) {
            lastError_ = timeoutError;
            traceNumber("CService::GetRealServiceState -> QueryServiceStatusEx timed out (%d)\n", timeoutError);
            return static_cast<std::int32_t>(state);
        }
    }
    return static_cast<std::int32_t>(state);
}

std::int32_t CService::getState(bool wait, std::uint32_t timeoutMs) {
    timeoutMs = std::max(timeoutMs, shortestTimeoutMs);
    ServiceHandle manager(control_, control_.openManager(SC_MANAGER_CONNECT));
    if (!manager) {
        fail("CService::getState -> OpenSCManager failed (%d)\n");
        return 0;
    }
    ServiceHandle service(control_,
                          control_.openService(manager.get(), toWChar(name_).wideData(), SERVICE_QUERY_STATUS));
    if (!service) {
        fail("CService::getState -> OpenService failed (%d)\n");
        return 0;
    }
    const std::int32_t state = GetRealServiceState(service.get(), !wait, timeoutMs);
    service.reset();
    manager.reset();
    traceNameNumber("CService::getState (%s) -> Returned: %d\n", static_cast<std::uint32_t>(state));
    return state;
}

std::int32_t CService::queryRunning() {
    const std::int32_t state = getState(false, controlTimeoutMs);
    return state == 0 ? 0 : state == static_cast<std::int32_t>(stopped) ? 2 : 1;
}

std::int32_t CService::queryStopped() {
    const std::int32_t state = getState(false, controlTimeoutMs);
    return state == 0 ? 0 : state == static_cast<std::int32_t>(stopped) ? 1 : 2;
}

bool CService::openForControl() {
    manager_ = ServiceHandle(control_, control_.openManager(SC_MANAGER_ALL_ACCESS));
    if (!manager_) {
        // Stop reports its failures to open with these texts as well.
        fail("CService::Start -> OpenSCManager failed (%d)\n");
        return false;
    }
    service_ =
        ServiceHandle(control_, control_.openService(manager_.get(), toWChar(name_).wideData(), SERVICE_ALL_ACCESS));
    if (!service_) {
        fail("CService::Start -> OpenService failed (%d)\n");
        manager_.reset();
        return false;
    }
    return true;
}

void CService::closeControl() {
    service_.reset();
    manager_.reset();
}

bool CService::Start() {
    std::int32_t state = getState(true, controlTimeoutMs);
    if (state == static_cast<std::int32_t>(running))
        return true;
    if (state == static_cast<std::int32_t>(paused) && !Stop())
        return false;
    if (!openForControl())
        return false;
    state = GetRealServiceState(service_.get(), true, controlTimeoutMs);
    if (state == 0) {
        closeControl();
        return false;
    }
    if (state != static_cast<std::int32_t>(stopped)) {
        traceName("CService::Start (%s) -> service already running\n");
        closeControl();
        return false;
    }
    if (!control_.start(service_.get())) {
        failNamed("CService::Start (%s) -> can not start (%d)\n");
        closeControl();
        return false;
    }
    state = GetRealServiceState(service_.get(), false, controlTimeoutMs);
    closeControl();
    if (state == static_cast<std::int32_t>(running)) {
        traceName("CService::Start (%s) -> success\n");
        return true;
    }
    traceName("CService::Start (%s) -> start wait timeout\n");
    return false;
}

bool CService::Stop() {
    std::int32_t state = getState(true, controlTimeoutMs);
    if (state == static_cast<std::int32_t>(stopped))
        return true;
    if (!openForControl())
        return false;
    stopDependentServices();
    if (!control_.stop(service_.get())) {
        failNamed("CService::Stop (%s) -> can not stop (%d)\n");
        closeControl();
        return false;
    }
    state = GetRealServiceState(service_.get(), false, controlTimeoutMs);
    closeControl();
    if (state == static_cast<std::int32_t>(stopped)) {
        traceName("CService::Stop (%s) -> success\n");
        return true;
    }
    traceName("CService::Stop (%s) -> stop wait timeout\n");
    return false;
}

bool CService::stopDependentServices() {
    const DWORD startTime = control_.tickCount();
    DWORD needed = 0;
    DWORD count = 0;
    if (control_.enumerateDependents(service_.get(), nullptr, 0, needed, count))
        return true;
    if (control_.lastError() != ERROR_MORE_DATA)
        return false;
    std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[needed]());
    if (!buffer)
        return false;
    auto* dependents = reinterpret_cast<ENUM_SERVICE_STATUSW*>(buffer.get());
    if (!control_.enumerateDependents(service_.get(), dependents, needed, needed, count))
        return false;
    for (DWORD index = 0; index < count; ++index) {
        ServiceHandle dependent(control_,
                                control_.openService(manager_.get(), dependents[index].lpServiceName, dependentRights));
        if (!dependent || !control_.stop(dependent.get()))
            return false;
        SERVICE_STATUS_PROCESS status{};
        if (!control_.queryStatus(dependent.get(), status))
            return false;
        while (status.dwCurrentState != stopped) {
            const DWORD elapsed = control_.tickCount() - startTime;
            if (elapsed > controlTimeoutMs)
                return false;
            control_.sleep(pollInterval(status.dwWaitHint, elapsed, controlTimeoutMs));
            if (!control_.queryStatus(dependent.get(), status))
                return false;
            if (status.dwCurrentState != stopped && control_.tickCount() - startTime > controlTimeoutMs)
                return false;
        }
    }
    return true;
}

} // namespace tavo::win32
