#pragma once
#include "core/memory/IMemoryManager.h"
#include "core/object/CObject.h"
#include "data/streams/CMemoryIOStream.h"

namespace tavo {

/// Looking ahead without consuming: the bytes looked at are kept and given back to the next read.
class IPeekableInStream : public virtual IBase {
public:
    /// Continues where the previous peek stopped; returns the number of bytes copied.
    virtual std::int32_t peek(void* buffer, std::int32_t n) = 0;
    virtual std::int64_t getPeekPosition() = 0;
    /// The offset of the pattern within the next maxLookahead bytes, or -1; consumes nothing.
    virtual std::int64_t find(const IMemoryBlock* pattern, std::int32_t maxLookahead, ICancel* cancel) = 0;
    /// Gives the pending look-ahead back.
    virtual void dropMark() = 0;
    /// Gives the look-ahead back, then forgets the buffered bytes.
    virtual void clearBuffer() = 0;
};

/// A look-ahead filter over another input stream; used by one thread at a time.
class CPeekableInStream : public CObject, public virtual IInStream, public virtual IPeekableInStream {
public:
    explicit CPeekableInStream(IInStream* source);

    std::int32_t peek(void* buffer, std::int32_t n) override;
    std::int64_t getPeekPosition() override;
    std::int64_t find(const IMemoryBlock* pattern, std::int32_t maxLookahead, ICancel* cancel) override;
    void dropMark() override { rewind(); }
    void clearBuffer() override;

    std::int64_t getPosition() override;
    std::int64_t getSize() override { return source_->getSize(); }
    bool isClosed() override { return source_->isClosed(); }
    void close() override { source_->close(); }
    P<IURI> getURI() override { return source_->getURI(); }

    void readFully(void* buffer, std::int32_t n) override;
    std::int32_t read(void* buffer, std::int32_t n) override;
    std::int32_t readVariant(void* buffer, std::int32_t n) override;
    void skipFully(std::int32_t n) override;
    std::int32_t skip(std::int32_t n) override;
    std::int32_t skipVariant(std::int32_t n) override;
    bool isEOF() override;

private:
    void beginLookahead(std::int32_t n);
    void rewind();
    /// Reads from the buffer first, the rest through the given source operation.
    template <class SourceRead>
    std::int32_t readThrough(void* buffer, std::int32_t n, SourceRead sourceRead);
    template <class SourceSkip>
    std::int32_t skipThrough(std::int32_t n, SourceSkip sourceSkip);

    P<IInStream> source_;
    P<CMemoryIOStream> buffer_;
    P<IMemoryManager> memoryManager_;
    std::int64_t mark_ = -1;
};

} // namespace tavo
