#pragma once
#include "core/object/P.h"
#include "core/services/CMutexHolder.h"
#include "core/threading/IMutex.h"
#include "core/threading/IMutexFactory.h"

namespace tavo {

/// Guards one-time start-ups of process-wide objects; built on its first call.
CMutexHolder& getGlobalStaticMutex();
/// The mutex factory behind every lock but the service registry's own; kept outside the registry.
P<IMutexFactory>& getMutexFactory();
/// A new platform mutex factory.
P<IMutexFactory> createMutexFactory();
P<IMutexFactory> makeMutexFactory();
/// A new in-process mutex from the process-wide factory.
P<IMutex> createMutex();

} // namespace tavo
