#pragma once
#include "core/object/IBase.h"
#include <cstdint>

namespace tavo {

/// Numbers that are unique within the process and, in practice, beyond it.
class IUniqueNumberGenerator : public virtual IBase {
public:
    virtual std::int64_t getUniqueNumber() = 0;
};

} // namespace tavo
