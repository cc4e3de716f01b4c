// A module of nothing but the compiler's runtime, linked as rollcast.dll links it: on loading it uses thread-local
// storage and throws and catches an exception, as the first call of any C++ code does, and at unload it gives back
// the runtime's reserve for exceptions as rollcast.dll does. What it keeps per load and unload is the runtime's
// own, the floor against which the host's reload case measures the module.
#include <windows.h>

#include <stdexcept>

namespace __gnu_cxx {
void __freeres();
} // namespace __gnu_cxx

namespace {

thread_local int loads = 0;

struct CFirstUse {
    CFirstUse() {
        try {
            throw std::runtime_error("first use");
        } catch (const std::exception&) {
            ++loads;
        }
    }
};

CFirstUse firstUse;

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr)
        __gnu_cxx::__freeres();
    return TRUE;
}
