#include "core/memory/CMemoryBlock.h"
#include <cstring>

namespace tavo {

CMemoryBlock::CMemoryBlock(std::int32_t size, const void* data) {
    if (size <= 0)
        return;
    data_ = allocateBuffer(size);
    capacity_ = size_ = size;
    if (data)
        std::memcpy(data_, data, static_cast<std::size_t>(size));
}

void CMemoryBlock::setCapacity(std::int32_t n) {
    std::uint8_t* buffer = n > 0 ? allocateBuffer(n) : nullptr;
    if (n < size_)
        size_ = n < 0 ? 0 : n;
    if (size_ > 0)
        // NOLINTNEXTLINE(clang-analyzer-unix.cstring.NullArg): size_ > 0 only when n > 0, so buffer is allocated
        std::memcpy(buffer, data_, static_cast<std::size_t>(size_));
    delete[] data_;
    data_ = buffer;
    capacity_ = n > 0 ? n : 0;
}

void CMemoryBlock::setData(const void* data, std::int32_t length) {
    withDetachedSource(data, length, [&](const std::uint8_t* source) {
        setSize(length);
        if (length > 0)
            std::memmove(data_, source, static_cast<std::size_t>(length));
    });
}

P<CMemoryBlock> makeMemoryBlock(std::int32_t size) {
    return makeP<CMemoryBlock>(size);
}

} // namespace tavo
