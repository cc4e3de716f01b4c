#pragma once
#include "core/object/IBase.h"
#include <cstdint>

namespace tavo {

/// The version numbers of a file's version resource.
class IVersion : public virtual IBase {
public:
    virtual std::int32_t getMajor() = 0;
    virtual std::int32_t getMinor() = 0;
    virtual std::int32_t getRevision() = 0;
    virtual std::int32_t getBuild() = 0;
    virtual std::int32_t getExtraPart() = 0;
    virtual std::int32_t getVersionKind() = 0;
};

} // namespace tavo
