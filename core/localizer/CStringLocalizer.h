#pragma once
#include "core/localizer/IStringLocalizer.h"
#include "core/object/CObject.h"
#include "core/services/CMutexHolder.h"
#include <cstddef>
#include <unordered_map>

namespace tavo {

/// Keys are compared exactly, case included. A fallback is asked while this localiser's lock is
/// held, so a chain of fallbacks must not lead back into itself.
class CStringLocalizer : public CObject, public virtual IStringLocalizer {
public:
    CStringLocalizer() = default;

    void clear() override;
    /// Takes no lock: set it before the localiser is shared.
    void setFallback(IStringLocalizer* fallback) override;
    void set(const String& key, const String& text) override;
    /// An empty text counts as found.
    String localize(const String& key, const String& defaultText) override;

private:
    struct KeyHash {
        std::size_t operator()(const String& key) const { return static_cast<std::size_t>(key->hashCode()); }
    };

    std::unordered_map<String, String, KeyHash> texts_;
    P<IStringLocalizer> fallback_;
    CMutexHolder lock_;
};

} // namespace tavo
