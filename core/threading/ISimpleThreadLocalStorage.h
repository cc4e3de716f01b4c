#pragma once
#include "core/object/IBase.h"
#include "core/object/P.h"

namespace tavo {

/// One operating-system per-thread slot holding a raw pointer; nothing is released with it.
class ISimpleThreadLocalStorage : public virtual IBase {
public:
    /// False when the platform refused the value.
    virtual bool setValue(void* value) = 0;
    /// Null for a thread that never set it.
    virtual void* getValue() = 0;
};

class ISimpleThreadLocalStorageFactory : public virtual IBase {
public:
    virtual P<ISimpleThreadLocalStorage> createThreadLocalStorage() = 0;
};

} // namespace tavo
