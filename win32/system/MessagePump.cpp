#include "win32/system/MessagePump.h"
#include "core/object/InterfaceCast.h"
#include "core/services/ISystem.h"
#include "core/services/Services.h"
#include "win32/system/CSystem.h"

namespace tavo::win32 {

namespace {

CSystem* processSystem() {
    return interfaceCast<CSystem>(getSystem().get(), true);
}

} // namespace

void dispatchMessage(CSystem* system, const MSG& message) {
    if (system && system->preTranslateMessage(message))
        return;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

bool dispatchPendingMessage(CSystem* system) {
    MSG message;
    if (!::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        return false;
    if (message.message == WM_QUIT && system)
        system->requestQuit();
    dispatchMessage(system, message);
    return true;
}

void waitAndDispatchMessage(CSystem* system) {
    MSG message;
    BOOL result = ::GetMessageW(&message, nullptr, 0, 0);
    if (result == -1)
        return;
    dispatchMessage(system, message);
    if (result == 0 && system)
        system->requestQuit();
}

bool dispatchPendingMessage() {
    return dispatchPendingMessage(processSystem());
}

void waitAndDispatchMessage() {
    waitAndDispatchMessage(processSystem());
}

} // namespace tavo::win32
