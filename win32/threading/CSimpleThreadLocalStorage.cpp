/*
 * Keeps one pointer per thread in a Windows TLS slot that is allocated with the object and freed
 * with it. A failed allocation does not throw; it shows in setValue returning false.
 */
#include "win32/threading/CSimpleThreadLocalStorage.h"
#include "core/services/Services.h"

namespace tavo::win32 {

CSimpleThreadLocalStorage::CSimpleThreadLocalStorage() : index_(::TlsAlloc()) {}

CSimpleThreadLocalStorage::~CSimpleThreadLocalStorage() {
    // Freeing the slot does not free what the stored pointers refer to; that stays with whoever
    // set them.
    if (index_ != TLS_OUT_OF_INDEXES)
        ::TlsFree(index_);
}

bool CSimpleThreadLocalStorage::setValue(void* value) {
    return index_ != TLS_OUT_OF_INDEXES && ::TlsSetValue(index_, value);
}

// Null can mean that there is no slot, that this thread has set nothing, or that it stored null.
void* CSimpleThreadLocalStorage::getValue() {
    return index_ == TLS_OUT_OF_INDEXES ? nullptr : ::TlsGetValue(index_);
}

P<ISimpleThreadLocalStorage> CSimpleThreadLocalStorageFactory::createThreadLocalStorage() {
    return makeSimpleThreadLocalStorage();
}

} // namespace tavo::win32

namespace tavo {

P<ISimpleThreadLocalStorage> makeSimpleThreadLocalStorage() {
    return makeP<win32::CSimpleThreadLocalStorage>();
}

P<ISimpleThreadLocalStorageFactory> makeSimpleThreadLocalStorageFactory() {
    return makeP<win32::CSimpleThreadLocalStorageFactory>();
}

P<ISimpleThreadLocalStorageFactory>&
createSimpleThreadLocalStorageFactoryService(P<ISimpleThreadLocalStorageFactory>& service) {
    service = makeSimpleThreadLocalStorageFactory();
    return service;
}

} // namespace tavo
