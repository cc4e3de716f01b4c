#include "win32/system/CWindowTimer.h"
#include "core/errors/CObjectError.h"
#include "core/localizer/Localized.h"
#include "core/text/String.h"
#include "win32/system/FrailDispatch.h"

namespace tavo::win32 {

CWindowTimer::CWindowTimer(HWND parent, std::int32_t interval) : CMessageWindow(parent), interval_(interval) {}

CWindowTimer::~CWindowTimer() {
    stop();
}

void CWindowTimer::setInterval(std::int32_t milliseconds) {
    if (milliseconds < 0)
        throw CInvalidArgError(
            localized("tavo.win32.CWindowTimer.IntervalGEZero", "window timer intervals have to be >=0"),
            String(String::null));
    interval_ = milliseconds;
    if (isRunning())
        restart();
}

void CWindowTimer::restart() {
    stop();
    if (HWND hwnd = getHandle())
        timerId_ = ::SetTimer(hwnd, timerIdentifier, static_cast<UINT>(interval_), nullptr);
}

void CWindowTimer::stop() {
    if (timerId_ != 0) {
        if (HWND hwnd = getHandle())
            ::KillTimer(hwnd, timerId_);
        timerId_ = 0;
    }
    removeQueuedTicks();
}

void CWindowTimer::removeQueuedTicks() {
    HWND hwnd = getHandle();
    if (!hwnd)
        return;
    MSG message;
    while (::PeekMessageW(&message, hwnd, WM_TIMER, WM_TIMER, PM_REMOVE)) {
    }
}

void CWindowTimer::addTimerListener(ITimerListener* listener) {
    timerListeners_.add(listener, false);
}

bool CWindowTimer::removeTimerListener(ITimerListener* listener) {
    return timerListeners_.remove(listener);
}

LRESULT CWindowTimer::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_TIMER)
        return CMessageWindow::onMessage(message, wParam, lParam);
    if (timerId_ != 0 && wParam == timerId_)
        fireTimer();
    return 0;
}

void CWindowTimer::fireTimer() {
    removeQueuedTicks();
    forEachLiveEntry(timerListeners_, DispatchOrder::LastToFirst,
                     [this](ITimerListener& listener) { listener.onTimer(this); });
}

} // namespace tavo::win32
