#include "core/services/CGlobalObjFactory.h"
#include "core/services/Mutexes.h"
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace tavo {

namespace {

// The instance lives in storage that is never destroyed by itself: its teardown is registered when
// the registry is built, after the mutex factory and the global static mutex, so it runs before them.
union InstanceStorage {
    CGlobalObjFactory::Instance value;
    constexpr InstanceStorage() : value() {}
    ~InstanceStorage() {}
};
constinit InstanceStorage theInstance;
constinit bool created = false;
constinit std::atomic<bool> abandoned{false};

bool holds(const volatile std::uint32_t (&words)[2], const std::uint32_t (&expected)[2]) {
    return __atomic_load_n(&words[0], __ATOMIC_ACQUIRE) == expected[0] &&
           __atomic_load_n(&words[1], __ATOMIC_ACQUIRE) == expected[1];
}

void write(volatile std::uint32_t (&words)[2], const std::uint32_t (&values)[2]) {
    __atomic_store_n(&words[0], values[0], __ATOMIC_RELEASE);
    __atomic_store_n(&words[1], values[1], __ATOMIC_RELEASE);
}

constexpr std::uint32_t cleared[2] = {0, 0};

struct InstanceTeardown {
    ~InstanceTeardown() {
        if (abandoned.load(std::memory_order_acquire))
            return;
        CGlobalObjFactory::Instance& instance = theInstance.value;
        write(instance.completion, cleared);
        write(instance.destruction, CGlobalObjFactory::destructionWords);
        if (instance.registry)
            instance.registry->disposeHolders();
        instance.registry.reset();
    }
};

void buildOnce() {
    CMutexLocker guard(getGlobalStaticMutex());
    if (created)
        return;
    created = true;
    CGlobalObjFactory::Instance& instance = theInstance.value;
    write(instance.completion, cleared);
    try {
        P<CGlobalObjFactory> registry = CGlobalObjFactory::make();
        static InstanceTeardown teardown;
        instance.registry = std::move(registry);
    } catch (...) {
        created = false;
        throw;
    }
    write(instance.completion, CGlobalObjFactory::completionWords);
}

} // namespace

P<CGlobalObjFactory>& CGlobalObjFactory::instance() {
    Instance& instance = theInstance.value;
    for (;;) {
        if (holds(instance.completion, completionWords))
            return instance.registry;
        if (holds(instance.destruction, destructionWords)) {
            if (instance.registry)
                return instance.registry;
            throw std::logic_error("The service registry has already been destroyed.");
        }
        buildOnce();
        if (!holds(instance.completion, completionWords))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void CGlobalObjFactory::abandonAtProcessEnd() {
    abandoned.store(true, std::memory_order_release);
}

P<CGlobalObjFactory> CGlobalObjFactory::make() {
    P<CGlobalObjFactory> registry;
    registry.adopt(new CGlobalObjFactory());
    return registry;
}

CGlobalObjFactory::CGlobalObjFactory()
    : mutexFactory_(createMutexFactory()), creationMutex_(mutexFactory_->createMutex()),
      mapMutex_(mutexFactory_->createMutex()) {}

CGlobalObjFactory::~CGlobalObjFactory() {
    disposeHolders();
    holders_.clear();
    creationMutex_.reset();
    mutexFactory_.reset();
    mapMutex_.reset();
}

void* CGlobalObjFactory::find(const void* key) {
    CMutexLocker guard(mapMutex_);
    return findUnlocked(key);
}

void* CGlobalObjFactory::findUnlocked(const void* key) {
    auto found = holders_.find(key);
    return found == holders_.end() ? nullptr : found->second->get();
}

void CGlobalObjFactory::store(const void* key, std::unique_ptr<IPtrHolder> holder) {
    CMutexLocker guard(mapMutex_);
    creationOrder_.emplace_back(key, holder.get());
    try {
        holders_.emplace(key, holder.get());
    } catch (...) {
        creationOrder_.pop_back();
        throw;
    }
    static_cast<void>(holder.release()); // holders_ owns it from here on
}

void CGlobalObjFactory::refuseCreationWhileDisposing() const {
    if (disposing_)
        throw std::logic_error("The service registry is being disposed and creates no services.");
}

void CGlobalObjFactory::disposeHolders() {
    {
        CMutexLocker guard(mapMutex_);
        disposing_ = true;
    }
    for (;;) {
        IPtrHolder* holder = nullptr;
        {
            CMutexLocker guard(mapMutex_);
            if (creationOrder_.empty())
                break;
            auto [key, newest] = creationOrder_.back();
            creationOrder_.pop_back();
            holders_.erase(key);
            holder = newest;
        }
        holder->dispose();
    }
}

} // namespace tavo
