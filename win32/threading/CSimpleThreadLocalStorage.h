#pragma once
#include "core/object/CObject.h"
#include "core/threading/ISimpleThreadLocalStorage.h"
#include <windows.h>

namespace tavo::win32 {

/// One Windows TLS slot, freed with the object. A slot that could not be allocated stores nothing.
class CSimpleThreadLocalStorage : public CObject, public virtual ISimpleThreadLocalStorage {
public:
    CSimpleThreadLocalStorage();
    ~CSimpleThreadLocalStorage() override;
    CSimpleThreadLocalStorage(const CSimpleThreadLocalStorage&) = delete;
    CSimpleThreadLocalStorage& operator=(const CSimpleThreadLocalStorage&) = delete;

    bool setValue(void* value) override;
    void* getValue() override;

private:
    DWORD index_;
};

class CSimpleThreadLocalStorageFactory : public CObject, public virtual ISimpleThreadLocalStorageFactory {
public:
    P<ISimpleThreadLocalStorage> createThreadLocalStorage() override;
};

} // namespace tavo::win32
