#pragma once
#include <windows.h>

namespace tavo::win32 {

class CSystem;

/// Offers the message to the facade's message handlers (none for a null facade); unless one
/// consumes it, translates and dispatches it.
void dispatchMessage(CSystem* system, const MSG& message);

/// Takes one message of any window of the thread off the queue and dispatches it through the
/// facade; false when none was waiting. A WM_QUIT also requests the facade's quit.
bool dispatchPendingMessage(CSystem* system);
/// Waits for one message of the thread and dispatches it through the facade; a WM_QUIT also
/// requests the facade's quit.
void waitAndDispatchMessage(CSystem* system);

/// The same through the process's facade, which is created on the calling thread when none exists.
bool dispatchPendingMessage();
void waitAndDispatchMessage();

} // namespace tavo::win32
