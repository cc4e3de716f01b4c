#pragma once
#include <cstdlib>
#include <string>
#include <windows.h>

namespace tavo::testing {

/// Whether this program runs as the child that runInChild started with the variable set.
inline bool isChild(const char* variable) {
    return std::getenv(variable) != nullptr;
}

/// Runs this test program again with only the tests of the filter and the variable set, so that a
/// test can watch what happens in a process of its own; the child's exit code, or ~0 when it could
/// not be started or did not end within a minute.
inline DWORD runInChild(const std::wstring& filter, const char* variable) {
    wchar_t program[MAX_PATH];
    if (::GetModuleFileNameW(nullptr, program, MAX_PATH) == 0)
        return ~0u;
    std::wstring command = std::wstring(L"\"") + program + L"\" --gtest_filter=" + filter;
    ::SetEnvironmentVariableA(variable, "1");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    BOOL started =
        ::CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child);
    ::SetEnvironmentVariableA(variable, nullptr);
    if (!started)
        return ~0u;
    DWORD code = ~0u;
    if (::WaitForSingleObject(child.hProcess, 60000) == WAIT_OBJECT_0)
        ::GetExitCodeProcess(child.hProcess, &code);
    else
        ::TerminateProcess(child.hProcess, ~0u);
    ::CloseHandle(child.hThread);
    ::CloseHandle(child.hProcess);
    return code;
}

} // namespace tavo::testing
