#pragma once
#include "core/object/IBase.h"

namespace tavo {

/// Told when an object it watches is being destroyed.
class IObjectDestructListener : public virtual IBase {
public:
    virtual void onObjectDestruct(IBase* object) = 0;
};

} // namespace tavo
