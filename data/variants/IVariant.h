#pragma once
#include "core/object/IBase.h"
#include "core/object/P.h"
#include "core/text/String.h"

namespace tavo {

/// A JSON value. Kinds are told apart by an interface cast to the concrete class.
class IVariant : public virtual IBase {
public:
    /// The value as text (IBase::toString stays the object's type name).
    virtual String toText() const = 0;
    /// A new, independent deep copy.
    virtual P<IVariant> clone() const = 0;
};

} // namespace tavo
