#pragma once
#include "core/object/CObject.h"
#include "core/object/IObjectDestructListener.h"
#include "data/collections/TFrailArray.h"
#include <cstdint>
#include <windows.h>

namespace tavo::win32 {

/// A hidden popup window of a class of its own that hands every message to its listeners. The
/// window belongs to the thread that made the object: only that thread's loop delivers its messages,
/// and only that thread can destroy it. An object released on another thread leaves its window to
/// close itself on its own thread, and no message of it reaches the object any more.
class CMessageWindow : public CObject {
public:
    class IMessageListener : public virtual IBase {
    public:
        virtual void onMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    };

    static constexpr const wchar_t* windowClassName = L"tavo.win32.CMessageWindow.WindowClass";

    /// Raises CError "Error creating window." when Windows makes no window.
    explicit CMessageWindow(HWND parent);
    ~CMessageWindow() override;
    CMessageWindow(const CMessageWindow&) = delete;
    CMessageWindow& operator=(const CMessageWindow&) = delete;

    /// Null once the window is gone.
    HWND getHandle() const { return hwnd_; }

    /// The entries hold no reference: a listener removes itself before it dies.
    void addListener(IMessageListener* listener);
    bool removeListener(IMessageListener* listener);
    void addDestructListener(IObjectDestructListener* listener);
    bool removeDestructListener(IObjectDestructListener* listener);

    /// FALSE, posting nothing, once the window is gone.
    BOOL postMessage(UINT message, WPARAM wParam, LPARAM lParam);
    /// Tells the listeners, last first, then answers with the default processing.
    virtual LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);

    /// Windows of the class alive in the process; the class is registered while there are any.
    static std::int32_t getLiveWindowCount();
    static bool isWindowClassRegistered();

protected:
    void notifyListeners(UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct WindowSlot;

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void releaseWindow();

    HWND hwnd_ = nullptr;
    /// What the window's user data points at: the object while it lives; the window may outlive it.
    WindowSlot* slot_ = nullptr;
    TFrailArray<IMessageListener> listeners_;
    TFrailArray<IObjectDestructListener> destructListeners_;
};

} // namespace tavo::win32
