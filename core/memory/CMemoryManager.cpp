#include "core/memory/CMemoryManager.h"
#include "core/memory/CCachedMemoryBlock.h"
#include "core/memory/CMemoryBlock.h"
#include "core/services/CMutexLocker.h"
#include "core/services/Mutexes.h"
#include <algorithm>
#include <bit>

namespace tavo {

CMemoryManager::CMemoryManager(std::int32_t classCount)
    : classes_(static_cast<std::size_t>(std::clamp(classCount, 0, largestClassCount))) {
    for (SizeClass& sizeClass : classes_)
        sizeClass.mutex = createMutex();
}

CMemoryManager::~CMemoryManager() {
    CMemoryManager::purge();
}

std::int32_t CMemoryManager::sizeClassOf(std::int32_t size) {
    return size < 1 ? 0 : static_cast<std::int32_t>(std::bit_width(static_cast<std::uint32_t>(size))) - 1;
}

P<IMemoryBlock> CMemoryManager::getBlock(std::int32_t size) {
    if (size < 0)
        size = 0;
    const std::int32_t c = sizeClassOf(size);
    if (c >= static_cast<std::int32_t>(classes_.size()))
        return makeMemoryBlock(size);
    SizeClass& sizeClass = classes_[static_cast<std::size_t>(c)];
    P<IMemoryBlock> result;
    {
        CMutexLocker lock(sizeClass.mutex.get());
        if (CCachedMemoryBlock* block = sizeClass.waiting) {
            sizeClass.waiting = block->next_;
            block->next_ = nullptr;
            block->size_ = size;
            block->owner_ = this;
            result = block;
            cachedBytes_ -= 1u << c;
        }
    }
    if (!result)
        result.adopt(new CCachedMemoryBlock(P<CMemoryManager>(this), size, c));
    return result;
}

void CMemoryManager::takeBack(CCachedMemoryBlock* block) {
    const std::int32_t c = block->sizeClass_;
    SizeClass& sizeClass = classes_[static_cast<std::size_t>(c)];
    {
        CMutexLocker lock(sizeClass.mutex.get());
        block->next_ = sizeClass.waiting;
        sizeClass.waiting = block;
    }
    if ((cachedBytes_ += 1u << c) > cacheLimit_)
        purge();
}

void CMemoryManager::purge() {
    for (std::size_t c = 0; c < classes_.size(); ++c) {
        CMutexLocker lock(classes_[c].mutex.get());
        while (CCachedMemoryBlock* block = classes_[c].waiting) {
            classes_[c].waiting = block->next_;
            delete block;
            cachedBytes_ -= 1u << c;
        }
    }
}

} // namespace tavo
