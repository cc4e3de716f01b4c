#include "win32/system/CWorkerManager.h"
#include "core/services/ITimeManager.h"
#include "core/services/Services.h"
#include "win32/system/FrailDispatch.h"
#include "win32/system/Gcd.h"
#include <vector>

namespace tavo {

std::int32_t combineWorkerPeriods(std::span<const std::int32_t> periods) {
    std::int32_t period = 0;
    for (std::int32_t p : periods) {
        if (p == 0)
            continue;
        period = period == 0 ? p : gcd(p, period);
        if (period < 2)
            return 1;
    }
    return period;
}

CWorkerManager::~CWorkerManager() {
    for (std::int32_t i = workers_.getCount() - 1; i >= 0; --i)
        if (P<IWorker> worker = workers_.get(i))
            worker->detachManager(this);
    period_ = 0;
}

std::int64_t CWorkerManager::now() {
    return getTimeManager()->nowMilliseconds();
}

void CWorkerManager::run() {
    lastRunTime_ = now();
    runWorkers();
}

void CWorkerManager::runWorkers() {
    win32::forEachLiveEntry(workers_, win32::DispatchOrder::LastToFirst, [](IWorker& worker) { worker.run(); });
}

std::int64_t CWorkerManager::getLastRunTime() {
    return lastRunTime_;
}

std::int32_t CWorkerManager::getPeriod() {
    return period_;
}

void CWorkerManager::attachManager(IWorkerManager* manager) {
    managers_.add(manager, false);
}

bool CWorkerManager::detachManager(IWorkerManager* manager) {
    return managers_.remove(manager);
}

void CWorkerManager::addWorker(IWorker* worker) {
    insertWorker(worker, false);
}

void CWorkerManager::addWorkerReferenced(IWorker* worker) {
    insertWorker(worker, true);
}

void CWorkerManager::insertWorker(IWorker* worker, bool holdsReference) {
    workers_.add(worker, holdsReference);
    recomputePeriod();
    worker->attachManager(this);
}

void CWorkerManager::removeWorker(IWorker* worker) {
    worker->detachManager(this);
    workers_.remove(worker);
    recomputePeriod();
}

void CWorkerManager::recomputePeriod(IWorker*) {
    recomputePeriod();
}

void CWorkerManager::recomputePeriod() {
    std::vector<std::int32_t> periods;
    for (std::int32_t i = 0; i < workers_.getCount(); ++i)
        if (P<IWorker> worker = workers_.get(i))
            periods.push_back(worker->getPeriod());
    period_ = combineWorkerPeriods(periods);
    notifyManagers();
}

void CWorkerManager::notifyManagers() {
    for (std::int32_t i = managers_.getCount() - 1; i >= 0; --i)
        if (P<IWorkerManager> manager = managers_.get(i))
            manager->recomputePeriod(this);
}

} // namespace tavo
