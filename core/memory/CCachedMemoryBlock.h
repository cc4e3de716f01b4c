#pragma once
#include "core/memory/CMemoryBlockBase.h"
#include "core/object/P.h"

namespace tavo {

class CMemoryManager;

/// A block from a memory manager's pool. Releasing its last reference hands it back to the pool with
/// its buffer instead of freeing it; growing swaps its buffer for a larger pooled one.
class CCachedMemoryBlock : public CMemoryBlockBase {
public:
    /// A block of the given size with a new buffer of its class's capacity (2 << sizeClass).
    CCachedMemoryBlock(P<CMemoryManager> owner, std::int32_t size, std::int32_t sizeClass);

    void release() const override;
    /// Takes a block of n bytes from the owner and swaps buffers with it, so the smaller buffer goes back
    /// to the pool; raises CCastError when the owner hands out a plain block. Never shrinks the buffer.
    void setCapacity(std::int32_t n) override;
    void setData(const void* data, std::int32_t length) override;
    /// Nothing to do: a pooled buffer is always the block's own.
    void makeOwned() override {}

    /// Replaces the buffer, its capacity and class without freeing anything.
    void setBuffer(std::uint8_t* data, std::int32_t capacity, std::int32_t sizeClass);
    std::int32_t getSizeClass() const { return sizeClass_; }

private:
    friend class CMemoryManager;

    std::int32_t sizeClass_;
    /// Null while the block waits in the pool: a waiting block keeps its manager alive no longer.
    P<CMemoryManager> owner_;
    /// The next block of the pool's free list while this one waits.
    CCachedMemoryBlock* next_ = nullptr;
};

} // namespace tavo
