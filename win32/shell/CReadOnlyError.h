#pragma once
#include "core/errors/CException.h"

namespace tavo {

/// Raised by objects asked to change what they cannot change; the description names the object.
class CReadOnlyError : public CError {
public:
    explicit CReadOnlyError(const String& description);
};

} // namespace tavo
