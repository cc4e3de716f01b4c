#include "data/stores/CValueStoreManager.h"
#include "core/object/InterfaceCast.h"
#include "core/services/CGlobalObjFactory.h"
#include "core/services/CMutexLocker.h"
#include "core/services/Services.h"
#include "core/uri/IURI.h"
#include "data/collections/CArray.h"
#include "data/stores/CJsonValueStore.h"
#include "data/stores/CXmlValueStore.h"
#include <vector>

namespace tavo {

CValueStoreManager::CValueStoreManager() : factories_(makeEmptyArray()) {}

void CValueStoreManager::registerFactory(IValueStoreFactory* factory) {
    if (!factory)
        return;
    CMutexLocker locked(lock_);
    factories_->add(P<IBase>(factory));
}

void CValueStoreManager::unregisterFactory(IValueStoreFactory* factory) {
    CMutexLocker locked(lock_);
    factories_->remove(P<IBase>(factory));
}

P<IValueStore> CValueStoreManager::create(const IURI* uri, std::int32_t flags) {
    CMutexLocker locked(lock_);
    // A snapshot: a factory that unregisters while it runs changes only the next request.
    std::vector<P<IValueStoreFactory>> snapshot;
    snapshot.reserve(static_cast<std::size_t>(factories_->getCount()));
    for (std::int32_t i = 0; i < factories_->getCount(); ++i)
        snapshot.emplace_back(dynamic_cast<IValueStoreFactory*>(factories_->get(i)));
    for (const P<IValueStoreFactory>& factory : snapshot)
        if (factory)
            if (P<IValueStore> store = factory->create(uri, flags))
                return store;
    return nullptr;
}

namespace {

bool isFileWithExtension(const IURI* uri, const char* extension) {
    return uri && uri->isScheme(String("file")) && uri->isExtension(String(extension));
}

} // namespace

P<IValueStore> CXmlValueStoreFactory::create(const IURI* uri, std::int32_t flags) {
    if (!isFileWithExtension(uri, ".xml"))
        return nullptr;
    return makeP<CXmlValueStore>(uri, flags);
}

P<IValueStore> CJsonValueStoreFactory::create(const IURI* uri, std::int32_t flags) {
    if (!isFileWithExtension(uri, ".json"))
        return nullptr;
    return makeP<CJsonValueStore>(uri, flags);
}

P<IValueStoreManager> makeValueStoreManager() {
    return makeP<CValueStoreManager>();
}

P<IValueStoreManager>& getValueStoreManager() {
    static const char key = 0;
    return getService<IValueStoreManager>(&key, createValueStoreManagerService);
}
P<IValueStoreFactory> makeXmlValueStoreFactory() {
    return makeP<CXmlValueStoreFactory>();
}
P<IValueStoreFactory> makeJsonValueStoreFactory() {
    return makeP<CJsonValueStoreFactory>();
}

P<IValueStoreManager>& createValueStoreManagerService(P<IValueStoreManager>& service) {
    P<IValueStoreManager> manager = makeValueStoreManager();
    for (const P<IValueStoreFactory>& factory :
         {makeRegistryValueStoreFactory(), makeXmlValueStoreFactory(), makeJsonValueStoreFactory()})
        manager->registerFactory(factory.get());
    service = manager;
    return service;
}

} // namespace tavo
