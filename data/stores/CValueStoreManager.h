#pragma once
#include "core/object/CObject.h"
#include "core/services/CMutexHolder.h"
#include "data/collections/IArray.h"
#include "data/stores/IValueStore.h"

namespace tavo {

/// The process's value-store manager: the first store that a registered factory makes, asked in
/// registration order under the manager's re-entrant lock (so a store's file is read under it).
class CValueStoreManager : public CObject, public virtual IValueStoreManager {
public:
    CValueStoreManager();

    void registerFactory(IValueStoreFactory* factory) override;
    void unregisterFactory(IValueStoreFactory* factory) override;
    P<IValueStore> create(const IURI* uri, std::int32_t flags) override;

private:
    P<IArray> factories_;
    CMutexHolder lock_;
};

/// Stores of "file" URIs whose extension is ".xml", any case.
class CXmlValueStoreFactory : public CObject, public virtual IValueStoreFactory {
public:
    P<IValueStore> create(const IURI* uri, std::int32_t flags) override;
};

/// Stores of "file" URIs whose extension is ".json", any case.
class CJsonValueStoreFactory : public CObject, public virtual IValueStoreFactory {
public:
    P<IValueStore> create(const IURI* uri, std::int32_t flags) override;
};

} // namespace tavo
