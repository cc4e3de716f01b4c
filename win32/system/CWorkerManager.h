#pragma once
#include "core/object/CObject.h"
#include "core/services/IWorkerManager.h"
#include "data/collections/TFrailArray.h"
#include <cstdint>
#include <span>

namespace tavo {

/// The period that serves every worker: 0 when none asks for one, else the greatest common divisor
/// of the non-zero periods, never below 1.
std::int32_t combineWorkerPeriods(std::span<const std::int32_t> periods);

/// A cooperative scheduler: running it runs its workers, and its period combines theirs. Not locked:
/// its owner serialises the calls.
class CWorkerManager : public CObject, public virtual IWorkerManager {
public:
    CWorkerManager() = default;
    ~CWorkerManager() override;

    /// Runs the workers last first; a worker removed during the pass is skipped, one added waits for
    /// the next pass.
    void run() override;
    std::int64_t getLastRunTime() override;
    std::int32_t getPeriod() override;
    void attachManager(IWorkerManager* manager) override;
    bool detachManager(IWorkerManager* manager) override;
    void addWorker(IWorker* worker) override;
    void addWorkerReferenced(IWorker* worker) override;
    void removeWorker(IWorker* worker) override;
    void recomputePeriod(IWorker* worker) override;
    /// Recomputes the period from the workers and tells the managers this manager works for.
    virtual void recomputePeriod();

protected:
    void notifyManagers();
    void runWorkers();
    /// Milliseconds since 1900-01-01 00:00 UTC by the time service.
    static std::int64_t now();

    TFrailArray<IWorker> workers_;
    std::int32_t period_ = 0;
    std::int64_t lastRunTime_ = 0;
    TFrailArray<IWorkerManager> managers_;

private:
    void insertWorker(IWorker* worker, bool holdsReference);
};

} // namespace tavo
