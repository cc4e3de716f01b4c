#pragma once
#include "core/memory/IMemoryBlock.h"
#include "core/object/P.h"
#include <cstdint>

namespace tavo {

/// A source of memory blocks that recycles released buffers.
class IMemoryManager : public virtual IBase {
public:
    /// A block whose size is exactly size (0 or less gives an empty block) and whose capacity can grow.
    virtual P<IMemoryBlock> getBlock(std::int32_t size) = 0;
    /// Frees every waiting buffer.
    virtual void purge() = 0;
    /// Half the capacity of the waiting buffers: the sum of their size classes' lower bounds.
    virtual std::uint32_t getCachedBytes() const = 0;
};

} // namespace tavo
