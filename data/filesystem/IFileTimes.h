#pragma once
#include "core/object/IBase.h"
#include <cstdint>

namespace tavo {

/// A file's three times, in milliseconds since 1900-01-01 00:00 UTC.
class IFileTimes : public virtual IBase {
public:
    virtual std::int64_t getCreationTime() const = 0;
    virtual std::int64_t getLastAccessTime() const = 0;
    virtual std::int64_t getLastWriteTime() const = 0;
};

} // namespace tavo
