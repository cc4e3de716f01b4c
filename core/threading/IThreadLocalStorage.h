#pragma once
#include "core/object/IBase.h"

namespace tavo {

/// One variable with a value of its own on every thread: a plain pointer and a counted object.
class IThreadLocalStorage : public virtual IBase {
public:
    /// The pointer is not owned.
    virtual void setValue(void* value) = 0;
    virtual void* getValue() = 0;
    /// Keeps a reference to the new object and releases the old one.
    virtual void setObject(IBase* object) = 0;
    /// Borrowed: the storage keeps its own reference.
    virtual IBase* getObject() = 0;
};

} // namespace tavo
