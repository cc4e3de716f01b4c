#pragma once
#include "core/memory/IMemoryManager.h"
#include "core/object/CObject.h"
#include <atomic>
#include <vector>

namespace tavo {

class CCachedMemoryBlock;
class IMutex;

/// A pool of buffers in power-of-two size classes: class c serves the sizes 2^c to 2^(c+1)-1 with a
/// buffer of 2^(c+1) bytes. Requests beyond the last class get plain blocks. Each class has its own
/// mutex; no two are ever held at once.
class CMemoryManager : public CObject, public virtual IMemoryManager {
public:
    /// Streams use 30 classes (buffers of 2 bytes to 1 GiB).
    static constexpr std::int32_t streamClassCount = 30;
    /// A 31st class would need buffers of 2 GiB, past a block's 32-bit capacity.
    static constexpr std::int32_t largestClassCount = 30;

    /// At most largestClassCount classes; larger requests get plain blocks.
    explicit CMemoryManager(std::int32_t classCount);
    ~CMemoryManager() override;

    P<IMemoryBlock> getBlock(std::int32_t size) override;
    void purge() override;
    std::uint32_t getCachedBytes() const override { return cachedBytes_; }

    /// The index of the highest set bit of size; sizes below 1 belong to class 0.
    static std::int32_t sizeClassOf(std::int32_t size);
    static std::int32_t capacityOfClass(std::int32_t sizeClass) { return 2 << sizeClass; }

private:
    friend class CCachedMemoryBlock;

    struct SizeClass {
        P<IMutex> mutex;
        CCachedMemoryBlock* waiting = nullptr;
    };

    /// Puts a block whose last reference went at the head of its class's free list.
    void takeBack(CCachedMemoryBlock* block);

    /// The counter is compared with this limit after every return; at its maximum it never purges.
    std::uint32_t cacheLimit_ = 0xFFFFFFFFu;
    std::atomic<std::uint32_t> cachedBytes_{0};
    std::vector<SizeClass> classes_;
};

} // namespace tavo
