#pragma once
#include "core/object/CObject.h"
#include "core/services/IGUID.h"
#include <windows.h>

namespace tavo::win32 {

class IWin32GUID : public virtual IGUID {
public:
    /// Copies the 16 bytes.
    virtual void getGUID(GUID* out) const = 0;
};

/// One GUID value; both constructors raise CException "Error create GUID" when Windows fails.
class CGUID : public CObject, public virtual IWin32GUID {
public:
    /// A new GUID from the system's generator.
    CGUID();
    /// From the hyphenated 36-character form, with or without braces.
    explicit CGUID(const String& text);
    explicit CGUID(const GUID& value) : value_(value) {}

    String toString() const override;
    /// False for null; CCastError for an object that is not a GUID.
    bool equals(const IBase* other) const override;
    P<IGUID> fromString(const String& text) const override;
    void getGUID(GUID* out) const override { *out = value_; }

    const GUID& value() const { return value_; }

private:
    GUID value_{};
};

/// A GUID from its text, or null when the text is not one.
P<IGUID> makeGUIDFromText(const String& text);

} // namespace tavo::win32
