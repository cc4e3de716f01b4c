/*
 * Lets threads wait for a signal held in a Windows event, and supplies the factory and service
 * functions that create such signals.
 */
#include "win32/threading/CSignalImpl.h"
#include "core/services/Services.h"
#include "win32/system/SystemError.h"

namespace tavo::win32 {

// TRUE makes the event manual-reset, so once set it lets every waiter through until reset is
// called; FALSE starts it unset.
CSignalImpl::CSignalImpl() : event_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    if (!event_)
        raiseError(::GetLastError(), String("Error creating event (%ERRORDESC%)."));
}

void CSignalImpl::set() {
    ::SetEvent(event_.get());
}

void CSignalImpl::reset() {
    ::ResetEvent(event_.get());
}

bool CSignalImpl::wait(std::int64_t milliseconds) {
    return ::WaitForSingleObject(event_.get(), static_cast<DWORD>(milliseconds)) == WAIT_OBJECT_0;
}

P<ISignal> CSignalFactory::createSignal() {
    return makeSignal();
}

} // namespace tavo::win32

namespace tavo {

P<ISignal> makeSignal() {
    return makeP<win32::CSignalImpl>();
}

P<ISignalFactory> makeSignalFactory() {
    return makeP<win32::CSignalFactory>();
}

// Puts a new factory in the caller's slot, replacing what it held, and returns that same slot.
P<ISignalFactory>& createSignalFactoryService(P<ISignalFactory>& service) {
    service = makeSignalFactory();
    return service;
}

} // namespace tavo
