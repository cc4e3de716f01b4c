#pragma once
#include "core/object/IBase.h"
#include "core/object/P.h"
#include <cstdint>

namespace tavo {

/// A walk over const objects. Enumerations over arrays are live: they read the array's current
/// count and slots on every call.
class IConstEnum : public virtual IBase {
public:
    virtual bool hasNext() = 0;
    /// The number of elements covered, -1 when the enumeration announces none.
    virtual std::int32_t getCount() = 0;
    /// The next element with a reference; raises CEndOfEnumError past the end.
    virtual PC<IBase> nextConst() = 0;
    virtual void reset() = 0;
};

/// A walk over objects that may be changed.
class IEnum : public virtual IConstEnum, public virtual IBase {
public:
    /// The next element with a reference; raises CEndOfEnumError past the end.
    virtual P<IBase> next() = 0;
};

} // namespace tavo
