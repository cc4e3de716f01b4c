#pragma once
#include "core/object/IBase.h"

namespace tavo {

/// Work queued with ISystem::postAction, run once on the facade's thread by the next work-loop tick.
class IAction : public virtual IBase {
public:
    virtual void execute() = 0;
};

} // namespace tavo
