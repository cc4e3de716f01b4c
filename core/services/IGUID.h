#pragma once
#include "core/object/IBase.h"
#include "core/object/P.h"
#include "core/text/String.h"

namespace tavo {

class IGUID : public virtual IBase {
public:
    /// The braced upper-case form, such as {0123ABCD-...}.
    String toString() const override = 0;
    /// Compares the bytes; raises CCastError for an object that is no GUID.
    virtual bool equals(const IBase* other) const = 0;
    /// A GUID from its text, braces optional; null when the text is not one.
    virtual P<IGUID> fromString(const String& text) const = 0;
};

} // namespace tavo
