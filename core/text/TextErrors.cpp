#include "core/text/TextErrors.h"
#include "core/errors/CObjectError.h"

namespace tavo {

void raiseMethodNotImplemented() {
    throw CMethodNotImplementedError(String());
}

void raiseInvalidArgument(const String& message, const String& method) {
    throw CInvalidArgError(message, method);
}

void raiseInvalidObjectState(const String& detail) {
    throw CInvalidObjectStateError(detail);
}

} // namespace tavo
