#include "tests/support/Isolation.h"
#include "win32/system/CMessageWindow.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace tavo::win32 {
namespace {

/// 0 when every cycle left neither window nor class behind; otherwise the step that failed.
DWORD WINAPI loadConvertAndUnload(void*) {
    for (int cycle = 0; cycle < 3; ++cycle) {
        HMODULE module = ::LoadLibraryW(L"registry_probe.dll");
        if (!module)
            return 2;
        auto run = reinterpret_cast<HWND (*)()>(reinterpret_cast<void*>(::GetProcAddress(module, "facadeProbeRun")));
        HWND window = run ? run() : nullptr;
        WNDCLASSW windowClass{};
        bool registered = ::GetClassInfoW(module, CMessageWindow::windowClassName, &windowClass);
        if (!::FreeLibrary(module) || !window || !registered)
            return 3;
        if (::IsWindow(window))
            return 4;
        if (::GetClassInfoW(module, CMessageWindow::windowClassName, &windowClass))
            return 5;
    }
    return 0;
}

TEST(SystemModule, UnloadingTheModuleTakesTheFacadesWindowsAndClassAway) {
    EXPECT_EQ(tavo::testing::runLoaderThread(loadConvertAndUnload), 0u)
        << "2: not loaded, 3: no facade window or class, 4: a window stayed, 5: the class stayed";
}

} // namespace
} // namespace tavo::win32
