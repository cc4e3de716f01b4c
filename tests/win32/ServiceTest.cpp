#include "core/text/String.h"
#include "core/text/StringConversions.h"
#include "win32/info/CService.h"
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace tavo::win32 {
namespace {

constexpr DWORD never = std::numeric_limits<DWORD>::max();

/// A scripted service manager: each service changes to its next state at a set time of a clock
/// that only moves when the wrapper sleeps.
class FakeServiceControl : public IServiceControl {
public:
    struct Service {
        DWORD state = SERVICE_STOPPED;
        DWORD waitHint = 0;
        DWORD nextState = 0;
        DWORD changesAt = never;
        /// How long a start or stop takes; never leaves the service pending.
        DWORD transition = 2000;
        std::vector<std::wstring> dependents;
    };

    std::map<std::wstring, Service> services;
    std::vector<std::string> lines;
    std::vector<DWORD> sleeps;
    std::vector<DWORD> managerAccess;
    DWORD now = 0;
    int openHandles = 0;
    DWORD error = 0;
    bool controlAllowed = true;

    SC_HANDLE openManager(DWORD access) override {
        managerAccess.push_back(access);
        if (access == SC_MANAGER_ALL_ACCESS && !controlAllowed) {
            error = ERROR_ACCESS_DENIED;
            return nullptr;
        }
        ++openHandles;
        return reinterpret_cast<SC_HANDLE>(1);
    }
    SC_HANDLE openService(SC_HANDLE, const wchar_t* name, DWORD) override {
        auto found = services.find(name);
        if (found == services.end()) {
            error = ERROR_SERVICE_DOES_NOT_EXIST;
            return nullptr;
        }
        ++openHandles;
        names_[handleFor(name)] = name;
        return handleFor(name);
    }
    bool queryStatus(SC_HANDLE handle, SERVICE_STATUS_PROCESS& status) override {
        Service& service = of(handle);
        if (now >= service.changesAt) {
            service.state = service.nextState;
            service.changesAt = never;
        }
        status = SERVICE_STATUS_PROCESS{};
        status.dwCurrentState = service.state;
        status.dwWaitHint = service.waitHint;
        return true;
    }
    bool start(SC_HANDLE handle) override { return change(of(handle), SERVICE_START_PENDING, SERVICE_RUNNING); }
    bool stop(SC_HANDLE handle) override { return change(of(handle), SERVICE_STOP_PENDING, SERVICE_STOPPED); }
    bool enumerateDependents(SC_HANDLE handle, ENUM_SERVICE_STATUSW* buffer, DWORD bytes, DWORD& needed,
                             DWORD& count) override {
        const std::vector<std::wstring>& dependents = of(handle).dependents;
        needed = static_cast<DWORD>(dependents.size() * sizeof(ENUM_SERVICE_STATUSW));
        count = 0;
        if (dependents.empty())
            return true;
        if (!buffer || bytes < needed) {
            error = ERROR_MORE_DATA;
            return false;
        }
        for (const std::wstring& name : dependents)
            buffer[count++].lpServiceName = const_cast<wchar_t*>(names_[handleFor(name.c_str())] = name, name.c_str());
        return true;
    }
    void close(SC_HANDLE) override { --openHandles; }
    DWORD lastError() override { return error; }
    DWORD tickCount() override { return now; }
    void sleep(DWORD milliseconds) override {
        sleeps.push_back(milliseconds);
        now += milliseconds;
    }
    void trace(const String& line) override { lines.push_back(toUTF8(line).narrowData()); }

    bool traced(const std::string& line) const {
        for (const std::string& each : lines)
            if (each == line)
                return true;
        return false;
    }

private:
    SC_HANDLE handleFor(const wchar_t* name) {
        auto found = handles_.find(name);
        if (found == handles_.end())
            found =
                handles_.emplace(name, reinterpret_cast<SC_HANDLE>(static_cast<std::uintptr_t>(100 + handles_.size())))
                    .first;
        return found->second;
    }
    Service& of(SC_HANDLE handle) { return services.at(names_.at(handle)); }
    bool change(Service& service, DWORD pending, DWORD done) {
        service.state = pending;
        service.nextState = done;
        service.changesAt = service.transition == never ? never : now + service.transition;
        return true;
    }

    std::map<std::wstring, SC_HANDLE> handles_;
    std::map<SC_HANDLE, std::wstring> names_;
};

TEST(Service, StartOfARunningServiceNeedsNoControlRights) {
    FakeServiceControl control;
    control.services[L"svc"].state = SERVICE_RUNNING;
    CService service(String("svc"), control);
    EXPECT_TRUE(service.Start());
    EXPECT_EQ(control.managerAccess, std::vector<DWORD>{SC_MANAGER_CONNECT});
    EXPECT_EQ(control.openHandles, 0);
}

TEST(Service, StartAndStopWaitForTheServiceAndSayWhatHappened) {
    FakeServiceControl control;
    control.services[L"svc"];
    CService service(String("svc"), control);
    EXPECT_TRUE(service.Start());
    EXPECT_TRUE(control.traced("CService::Start (svc) -> success\n"));
    EXPECT_EQ(service.queryRunning(), 1);
    EXPECT_TRUE(service.Stop());
    EXPECT_TRUE(control.traced("CService::Stop (svc) -> success\n"));
    EXPECT_EQ(service.queryStopped(), 1);
    EXPECT_EQ(control.openHandles, 0);

    CService missing(String("nothing"), control);
    EXPECT_EQ(missing.getState(false, 0), 0);
    EXPECT_EQ(missing.getLastError(), static_cast<std::int32_t>(ERROR_SERVICE_DOES_NOT_EXIST));
    EXPECT_EQ(missing.queryRunning(), 0);
    EXPECT_TRUE(control.traced("CService::getState -> OpenService failed (1060)\n"));
}

TEST(Service, AStartingServiceIsWaitedForBeforeStartGivesUp) {
    FakeServiceControl control;
    auto& starting = control.services[L"svc"];
    starting.state = SERVICE_START_PENDING;
    starting.nextState = SERVICE_RUNNING;
    starting.changesAt = 5000;
    CService service(String("svc"), control);
    EXPECT_TRUE(service.Start());

    auto& stuck = control.services[L"stuck"];
    stuck.state = SERVICE_START_PENDING;
    CService stuckService(String("stuck"), control);
    EXPECT_FALSE(stuckService.Start());
    EXPECT_TRUE(control.traced("CService::Start (stuck) -> service already running\n"));
    EXPECT_EQ(stuckService.getLastError(), static_cast<std::int32_t>(ERROR_SERVICE_REQUEST_TIMEOUT));
    EXPECT_EQ(control.openHandles, 0);
}

TEST(Service, PollingSleepsATenthOfTheHintWithinBounds) {
    for (auto [hint, sleep] : {std::pair<DWORD, DWORD>{0, 1000}, {20000, 2000}, {500000, 10000}}) {
        FakeServiceControl control;
        auto& stopping = control.services[L"svc"];
        stopping.state = SERVICE_STOP_PENDING;
        stopping.nextState = SERVICE_STOPPED;
        stopping.changesAt = 1;
        stopping.waitHint = hint;
        CService service(String("svc"), control);
        EXPECT_EQ(service.getState(true, 30000), static_cast<std::int32_t>(SERVICE_STOPPED));
        EXPECT_EQ(control.sleeps, std::vector<DWORD>{sleep}) << hint;
    }
}

TEST(Service, AWaitEndsSoonAfterItsTimeout) {
    FakeServiceControl control;
    auto& stuck = control.services[L"svc"];
    stuck.state = SERVICE_START_PENDING;
    stuck.waitHint = 500000;
    CService service(String("svc"), control);
    // The shortest timeout is a second, though the hint asks for polls ten seconds apart.
    EXPECT_EQ(service.getState(true, 0), static_cast<std::int32_t>(SERVICE_START_PENDING));
    EXPECT_EQ(control.sleeps, std::vector<DWORD>{1001});
    EXPECT_EQ(service.getLastError(), static_cast<std::int32_t>(ERROR_SERVICE_REQUEST_TIMEOUT));
    EXPECT_TRUE(control.traced("CService::GetRealServiceState -> QueryServiceStatusEx timed out (1053)\n"));
}

TEST(Service, GettingTheStateOfNoHandleFails) {
    FakeServiceControl control;
    CService service(String("svc"), control);
    EXPECT_EQ(service.GetRealServiceState(nullptr, true, 0), 0);
    EXPECT_EQ(service.getLastError(), static_cast<std::int32_t>(ERROR_INVALID_HANDLE));
    EXPECT_TRUE(control.traced("CService::GetRealServiceState -> invalid service handle\n"));
}

TEST(Service, StopEndsTheDependentsFirstWithinItsLimit) {
    FakeServiceControl control;
    auto& main = control.services[L"main"];
    main.state = SERVICE_RUNNING;
    main.dependents = {L"child"};
    control.services[L"child"].state = SERVICE_RUNNING;
    CService service(String("main"), control);
    EXPECT_TRUE(service.Stop());
    EXPECT_EQ(control.services[L"child"].state, static_cast<DWORD>(SERVICE_STOPPED));

    // A dependent that never stops is given up after 30 s, the hint of 0 polled once a second.
    FakeServiceControl hanging;
    auto& parent = hanging.services[L"main"];
    parent.state = SERVICE_RUNNING;
    parent.dependents = {L"child"};
    parent.transition = 0;
    auto& child = hanging.services[L"child"];
    child.state = SERVICE_RUNNING;
    child.transition = never;
    CService stubborn(String("main"), hanging);
    EXPECT_TRUE(stubborn.Stop());
    DWORD slept = 0;
    for (DWORD each : hanging.sleeps) {
        EXPECT_GE(each, 1u);
        slept += each;
    }
    EXPECT_EQ(hanging.services[L"child"].state, static_cast<DWORD>(SERVICE_STOP_PENDING));
    EXPECT_EQ(hanging.openHandles, 0);
    // The last sleep ends just past the limit, so that the limit is seen to be passed.
    EXPECT_EQ(slept, 30001u);
}

TEST(Service, FailuresToOpenForControlAreToldWithTheStartTexts) {
    FakeServiceControl control;
    control.services[L"svc"].state = SERVICE_RUNNING;
    control.controlAllowed = false;
    CService service(String("svc"), control);
    EXPECT_FALSE(service.Stop());
    EXPECT_EQ(service.getLastError(), static_cast<std::int32_t>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(control.traced("CService::Start -> OpenSCManager failed (5)\n"));
    EXPECT_EQ(control.openHandles, 0);
}

TEST(Service, APausedServiceIsStoppedBeforeItStarts) {
    FakeServiceControl control;
    control.services[L"svc"].state = SERVICE_PAUSED;
    CService service(String("svc"), control);
    EXPECT_TRUE(service.Start());
    EXPECT_TRUE(control.traced("CService::Stop (svc) -> success\n"));
    EXPECT_TRUE(control.traced("CService::Start (svc) -> success\n"));
}

/// The fixture service installed in the test prefix for the length of a test.
class InstalledService {
public:
    InstalledService() {
        wchar_t self[MAX_PATH];
        ::GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring program(self);
        program = program.substr(0, program.find_last_of(L"\\/") + 1) + L"service_fixture.exe";
        manager_ = ::OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
        if (SC_HANDLE old = ::OpenServiceW(manager_, name, SERVICE_ALL_ACCESS)) {
            ::DeleteService(old);
            ::CloseServiceHandle(old);
        }
        service_ =
            ::CreateServiceW(manager_, name, name, SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START,
                             SERVICE_ERROR_IGNORE, program.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    ~InstalledService() {
        if (service_) {
            SERVICE_STATUS status{};
            ::ControlService(service_, SERVICE_CONTROL_STOP, &status);
            ::DeleteService(service_);
            ::CloseServiceHandle(service_);
        }
        ::CloseServiceHandle(manager_);
    }
    InstalledService(const InstalledService&) = delete;
    InstalledService& operator=(const InstalledService&) = delete;
    bool installed() const { return service_ != nullptr; }

    static constexpr const wchar_t* name = L"RollcastFixture";

private:
    SC_HANDLE manager_ = nullptr;
    SC_HANDLE service_ = nullptr;
};

TEST(Service, ARealServiceStartsAndStops) {
    InstalledService fixture;
    ASSERT_TRUE(fixture.installed());
    CService service(String("RollcastFixture"));
    EXPECT_EQ(service.queryStopped(), 1);
    EXPECT_TRUE(service.Start());
    EXPECT_EQ(service.getState(false, 0), static_cast<std::int32_t>(SERVICE_RUNNING));
    EXPECT_TRUE(service.Start());
    EXPECT_TRUE(service.Stop());
    EXPECT_EQ(service.queryStopped(), 1);
    EXPECT_TRUE(service.Stop());
}

} // namespace
} // namespace tavo::win32
