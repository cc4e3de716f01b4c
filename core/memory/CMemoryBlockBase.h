#pragma once
#include "core/errors/CException.h"
#include "core/memory/IMemoryBlock.h"
#include "core/object/CObject.h"
#include <functional>
#include <vector>

namespace tavo {

/// What an out-of-memory error of a memory block names.
inline constexpr const char* blockText = "memory block";

/// What every memory block shares: the buffer, its capacity and the size in use. Subclasses decide how
/// the buffer is replaced (setCapacity, setData) and whether it is owned (makeOwned). The buffer is
/// always allocated with new[] and freed with the block.
class CMemoryBlockBase : public CObject, public virtual IMemoryBlock {
public:
    ~CMemoryBlockBase() override;

    void ensureCapacity(std::int32_t n) override;
    std::int32_t getCapacity() const override { return capacity_; }
    void setSize(std::int32_t n) override;
    std::int32_t getSize() const override { return size_; }
    void fill(std::uint8_t value) override;
    const std::uint8_t* getData() const override { return data_; }
    std::uint8_t* getData() override { return data_; }
    std::int32_t compareTo(const IMemoryBlock& other) const override;
    bool startsWith(const IMemoryBlock& other) const override;
    void remove(std::int32_t position, std::int32_t length) override;
    void assign(const IMemoryBlock& other) override;
    void append(const void* data, std::int32_t length) override;

    /// The size as a 32-bit count, then the bytes.
    void write(ISerialWriter& writer) const override;
    /// A count, then that many bytes; a negative count raises CError and leaves the block unchanged.
    bool read(ISerialReader& reader) override;

protected:
    CMemoryBlockBase() = default;
    CMemoryBlockBase(const CMemoryBlockBase&) = delete;

    /// A new[] buffer of n bytes (n above 0); a failed allocation raises COutOfmemoryException.
    static std::uint8_t* allocateBuffer(std::int32_t n);

    /// Calls use with the source bytes, first copied aside when they lie in this block's buffer, which a
    /// reallocation would free.
    template <class Use>
    void withDetachedSource(const void* data, std::int32_t length, Use&& use) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        const bool inside = data_ && std::less_equal<>()(data_, bytes) && std::less<>()(bytes, data_ + capacity_);
        if (!inside || length <= 0) {
            use(bytes);
            return;
        }
        const auto copy = allocateOrRaise(blockText, [&] { return std::vector<std::uint8_t>(bytes, bytes + length); });
        use(copy.data());
    }

    std::uint8_t* data_ = nullptr;
    std::int32_t capacity_ = 0;
    std::int32_t size_ = 0;
};

} // namespace tavo
