#pragma once
#include "core/object/IBase.h"
#include "core/object/P.h"
#include "core/threading/IMutex.h"

namespace tavo {

class String;

class IMutexFactory : public virtual IBase {
public:
    /// An unnamed in-process lock.
    virtual P<IMutex> createMutex() = 0;
    /// A lock shared by every process that names it.
    virtual P<IMutex> createGlobalMutex(const String& name) = 0;
};

} // namespace tavo
