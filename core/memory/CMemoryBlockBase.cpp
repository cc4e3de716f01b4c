#include "core/memory/CMemoryBlockBase.h"
#include "core/errors/CException.h"
#include "core/text/String.h"
#include <cstring>

namespace tavo {

CMemoryBlockBase::~CMemoryBlockBase() {
    delete[] data_;
}

void CMemoryBlockBase::ensureCapacity(std::int32_t n) {
    if (capacity_ < n)
        setCapacity(n);
}

void CMemoryBlockBase::setSize(std::int32_t n) {
    ensureCapacity(n);
    size_ = n;
}

void CMemoryBlockBase::fill(std::uint8_t value) {
    makeOwned();
    if (size_ > 0)
        std::memset(data_, value, static_cast<std::size_t>(size_));
}

std::int32_t CMemoryBlockBase::compareTo(const IMemoryBlock& other) const {
    if (size_ != other.getSize())
        return size_ - other.getSize();
    if (size_ == 0)
        return 0;
    const int order = std::memcmp(data_, other.getData(), static_cast<std::size_t>(size_));
    return (order > 0) - (order < 0);
}

bool CMemoryBlockBase::startsWith(const IMemoryBlock& other) const {
    const std::int32_t length = other.getSize();
    if (length > size_)
        return false;
    return length <= 0 || std::memcmp(data_, other.getData(), static_cast<std::size_t>(length)) == 0;
}

void CMemoryBlockBase::remove(std::int32_t position, std::int32_t length) {
    makeOwned();
    const std::int32_t tail = size_ - position - length;
    if (tail > 0)
        std::memmove(data_ + position, data_ + position + length, static_cast<std::size_t>(tail));
    size_ -= length;
}

void CMemoryBlockBase::assign(const IMemoryBlock& other) {
    setData(other.getData(), other.getSize());
}

std::uint8_t* CMemoryBlockBase::allocateBuffer(std::int32_t n) {
    return allocateOrRaise(blockText, [n] { return new std::uint8_t[static_cast<std::size_t>(n)]; });
}

void CMemoryBlockBase::append(const void* data, std::int32_t length) {
    // Summed in 64 bits: a size past the 32-bit range is refused before the buffer is touched.
    const std::int32_t grown = bufferSizeOrRaise(std::int64_t{size_} + length, blockText);
    withDetachedSource(data, length, [&](const std::uint8_t* source) {
        const std::int32_t end = size_;
        setSize(grown);
        if (length > 0)
            // NOLINTNEXTLINE(clang-analyzer-unix.cstring.NullArg): setSize has allocated data_
            std::memcpy(data_ + end, source, static_cast<std::size_t>(length));
    });
}

void CMemoryBlockBase::write(ISerialWriter& writer) const {
    writer.writeCount(size_);
    writer.writeBytes(data_, size_);
}

bool CMemoryBlockBase::read(ISerialReader& reader) {
    const std::int32_t count = reader.readCount();
    if (count < 0)
        throw CError(String("The serialised memory block has a negative size."), String(String::null));
    setSize(count);
    reader.readBytes(data_, count);
    return true;
}

} // namespace tavo
