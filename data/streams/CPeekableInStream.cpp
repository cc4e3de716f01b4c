#include "data/streams/CPeekableInStream.h"
#include "core/errors/CObjectError.h"
#include "core/memory/CMemoryManager.h"
#include "data/streams/StreamErrors.h"
#include <cstring>

namespace tavo {

CPeekableInStream::CPeekableInStream(IInStream* source)
    : source_(source), memoryManager_(makeP<CMemoryManager>(CMemoryManager::streamClassCount)) {}

void CPeekableInStream::beginLookahead(std::int32_t n) {
    if (!buffer_) {
        P<IMemoryBlock> block = memoryManager_->getBlock(n);
        block->setSize(0);
        buffer_ = makeP<CMemoryIOStream>(block);
    }
    if (mark_ == -1)
        mark_ = buffer_->getPosition();
}

void CPeekableInStream::rewind() {
    if (mark_ == -1)
        return;
    if (buffer_)
        buffer_->seek(mark_);
    mark_ = -1;
}

std::int32_t CPeekableInStream::peek(void* buffer, std::int32_t n) {
    checkCount(n, "CPeekableInStream::peek");
    beginLookahead(n);
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::int32_t copied = 0;
    if (!buffer_->isEOF())
        copied = buffer_->read(out, n);
    if (copied < n) {
        const std::int32_t more = source_->read(out + copied, n - copied);
        if (more > 0) {
            buffer_->write(out + copied, more);
            copied += more;
        }
    }
    return copied;
}

std::int64_t CPeekableInStream::getPeekPosition() {
    const std::int64_t sourcePosition = source_->getPosition();
    if (!buffer_)
        return sourcePosition;
    return sourcePosition + buffer_->getPosition() - buffer_->getSize();
}

std::int64_t CPeekableInStream::find(const IMemoryBlock* pattern, std::int32_t maxLookahead, ICancel* cancel) {
    if (!pattern)
        throw CInvalidArgError(String("pattern"), String("CPeekableInStream::find"), this);
    checkCount(maxLookahead, "CPeekableInStream::find");
    const std::int32_t patternSize = pattern->getSize();
    std::int64_t result = -1;
    if (patternSize > 0 && maxLookahead > 0) {
        P<IMemoryBlock> scratch = memoryManager_->getBlock(maxLookahead);
        const std::int32_t peeked = peek(scratch->getData(), maxLookahead);
        const std::uint8_t* bytes = scratch->getData();
        const std::uint8_t* wanted = pattern->getData();
        std::int32_t from = 0;
        while (from < peeked && !(cancel && cancel->isCancelled())) {
            const void* hit = std::memchr(bytes + from, wanted[0], static_cast<std::size_t>(peeked - from));
            if (!hit)
                break;
            const auto at = static_cast<std::int32_t>(static_cast<const std::uint8_t*>(hit) - bytes);
            if (peeked - at < patternSize)
                break;
            if (std::memcmp(bytes + at, wanted, static_cast<std::size_t>(patternSize)) == 0) {
                result = at;
                break;
            }
            from = at + 1;
        }
    }
    rewind();
    return result;
}

void CPeekableInStream::clearBuffer() {
    rewind();
    buffer_ = nullptr;
}

std::int64_t CPeekableInStream::getPosition() {
    rewind();
    return getPeekPosition();
}

template <class SourceRead>
std::int32_t CPeekableInStream::readThrough(void* buffer, std::int32_t n, SourceRead sourceRead) {
    checkCount(n, "CPeekableInStream::read");
    rewind();
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::int32_t total = 0;
    if (buffer_ && !buffer_->isEOF())
        total = buffer_->read(out, n);
    if (buffer_ && buffer_->isEOF())
        buffer_->clear(); // consumed: emptied for the next look-ahead rather than made anew
    if (total < n)
        total += sourceRead(out + total, n - total);
    return total;
}

std::int32_t CPeekableInStream::read(void* buffer, std::int32_t n) {
    return readThrough(buffer, n, [this](void* at, std::int32_t rest) { return source_->read(at, rest); });
}

std::int32_t CPeekableInStream::readVariant(void* buffer, std::int32_t n) {
    return readThrough(buffer, n, [this](void* at, std::int32_t rest) { return source_->readVariant(at, rest); });
}

void CPeekableInStream::readFully(void* buffer, std::int32_t n) {
    readThrough(buffer, n, [this](void* at, std::int32_t rest) {
        source_->readFully(at, rest);
        return rest;
    });
}

template <class SourceSkip>
std::int32_t CPeekableInStream::skipThrough(std::int32_t n, SourceSkip sourceSkip) {
    checkCount(n, "CPeekableInStream::skip");
    rewind();
    std::int32_t total = 0;
    if (buffer_) {
        total = buffer_->skip(n);
        if (buffer_->isEOF())
            buffer_->clear(); // kept, but emptied, so that skipping never piles bytes up
    }
    if (total < n)
        total += sourceSkip(n - total);
    return total;
}

std::int32_t CPeekableInStream::skip(std::int32_t n) {
    return skipThrough(n, [this](std::int32_t rest) { return source_->skip(rest); });
}

std::int32_t CPeekableInStream::skipVariant(std::int32_t n) {
    return skipThrough(n, [this](std::int32_t rest) { return source_->skipVariant(rest); });
}

void CPeekableInStream::skipFully(std::int32_t n) {
    skipThrough(n, [this](std::int32_t rest) {
        source_->skipFully(rest);
        return rest;
    });
}

bool CPeekableInStream::isEOF() {
    rewind();
    return source_->isEOF() && (!buffer_ || buffer_->isEOF());
}

} // namespace tavo
