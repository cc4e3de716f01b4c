#pragma once
#include "core/memory/IMemoryManager.h"
#include "core/object/CObject.h"
#include "data/streams/CMemoryIOStream.h"
#include <vector>

namespace tavo {

/// Encodes everything written to it as unpadded base64 followed by one NUL byte. Each flush that
/// follows new bytes writes the complete encoding of all bytes so far; a flush with nothing new
/// writes nothing. Closing flushes first, then closes the target.
class CBase64OutStream : public CObject, public virtual IOutStream {
public:
    /// Without a memory manager a private one with 30 size classes is made.
    explicit CBase64OutStream(IOutStream* target, IMemoryManager* memoryManager = nullptr);
    ~CBase64OutStream() override;

    std::int64_t getPosition() override { return target_->getPosition(); }
    std::int64_t getSize() override { return target_->getSize(); }
    bool isClosed() override { return target_->isClosed(); }
    void close() override;
    P<IURI> getURI() override { return target_->getURI(); }
    void write(const void* data, std::int32_t n) override { writeCounted(data, n); }
    std::int32_t writeCounted(const void* data, std::int32_t n) override;
    void flush() override;

    /// The unpadded text of (8 * length + 5) / 6 characters, NUL-terminated.
    static std::vector<char> encode(const void* data, std::int32_t length);

private:
    P<IOutStream> target_;
    P<IMemoryManager> memoryManager_;
    P<CMemoryIOStream> buffer_;
    /// The buffer size at the last flush; -1 before the first.
    std::int64_t flushedSize_ = -1;
};

/// Decodes a text that CBase64OutStream wrote: everything up to the first NUL or the end, every
/// character counted as data. The first read drains and decodes the whole source. readFully and
/// skipFully return short without an error; the size is unknown (-1).
class CBase64InStream : public CObject, public virtual IInStream {
public:
    explicit CBase64InStream(IInStream* source, IMemoryManager* memoryManager = nullptr);

    std::int64_t getPosition() override { return position_; }
    std::int64_t getSize() override { return -1; }
    bool isClosed() override { return source_->isClosed(); }
    void close() override { source_->close(); }
    P<IURI> getURI() override { return source_->getURI(); }
    void readFully(void* buffer, std::int32_t n) override { read(buffer, n); }
    std::int32_t read(void* buffer, std::int32_t n) override;
    std::int32_t readVariant(void* buffer, std::int32_t n) override { return read(buffer, n); }
    void skipFully(std::int32_t n) override { skip(n); }
    std::int32_t skip(std::int32_t n) override;
    std::int32_t skipVariant(std::int32_t n) override { return skip(n); }
    bool isEOF() override;

    /// The bytes of a text that ends at its first NUL or at length.
    static std::vector<std::uint8_t> decode(const std::uint8_t* text, std::int32_t length);

private:
    void fill(std::int32_t n);
    template <class Step>
    std::int32_t deliver(std::int32_t n, Step step);

    P<IInStream> source_;
    P<IMemoryManager> memoryManager_;
    P<CMemoryIOStream> decoded_;
    std::int64_t position_ = 0;
};

} // namespace tavo
