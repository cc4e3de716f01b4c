#include "win32/system/CMessageWindow.h"
#include "core/errors/CException.h"
#include "core/localizer/Localized.h"
#include "core/object/P.h"
#include "core/text/String.h"
#include "win32/system/FrailDispatch.h"
#include <atomic>
#include <exception>
#include <string>
#include <type_traits>
#include <utility>

namespace tavo::win32 {

struct CMessageWindow::WindowSlot {
    std::atomic<CMessageWindow*> object;
};

namespace {

/// The background the class has always been registered with: the system brush of the menu colour.
const auto classBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_MENU + 1));

HINSTANCE classModule() {
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&classModule), &module);
    return module;
}

/// The window class is registered, under this module, with the first window and unregistered after
/// the last, so that no class of ours outlives the module that holds its window procedure. Its state
/// needs no destruction: windows may go while the module's other statics are destroyed.
class WindowClassLife {
public:
    /// Before a window is made.
    void acquire(WNDPROC procedure) {
        Guard guard(lock_);
        if (liveWindows_++ == 0)
            registerClass(procedure);
    }

    /// When a window is gone, or no longer sends its messages to this module. A window counts as gone
    /// from its last message on, while Windows still holds it: settle unregisters the class once
    /// DestroyWindow has returned.
    void release() {
        Guard guard(lock_);
        if (--liveWindows_ == 0)
            ::UnregisterClassW(CMessageWindow::windowClassName, classModule());
    }

    void settle() {
        Guard guard(lock_);
        if (liveWindows_ == 0)
            ::UnregisterClassW(CMessageWindow::windowClassName, classModule());
    }

    std::int32_t liveWindows() {
        Guard guard(lock_);
        return liveWindows_;
    }

private:
    class Guard {
    public:
        explicit Guard(SRWLOCK& lock) : lock_(lock) { ::AcquireSRWLockExclusive(&lock_); }
        ~Guard() { ::ReleaseSRWLockExclusive(&lock_); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        SRWLOCK& lock_;
    };

    static void registerClass(WNDPROC procedure) {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = classModule();
        windowClass.hbrBackground = classBackground;
        windowClass.lpszClassName = CMessageWindow::windowClassName;
        if (::RegisterClassW(&windowClass) || ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            return;
        // A class left behind by an earlier load of this module may name a procedure that is gone.
        WNDCLASSW existing{};
        if (::GetClassInfoW(classModule(), CMessageWindow::windowClassName, &existing) &&
            existing.lpfnWndProc != procedure && ::UnregisterClassW(CMessageWindow::windowClassName, classModule()))
            ::RegisterClassW(&windowClass);
    }

    SRWLOCK lock_ = SRWLOCK_INIT;
    std::int32_t liveWindows_ = 0;
};

constinit WindowClassLife windowClassLife;
static_assert(std::is_trivially_destructible_v<WindowClassLife>);

/// Errors must not unwind through Windows' own frames: they are reported on the debugger output.
void reportEscapedError(const char* text) {
    std::string line = "tavo.win32.CMessageWindow: an error escaped a window message: ";
    line += text ? text : "unknown error";
    line += "\n";
    ::OutputDebugStringA(line.c_str());
}

} // namespace

CMessageWindow::CMessageWindow(HWND parent) {
    windowClassLife.acquire(&windowProc);
    hwnd_ = ::CreateWindowExW(0, windowClassName, L"", WS_POPUP, 0, 0, 0, 0, parent, nullptr, classModule(), nullptr);
    if (!hwnd_) {
        windowClassLife.release();
        throw CError(localized("tavo.gui.win32.CreateWindowError", "Error creating window."));
    }
    slot_ = new WindowSlot{this};
    ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(slot_));
}

CMessageWindow::~CMessageWindow() {
    forEachLiveEntry(destructListeners_, DispatchOrder::LastToFirst,
                     [this](IObjectDestructListener& listener) { listener.onObjectDestruct(this); });
    releaseWindow();
}

void CMessageWindow::releaseWindow() {
    HWND hwnd = std::exchange(hwnd_, nullptr);
    WindowSlot* slot = std::exchange(slot_, nullptr);
    if (!hwnd)
        return;
    slot->object = nullptr;
    if (::GetWindowThreadProcessId(hwnd, nullptr) == ::GetCurrentThreadId() && ::DestroyWindow(hwnd)) {
        windowClassLife.settle();
        return;
    }
    // Only the owning thread may destroy the window: it is asked to close itself there. Where Windows
    // lets the procedure be replaced, no message of the window reaches this module any more.
    if (::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&::DefWindowProcW))) {
        delete slot;
        windowClassLife.release();
    }
    ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
}

void CMessageWindow::addListener(IMessageListener* listener) {
    listeners_.add(listener, false);
}

bool CMessageWindow::removeListener(IMessageListener* listener) {
    return listeners_.remove(listener);
}

void CMessageWindow::addDestructListener(IObjectDestructListener* listener) {
    destructListeners_.add(listener, false);
}

bool CMessageWindow::removeDestructListener(IObjectDestructListener* listener) {
    return destructListeners_.remove(listener);
}

BOOL CMessageWindow::postMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Without a window Windows would post to the calling thread, which may be another one.
    if (!hwnd_)
        return FALSE;
    return ::PostMessageW(hwnd_, message, wParam, lParam);
}

LRESULT CMessageWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = hwnd_;
    notifyListeners(message, wParam, lParam);
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

void CMessageWindow::notifyListeners(UINT message, WPARAM wParam, LPARAM lParam) {
    forEachLiveEntry(listeners_, DispatchOrder::LastToFirst,
                     [&](IMessageListener& listener) { listener.onMessage(message, wParam, lParam); });
}

std::int32_t CMessageWindow::getLiveWindowCount() {
    return windowClassLife.liveWindows();
}

bool CMessageWindow::isWindowClassRegistered() {
    WNDCLASSW existing{};
    return ::GetClassInfoW(classModule(), windowClassName, &existing) != FALSE;
}

LRESULT CALLBACK CMessageWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* slot = reinterpret_cast<WindowSlot*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    CMessageWindow* window = slot ? slot->object.load() : nullptr;
    LRESULT result = 0;
    if (!window) {
        result = ::DefWindowProcW(hwnd, message, wParam, lParam);
    } else {
        try {
            // Held so that a listener may drop the last other reference to the window it is called from.
            P<CMessageWindow> hold(window);
            result = window->onMessage(message, wParam, lParam);
            if (message == WM_NCDESTROY && window->hwnd_ == hwnd) {
                // Destroyed from outside, with its owner window: the handle is no longer the object's.
                window->hwnd_ = nullptr;
                window->slot_ = nullptr;
            }
        } catch (const std::exception& error) {
            reportEscapedError(error.what());
        } catch (...) {
            reportEscapedError(nullptr);
        }
    }
    if (message == WM_NCDESTROY && slot) {
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        delete slot;
        windowClassLife.release();
    }
    return result;
}

} // namespace tavo::win32
