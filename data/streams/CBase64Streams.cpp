#include "data/streams/CBase64Streams.h"
#include "core/memory/CMemoryManager.h"
#include "data/streams/Base64.h"
#include "data/streams/StreamErrors.h"
#include <algorithm>
#include <cstring>

namespace tavo {

namespace {

/// The pooled blocks of both filters: 1 MiB to start with.
constexpr std::int32_t filterBlockSize = 0x100000;
/// The chunk in which the input filter drains its source.
constexpr std::int32_t drainChunk = 1024;
/// The value the stream decoder gives a character that is not in the alphabet.
constexpr std::uint8_t streamDecoderForeign = 128;

P<IMemoryManager> managerOrOwn(IMemoryManager* memoryManager) {
    if (memoryManager)
        return P<IMemoryManager>(memoryManager);
    return makeP<CMemoryManager>(CMemoryManager::streamClassCount);
}

P<CMemoryIOStream> emptyPooledStream(IMemoryManager& memoryManager, std::int32_t capacity) {
    P<IMemoryBlock> block = allocateOrRaise("base64 buffer", [&] { return memoryManager.getBlock(capacity); });
    block->setSize(0);
    return makeP<CMemoryIOStream>(block);
}

template <class Vector>
void sizeOrRaise(Vector& vector, std::int64_t size) {
    static const char* const what = "base64 text";
    const std::int32_t length = bufferSizeOrRaise(size, what);
    allocateOrRaise(what, [&] { vector.resize(static_cast<std::size_t>(length)); });
}

} // namespace

CBase64OutStream::CBase64OutStream(IOutStream* target, IMemoryManager* memoryManager)
    : target_(target), memoryManager_(managerOrOwn(memoryManager)),
      buffer_(emptyPooledStream(*memoryManager_, filterBlockSize)) {}

CBase64OutStream::~CBase64OutStream() {
    try {
        if (!target_->isClosed())
            CBase64OutStream::flush();
    } catch (...) {
        // A destructor has no one to tell: the caller who needed the text flushed or closed first.
    }
}

std::int32_t CBase64OutStream::writeCounted(const void* data, std::int32_t n) {
    checkCount(n, "CBase64OutStream::write");
    return buffer_->writeCounted(data, n);
}

void CBase64OutStream::flush() {
    const std::int64_t size = buffer_->getSize();
    if (size == flushedSize_)
        return;
    P<IMemoryBlock> block = buffer_->getMemoryBlock();
    const std::vector<char> text = encode(block->getData(), static_cast<std::int32_t>(size));
    target_->write(text.data(), static_cast<std::int32_t>(text.size()));
    flushedSize_ = size;
    target_->flush();
}

void CBase64OutStream::close() {
    if (!target_->isClosed())
        flush();
    target_->close();
}

std::vector<char> CBase64OutStream::encode(const void* data, std::int32_t length) {
    checkCount(length, "CBase64OutStream::encode");
    const std::int64_t outLength = (8 * std::int64_t{length} + 5) / 6;
    std::vector<char> text;
    sizeOrRaise(text, outLength + 1);
    const std::int64_t written = base64EncodeInto(static_cast<const std::uint8_t*>(data), length, false, text.data());
    text[static_cast<std::size_t>(written)] = '\0';
    return text;
}

CBase64InStream::CBase64InStream(IInStream* source, IMemoryManager* memoryManager)
    : source_(source), memoryManager_(managerOrOwn(memoryManager)),
      decoded_(emptyPooledStream(*memoryManager_, filterBlockSize)) {}

bool CBase64InStream::isEOF() {
    return source_->isEOF() && decoded_->isEOF();
}

std::vector<std::uint8_t> CBase64InStream::decode(const std::uint8_t* text, std::int32_t length) {
    static const Base64Table table(streamDecoderForeign);
    const void* nul = std::memchr(text, 0, static_cast<std::size_t>(length > 0 ? length : 0));
    const std::int32_t n = nul ? static_cast<std::int32_t>(static_cast<const std::uint8_t*>(nul) - text) : length;
    const std::int64_t outLength = (6 * std::int64_t{n}) / 8;
    std::vector<std::uint8_t> out;
    sizeOrRaise(out, outLength + 1);
    std::int32_t o = 0;
    auto t = [&](std::int32_t i) -> unsigned { return table.values[text[i]]; };
    std::int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        out[o++] = static_cast<std::uint8_t>((t(i) << 2) | (t(i + 1) >> 4));
        out[o++] = static_cast<std::uint8_t>((t(i + 1) << 4) | (t(i + 2) >> 2));
        out[o++] = static_cast<std::uint8_t>((t(i + 2) << 6) | t(i + 3));
    }
    const std::int32_t tail = n - i;
    if (tail == 1) {
        out[o++] = static_cast<std::uint8_t>(t(i) << 2);
    } else if (tail >= 2) {
        out[o++] = static_cast<std::uint8_t>((t(i) << 2) | (t(i + 1) >> 4));
        if (tail == 2) {
            out[o++] = static_cast<std::uint8_t>(t(i + 1) << 4);
        } else {
            out[o++] = static_cast<std::uint8_t>((t(i + 1) << 4) | (t(i + 2) >> 2));
            out[o++] = static_cast<std::uint8_t>(t(i + 2) << 6);
        }
    }
    out.resize(static_cast<std::size_t>(outLength));
    return out;
}

void CBase64InStream::fill(std::int32_t n) {
    decoded_->clear();
    P<CMemoryIOStream> scratch = emptyPooledStream(*memoryManager_, std::max(n, filterBlockSize));
    scratch->writeFrom(source_.get(), nullptr, drainChunk, nullptr);
    P<IMemoryBlock> text = scratch->getMemoryBlock();
    const std::vector<std::uint8_t> bytes = decode(text->getData(), text->getSize());
    decoded_->write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    decoded_->seek(0);
}

template <class Step>
std::int32_t CBase64InStream::deliver(std::int32_t n, Step step) {
    checkCount(n, "CBase64InStream::read");
    std::int32_t total = 0;
    while (n > 0 && !isEOF()) {
        if (decoded_->isEOF() && !source_->isEOF())
            fill(n);
        const std::int32_t got = step(total, n);
        if (got <= 0 && decoded_->isEOF() && source_->isEOF())
            break;
        total += got;
        n -= got;
        position_ += got;
    }
    return total;
}

std::int32_t CBase64InStream::read(void* buffer, std::int32_t n) {
    auto* out = static_cast<std::uint8_t*>(buffer);
    return deliver(n, [&](std::int32_t done, std::int32_t rest) { return decoded_->read(out + done, rest); });
}

std::int32_t CBase64InStream::skip(std::int32_t n) {
    return deliver(n, [&](std::int32_t, std::int32_t rest) { return decoded_->skip(rest); });
}

} // namespace tavo
