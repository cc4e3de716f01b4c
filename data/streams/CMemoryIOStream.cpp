#include "data/streams/CMemoryIOStream.h"
#include "core/errors/CObjectError.h"
#include "core/errors/CURIError.h"
#include "core/memory/CMemoryBlock.h"
#include "core/object/InterfaceCast.h"
#include "core/services/CMutexLocker.h"
#include "core/uri/IURI.h"
#include "data/streams/StreamErrors.h"
#include <algorithm>
#include <cstring>
#include <limits>

namespace tavo {

namespace {

constexpr std::int64_t largestBlock = std::numeric_limits<std::int32_t>::max();

/// from + delta, or -1, which every seek refuses, when the sum passes the 64-bit range.
std::int64_t seekTarget(std::int64_t from, std::int64_t delta) {
    std::int64_t target = 0;
    return __builtin_add_overflow(from, delta, &target) ? -1 : target;
}

} // namespace

CMemoryIOStream::CMemoryIOStream(const P<IMemoryBlock>& block, const IURI* uri)
    : block_(block ? block : P<IMemoryBlock>(makeP<CMemoryBlock>())), uri_(cloneURI(uri)) {}

void CMemoryIOStream::checkOpen() const {
    if (closed_)
        throw CStreamClosedError();
}

std::int64_t CMemoryIOStream::position() {
    position_ = std::min<std::int64_t>(position_, block_->getSize());
    return position_;
}

std::int64_t CMemoryIOStream::getPosition() {
    CMutexLocker locked(lock_);
    return position();
}

std::int64_t CMemoryIOStream::getSize() {
    CMutexLocker locked(lock_);
    return block_->getSize();
}

bool CMemoryIOStream::isClosed() {
    CMutexLocker locked(lock_);
    return closed_;
}

void CMemoryIOStream::close() {
    CMutexLocker locked(lock_);
    closed_ = true;
}

P<IURI> CMemoryIOStream::getURI() {
    return uri_;
}

std::int32_t CMemoryIOStream::read(void* buffer, std::int32_t n) {
    CMutexLocker locked(lock_);
    checkOpen();
    checkCount(n, "CMemoryIOStream::read");
    const std::int64_t available = block_->getSize() - position();
    const auto count = static_cast<std::int32_t>(std::min<std::int64_t>(n, available));
    if (count > 0)
        std::memcpy(buffer, block_->getData() + position_, static_cast<std::size_t>(count));
    position_ += count;
    return count;
}

void CMemoryIOStream::readFully(void* buffer, std::int32_t n) {
    if (read(buffer, n) < n)
        throw CEndOfStreamError();
}

std::int32_t CMemoryIOStream::skip(std::int32_t n) {
    CMutexLocker locked(lock_);
    checkOpen();
    checkCount(n, "CMemoryIOStream::skip");
    const auto count = static_cast<std::int32_t>(std::min<std::int64_t>(n, block_->getSize() - position()));
    position_ += count;
    return count;
}

void CMemoryIOStream::skipFully(std::int32_t n) {
    if (skip(n) < n)
        throw CEndOfStreamError();
}

bool CMemoryIOStream::isEOF() {
    CMutexLocker locked(lock_);
    return position() >= block_->getSize();
}

void CMemoryIOStream::write(const void* data, std::int32_t n) {
    CMutexLocker locked(lock_);
    checkOpen();
    checkCount(n, "CMemoryIOStream::write");
    const std::int64_t end = position() + n;
    if (end > largestBlock)
        throw CInvalidArgError(String("count beyond the largest block"), String("CMemoryIOStream::write"), this);
    allocateOrRaise("memory stream", [&] {
        if (end >= block_->getCapacity())
            block_->ensureCapacity(
                static_cast<std::int32_t>(std::min<std::int64_t>(2 * std::int64_t{block_->getSize()}, largestBlock)));
        block_->ensureCapacity(static_cast<std::int32_t>(end));
    });
    if (block_->getCapacity() < end)
        raiseOutOfMemory("memory stream");
    if (n > 0)
        std::memcpy(block_->getData() + position_, data, static_cast<std::size_t>(n));
    position_ = end;
    if (position_ > block_->getSize())
        block_->setSize(static_cast<std::int32_t>(position_));
}

std::int32_t CMemoryIOStream::writeCounted(const void* data, std::int32_t n) {
    write(data, n);
    return n;
}

void CMemoryIOStream::flush() {
    CMutexLocker locked(lock_);
    checkOpen();
}

P<IStreamMarker> CMemoryIOStream::mark() {
    CMutexLocker locked(lock_);
    checkOpen();
    return makeP<CMarker>(position());
}

void CMemoryIOStream::reset(IStreamMarker* marker) {
    CMutexLocker locked(lock_);
    checkOpen();
    if (!marker)
        throw CInvalidArgError(String("marker"), String("CMemoryIOStream::reset"), this);
    const IMarker* own = interfaceCast<const IMarker>(marker);
    if (!own)
        throw CCastError(marker, typeid(IMarker));
    seek(own->getPosition());
}

void CMemoryIOStream::seek(std::int64_t offset) {
    CMutexLocker locked(lock_);
    checkOpen();
    if (offset < 0 || offset > block_->getSize())
        throw CInvalidArgError(String(String::null), String(String::null));
    position_ = offset;
}

void CMemoryIOStream::seekFromEnd(std::int64_t offset) {
    CMutexLocker locked(lock_);
    seek(seekTarget(block_->getSize(), offset));
}

void CMemoryIOStream::seekRelative(std::int64_t delta) {
    CMutexLocker locked(lock_);
    seek(seekTarget(position(), delta));
}

P<IMemoryBlock> CMemoryIOStream::getMemoryBlock() {
    CMutexLocker locked(lock_);
    return block_;
}

void CMemoryIOStream::clear() {
    CMutexLocker locked(lock_);
    block_->setSize(0);
    position_ = 0;
}

} // namespace tavo
