#pragma once
#include "core/object/IBase.h"

namespace tavo {

/// Called by the facade's message loop each time the thread's queue has been emptied.
class IWorkLoopListener : public virtual IBase {
public:
    virtual void onIdle() = 0;
};

} // namespace tavo
