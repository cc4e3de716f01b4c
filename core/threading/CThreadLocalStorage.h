#pragma once
#include "core/object/CObject.h"
#include "core/object/P.h"
#include "core/threading/CThreadLocalStorageManager.h"
#include "core/threading/IThreadLocalStorage.h"
#include <cstdint>

namespace tavo {

/// A per-thread variable in a slot of the shared manager. It may be destroyed only when no other
/// thread still uses it.
class CThreadLocalStorage : public CObject, public virtual IThreadLocalStorage {
public:
    CThreadLocalStorage();
    ~CThreadLocalStorage() override;
    CThreadLocalStorage(const CThreadLocalStorage&) = delete;
    CThreadLocalStorage& operator=(const CThreadLocalStorage&) = delete;

    void setValue(void* value) override { manager_->setValue(slot_, value); }
    void* getValue() override { return manager_->getValue(slot_); }
    void setObject(IBase* object) override { manager_->setObject(slot_, object); }
    IBase* getObject() override { return manager_->getObject(slot_); }

private:
    std::int32_t slot_;
    P<CThreadLocalStorageManager> manager_;
};

} // namespace tavo
