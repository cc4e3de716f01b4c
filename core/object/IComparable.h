#pragma once
#include "core/object/IBase.h"
#include <cstdint>

namespace tavo {

/// An object with an order: negative, 0 or positive as this object orders before, with or after
/// the other.
class IComparable : public virtual IBase {
public:
    virtual std::int32_t compareTo(const IBase* other) const = 0;
};

} // namespace tavo
