#pragma once
#include "core/object/IBase.h"
#include <cstdint>

namespace tavo {

/// Progress of a copy or move; answering false asks the running operation to stop.
class IProgress : public virtual IBase {
public:
    virtual bool reportProgress(std::int64_t done, std::int64_t total) = 0;
    virtual bool reportFileProgress(const String& name, std::int64_t done, std::int64_t total) = 0;
};

} // namespace tavo
