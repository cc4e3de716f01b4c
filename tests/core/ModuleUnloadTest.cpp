/*
 * Loads, runs and unloads a probe module three times on a thread of its own; the thread's exit
 * code names the step that failed, 0 meaning none.
 */
#include "tests/support/Isolation.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>

namespace {

DWORD WINAPI loadRunAndUnload(void*) {
    for (int cycle = 0; cycle < 3; ++cycle) {
        HMODULE module = ::LoadLibraryW(L"registry_probe.dll");
        if (!module)
            return 2;
        auto run = reinterpret_cast<int (*)()>(::GetProcAddress(module, "registryProbeRun"));
        int result = run ? run() : 0;
        ::SetEnvironmentVariableW(L"ROLLCAST_PROBE_DEPARTURE", nullptr);
        if (!::FreeLibrary(module) || result != 1)
            return 3;
        // The variable belongs to the process, so it can be read after the module is gone; unset,
        // it leaves the buffer empty.
        wchar_t departure[16] = L"";
        ::GetEnvironmentVariableW(L"ROLLCAST_PROBE_DEPARTURE", departure, 16);
        if (std::wcscmp(departure, L"served") != 0)
            return 4;
    }
    return 0;
}

TEST(ServiceRegistryModule, UnloadsAndLoadsAgainWithoutHanging) {
    EXPECT_EQ(tavo::testing::runLoaderThread(loadRunAndUnload), 0u)
        << "2: not loaded, 3: a service failed, 4: a departing service was not served";
}

} // namespace
