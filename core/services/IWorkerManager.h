#pragma once
#include "core/services/IWorker.h"

namespace tavo {

/// Runs its workers when it is run itself; its period combines theirs. A manager is a worker too,
/// so managers nest.
class IWorkerManager : public virtual IWorker {
public:
    /// The entry holds no reference: the worker removes itself before it dies.
    virtual void addWorker(IWorker* worker) = 0;
    /// The entry holds a reference until the worker is removed.
    virtual void addWorkerReferenced(IWorker* worker) = 0;
    virtual void removeWorker(IWorker* worker) = 0;
    /// Told by a worker whose period changed.
    virtual void recomputePeriod(IWorker* worker) = 0;
};

} // namespace tavo
