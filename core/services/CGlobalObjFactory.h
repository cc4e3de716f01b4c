#pragma once
#include "core/object/CObject.h"
#include "core/object/P.h"
#include "core/services/CMutexLocker.h"
#include "core/threading/IMutex.h"
#include "core/threading/IMutexFactory.h"
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <utility>

namespace tavo {

/// Fills an empty pointer with a new service and returns it.
template <class T>
using ServiceCreator = P<T>& (*)(P<T>&);

/// The process-wide service registry: one instance per key, made on first request by its creator,
/// disposed newest first when the module unloads.
class CGlobalObjFactory : public CObject {
public:
    /// Owner of one registered service; not counted.
    class IPtrHolder {
    public:
        virtual ~IPtrHolder() = default;
        /// Deletes the holder, dropping the registry's reference to the service.
        virtual void dispose() = 0;
        /// The address of the holder's smart-pointer cell.
        virtual void* get() = 0;
    };

    template <class T>
    class CPtrHolderImpl : public IPtrHolder {
    public:
        explicit CPtrHolderImpl(const P<T>& object) : cell_(new P<T>(object)) {}
        ~CPtrHolderImpl() override { delete cell_; }
        CPtrHolderImpl(const CPtrHolderImpl&) = delete;
        CPtrHolderImpl& operator=(const CPtrHolderImpl&) = delete;
        void dispose() override { delete this; }
        void* get() override { return cell_; }

    private:
        P<T>* cell_;
    };

    struct Instance {
        P<CGlobalObjFactory> registry;
        volatile std::uint32_t completion[2] = {0, 0};
        volatile std::uint32_t destruction[2] = {0, 0};
    };
    static constexpr std::uint32_t completionWords[2] = {0x3d92a405, 0x73df5089};
    static constexpr std::uint32_t destructionWords[2] = {0x4ea3b516, 0x84e0619a};

    /// The registry, built on the first call. While the module unloads it still serves the services
    /// not yet disposed; once it is gone a request raises std::logic_error.
    static P<CGlobalObjFactory>& instance();
    static P<CGlobalObjFactory> make();
    /// For a module detached because its process ends: the registry and its services are left as they are.
    /// The process's end frees them, and the threads it has already ended may have left their locks held and
    /// their windows and timers half used, so disposing them could wait for ever.
    static void abandonAtProcessEnd();

    ~CGlobalObjFactory() override;

    /// The registry's own cell for the key, created on a miss. A creator may ask for other services
    /// on the same thread. A creator that throws leaves the key missing.
    template <class T>
    P<T>& getObject(const void* key, ServiceCreator<T> creator) {
        if (void* cell = find(key))
            return *static_cast<P<T>*>(cell);
        CMutexLocker creating(creationMutex_);
        if (!findUnlocked(key)) {
            refuseCreationWhileDisposing();
            P<T> created;
            creator(created);
            store(key, std::make_unique<CPtrHolderImpl<T>>(created));
        }
        return *static_cast<P<T>*>(find(key));
    }

    /// Disposes every service, newest first; a service that asks for another while it goes is
    /// served only when that one still lives.
    void disposeHolders();

private:
    CGlobalObjFactory();

    void* find(const void* key);
    void* findUnlocked(const void* key);
    void store(const void* key, std::unique_ptr<IPtrHolder> holder);
    void refuseCreationWhileDisposing() const;

    std::map<const void*, IPtrHolder*> holders_;
    /// Each holder with its key, oldest at the front.
    std::deque<std::pair<const void*, IPtrHolder*>> creationOrder_;
    P<IMutexFactory> mutexFactory_;
    P<IMutex> creationMutex_;
    P<IMutex> mapMutex_;
    bool disposing_ = false;
};

/// The accessor pattern: the registry's cell for a key of the accessor's own.
template <class T>
P<T>& getService(const void* key, ServiceCreator<T> creator) {
    P<CGlobalObjFactory> registry = CGlobalObjFactory::instance();
    return registry->getObject<T>(key, creator);
}

} // namespace tavo
