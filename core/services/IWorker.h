#pragma once
#include "core/object/IBase.h"
#include <cstdint>

namespace tavo {

class IWorkerManager;

/// A piece of cooperative periodic work, run by the worker managers it is attached to.
class IWorker : public virtual IBase {
public:
    virtual void run() = 0;
    /// Milliseconds since 1900-01-01 00:00 UTC; 0 before the first run.
    virtual std::int64_t getLastRunTime() = 0;
    /// Milliseconds between runs; 0 when the worker asks for no period of its own.
    virtual std::int32_t getPeriod() = 0;
    virtual void attachManager(IWorkerManager* manager) = 0;
    virtual bool detachManager(IWorkerManager* manager) = 0;
};

} // namespace tavo
