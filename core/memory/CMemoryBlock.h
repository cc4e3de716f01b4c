#pragma once
#include "core/memory/CMemoryBlockBase.h"
#include "core/object/P.h"

namespace tavo {

/// The plain heap block: it always owns its buffer, which it reallocates to the exact capacity asked.
class CMemoryBlock : public CMemoryBlockBase {
public:
    /// A block of size bytes, copied from data when it is given; size 0 allocates nothing.
    explicit CMemoryBlock(std::int32_t size = 0, const void* data = nullptr);

    /// A new buffer of exactly n bytes (none for n <= 0); a capacity below the size truncates the content.
    void setCapacity(std::int32_t n) override;
    void setData(const void* data, std::int32_t length) override;
    /// Nothing to do: the buffer is always the block's own.
    void makeOwned() override {}
};

/// A new owned block whose size (not only its capacity) is size; its bytes are unspecified.
P<CMemoryBlock> makeMemoryBlock(std::int32_t size);

} // namespace tavo
