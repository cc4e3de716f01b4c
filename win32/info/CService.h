#pragma once
#include "core/object/CObject.h"
#include "core/object/IBase.h"
#include "core/text/String.h"
#include <cstdint>
#include <utility>
#include <windows.h>

namespace tavo::win32 {

/// One Windows service: its state, start and stop. Failures are told by the answers, getLastError
/// and lines on the debugger output; nothing is thrown. Each wait is bounded by its own timeout.
class IWin32Service : public virtual IBase {
public:
    virtual bool Start() = 0;
    virtual bool Stop() = 0;
    /// A SERVICE_STATUS_PROCESS state (1 stopped ... 7 paused); 0 when it cannot be read. With
    /// wait, a pending state is waited out for up to the timeout.
    virtual std::int32_t getState(bool wait, std::uint32_t timeoutMs) = 0;
    /// 1 running or pending, 2 stopped, 0 unknown.
    virtual std::int32_t queryRunning() = 0;
    /// 1 stopped, 2 running or pending, 0 unknown.
    virtual std::int32_t queryStopped() = 0;
    virtual std::int32_t getLastError() = 0;
};

/// The service control manager's calls and the clock as the service wrapper uses them.
class IServiceControl {
public:
    virtual ~IServiceControl() = default;
    virtual SC_HANDLE openManager(DWORD access) = 0;
    virtual SC_HANDLE openService(SC_HANDLE manager, const wchar_t* name, DWORD access) = 0;
    virtual bool queryStatus(SC_HANDLE service, SERVICE_STATUS_PROCESS& status) = 0;
    virtual bool start(SC_HANDLE service) = 0;
    virtual bool stop(SC_HANDLE service) = 0;
    /// The active dependents; with no buffer (or too small a one) false and ERROR_MORE_DATA when there are any.
    virtual bool enumerateDependents(SC_HANDLE service, ENUM_SERVICE_STATUSW* buffer, DWORD bytes, DWORD& needed,
                                     DWORD& count) = 0;
    virtual void close(SC_HANDLE handle) = 0;
    virtual DWORD lastError() = 0;
    virtual DWORD tickCount() = 0;
    virtual void sleep(DWORD milliseconds) = 0;
    virtual void trace(const String& line) = 0;
};

/// The service control manager of the local machine, the tick count and the debugger output.
IServiceControl& systemServiceControl();

/// Owns a service or manager handle and closes it through its control.
class ServiceHandle {
public:
    ServiceHandle() = default;
    ServiceHandle(IServiceControl& control, SC_HANDLE handle) : control_(&control), handle_(handle) {}
    ServiceHandle(ServiceHandle&& other) noexcept
        : control_(other.control_), handle_(std::exchange(other.handle_, nullptr)) {}
    ServiceHandle& operator=(ServiceHandle&& other) noexcept {
        reset();
        control_ = other.control_;
        handle_ = std::exchange(other.handle_, nullptr);
        return *this;
    }
    ServiceHandle(const ServiceHandle&) = delete;
    ServiceHandle& operator=(const ServiceHandle&) = delete;
    ~ServiceHandle() { reset(); }

    SC_HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void reset() {
        if (handle_)
            control_->close(std::exchange(handle_, nullptr));
    }

private:
    IServiceControl* control_ = nullptr;
    SC_HANDLE handle_ = nullptr;
};

class CService : public CObject, public virtual IWin32Service {
public:
    explicit CService(const String& name);
    CService(const String& name, IServiceControl& control);

    bool Start() override;
    bool Stop() override;
    std::int32_t getState(bool wait, std::uint32_t timeoutMs) override;
    std::int32_t queryRunning() override;
    std::int32_t queryStopped() override;
    std::int32_t getLastError() override { return lastError_; }

    /// The service's state; unless noWait, pending states are polled until the service runs, stops
    /// or pauses, or the timeout (at least 1 s) has passed.
    std::int32_t GetRealServiceState(SC_HANDLE service, bool noWait, std::uint32_t timeoutMs);
    /// Stops the active dependents, all within 30 s; false when one fails or does not stop in time.
    bool stopDependentServices();

private:
    bool openForControl();
    void closeControl();
    bool queryInto(SC_HANDLE service, SERVICE_STATUS_PROCESS& status);
    void trace(const char* format);
    void traceNumber(const char* format, std::uint32_t number);
    void traceName(const char* format);
    void traceNameNumber(const char* format, std::uint32_t number);
    void fail(const char* format);
    void failNamed(const char* format);

    String name_;
    std::int32_t lastError_ = 0;
    IServiceControl& control_;
    ServiceHandle manager_;
    ServiceHandle service_;
};

P<CService> makeService(const String& name);

} // namespace tavo::win32
