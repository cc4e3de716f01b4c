#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace tavo::testing {

/// What a child process or thread that did not start or did not end reports.
constexpr DWORD noExitCode = ~0u;

/// Whether this program runs as the child that runInChild started with the variable set.
inline bool isChild(const char* variable) {
    return std::getenv(variable) != nullptr;
}

/// Starts this test program again with only the tests of the filter and the variable set; the
/// child's process and thread handles, both null when it did not start.
inline PROCESS_INFORMATION startChild(const std::wstring& filter, const char* variable) {
    PROCESS_INFORMATION child{};
    wchar_t program[MAX_PATH];
    if (::GetModuleFileNameW(nullptr, program, MAX_PATH) == 0)
        return child;
    std::wstring command = std::wstring(L"\"") + program + L"\" --gtest_filter=" + filter;
    ::SetEnvironmentVariableA(variable, "1");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!::CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child))
        child = PROCESS_INFORMATION{};
    ::SetEnvironmentVariableA(variable, nullptr);
    return child;
}

/// Runs this test program again with only the tests of the filter and the variable set, so that a
/// test can watch what happens in a process of its own (its exit, say); the child's exit code.
inline DWORD runInChild(const std::wstring& filter, const char* variable) {
    PROCESS_INFORMATION child = startChild(filter, variable);
    if (!child.hProcess)
        return noExitCode;
    DWORD code = noExitCode;
    if (::WaitForSingleObject(child.hProcess, 60000) == WAIT_OBJECT_0)
        ::GetExitCodeProcess(child.hProcess, &code);
    else
        ::TerminateProcess(child.hProcess, noExitCode);
    ::CloseHandle(child.hThread);
    ::CloseHandle(child.hProcess);
    return code;
}

/// Runs a routine that loads and unloads modules on a thread of its own; its exit code. Such a
/// thread may hang holding the loader lock: after a minute nothing but ending the process is safe.
inline DWORD runLoaderThread(LPTHREAD_START_ROUTINE routine) {
    HANDLE thread = ::CreateThread(nullptr, 0, routine, nullptr, 0, nullptr);
    if (!thread)
        return noExitCode;
    if (::WaitForSingleObject(thread, 60000) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "loading or unloading a module hung";
        ::TerminateProcess(::GetCurrentProcess(), 3);
    }
    DWORD code = noExitCode;
    ::GetExitCodeThread(thread, &code);
    ::CloseHandle(thread);
    return code;
}

} // namespace tavo::testing
