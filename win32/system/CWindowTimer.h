#pragma once
#include "win32/system/CMessageWindow.h"

namespace tavo::win32 {

/// A message window with a Windows timer on it that calls its listeners on every tick. Ticks that
/// piled up while the thread was busy fire once.
class CWindowTimer : public CMessageWindow {
public:
    class ITimerListener : public virtual IBase {
    public:
        virtual void onTimer(CWindowTimer* timer) = 0;
    };

    static constexpr UINT_PTR timerIdentifier = 17;

    /// interval: milliseconds, 0 when not set yet. The timer starts stopped.
    explicit CWindowTimer(HWND parent, std::int32_t interval = 0);
    ~CWindowTimer() override;

    /// A running timer is set again with the new interval; a stopped one stays stopped. 0 runs at the
    /// system's shortest interval; a negative interval raises CInvalidArgError and changes nothing.
    void setInterval(std::int32_t milliseconds);
    std::int32_t getInterval() const { return interval_; }
    bool isRunning() const { return timerId_ != 0; }
    void restart();
    /// Also drops the ticks already queued.
    void stop();

    /// The entries hold no reference: a listener removes itself before it dies.
    void addTimerListener(ITimerListener* listener);
    bool removeTimerListener(ITimerListener* listener);

    /// A tick of this timer fires it; every WM_TIMER answers 0 without default processing.
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void fireTimer();
    void removeQueuedTicks();

    std::int32_t interval_ = 0;
    UINT_PTR timerId_ = 0;
    TFrailArray<ITimerListener> timerListeners_;
};

} // namespace tavo::win32
