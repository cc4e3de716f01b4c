/*
 * Declares the factory through which callers get both kinds of mutex as IMutex, without naming
 * their classes.
 */
#pragma once
#include "core/object/CObject.h"
#include "core/threading/IMutexFactory.h"

namespace tavo::win32 {

class CMutexFactory : public CObject, public virtual IMutexFactory {
public:
    P<IMutex> createMutex() override;
    P<IMutex> createGlobalMutex(const String& name) override;
};

} // namespace tavo::win32
