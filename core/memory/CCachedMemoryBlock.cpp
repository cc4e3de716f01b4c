#include "core/memory/CCachedMemoryBlock.h"
#include "core/errors/CObjectError.h"
#include "core/memory/CMemoryManager.h"
#include "core/object/InterfaceCast.h"
#include <cstring>
#include <utility>

namespace tavo {

CCachedMemoryBlock::CCachedMemoryBlock(P<CMemoryManager> owner, std::int32_t size, std::int32_t sizeClass)
    : sizeClass_(sizeClass), owner_(std::move(owner)) {
    capacity_ = CMemoryManager::capacityOfClass(sizeClass);
    data_ = allocateBuffer(capacity_);
    size_ = size;
}

void CCachedMemoryBlock::release() const {
    if (!dropReference())
        return;
    auto* self = const_cast<CCachedMemoryBlock*>(this);
    if (!owner_) {
        destroyUnreferenced();
        return;
    }
    // The manager stays alive through this step even when the block held its last reference.
    P<CMemoryManager> manager = std::move(self->owner_);
    manager->takeBack(self);
}

void CCachedMemoryBlock::setCapacity(std::int32_t n) {
    if (capacity_ < n) {
        P<IMemoryBlock> larger = owner_->getBlock(n);
        auto* other = interfaceCast<CCachedMemoryBlock>(larger.get());
        if (!other)
            throw CCastError(larger.get(), typeid(CCachedMemoryBlock));
        std::uint8_t* buffer = other->data_;
        const std::int32_t capacity = other->capacity_;
        const std::int32_t sizeClass = other->sizeClass_;
        other->setBuffer(data_, capacity_, sizeClass_);
        other->size_ = size_;
        if (size_ > 0)
            std::memcpy(buffer, data_, static_cast<std::size_t>(size_));
        setBuffer(buffer, capacity, sizeClass);
    }
    if (n < size_)
        size_ = n < 0 ? 0 : n;
}

void CCachedMemoryBlock::setData(const void* data, std::int32_t length) {
    withDetachedSource(data, length, [&](const std::uint8_t* source) {
        ensureCapacity(length);
        if (length > 0)
            std::memmove(data_, source, static_cast<std::size_t>(length));
        size_ = length;
    });
}

void CCachedMemoryBlock::setBuffer(std::uint8_t* data, std::int32_t capacity, std::int32_t sizeClass) {
    data_ = data;
    capacity_ = capacity;
    sizeClass_ = sizeClass;
}

} // namespace tavo
