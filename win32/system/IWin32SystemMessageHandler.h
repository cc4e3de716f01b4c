#pragma once
#include "core/object/IBase.h"
#include <windows.h>

namespace tavo::win32 {

/// Offered each message of the facade's loops before it is dispatched.
class IWin32SystemMessageHandler : public virtual IBase {
public:
    /// True when the handler consumed the message.
    virtual bool handleMessage(const MSG& message) = 0;
};

} // namespace tavo::win32
