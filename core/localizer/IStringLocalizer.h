#pragma once
#include "core/object/IBase.h"
#include "core/text/String.h"

namespace tavo {

/// Texts by message key, with an English default for keys it does not know.
class IStringLocalizer : public virtual IBase {
public:
    virtual void clear() = 0;
    /// Asked for the keys this localiser lacks; null removes it.
    virtual void setFallback(IStringLocalizer* fallback) = 0;
    virtual void set(const String& key, const String& text) = 0;
    virtual String localize(const String& key, const String& defaultText) = 0;
};

} // namespace tavo
