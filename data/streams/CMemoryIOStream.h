#pragma once
#include "core/memory/IMemoryBlock.h"
#include "core/object/CObject.h"
#include "core/services/CMutexHolder.h"
#include "data/streams/IStream.h"
#include "data/streams/TPositionMarker.h"

namespace tavo {

/// A seekable, resetable input/output stream over a memory block, which it shares rather than copies;
/// every operation holds the stream's own re-entrant lock. Writes grow the block geometrically.
class CMemoryIOStream : public CObject,
                        public virtual ISeekableIOStream,
                        public virtual ISeekableInStream,
                        public virtual ISeekableOutStream,
                        public virtual ISeekableStream {
public:
    using IMarker = TPositionMarkerFace<CMemoryIOStream>;
    using CMarker = TPositionMarker<CMemoryIOStream>;

    /// Without a block a new empty one is made; the URI is cloned.
    explicit CMemoryIOStream(const P<IMemoryBlock>& block = nullptr, const IURI* uri = nullptr);

    std::int64_t getPosition() override;
    std::int64_t getSize() override;
    bool isClosed() override;
    void close() override;
    P<IURI> getURI() override;

    std::int32_t read(void* buffer, std::int32_t n) override;
    void readFully(void* buffer, std::int32_t n) override;
    std::int32_t skip(std::int32_t n) override;
    void skipFully(std::int32_t n) override;
    bool isEOF() override;

    void write(const void* data, std::int32_t n) override;
    std::int32_t writeCounted(const void* data, std::int32_t n) override;
    void flush() override;

    P<IStreamMarker> mark() override;
    /// Accepts any memory-stream marker, only its position counts.
    void reset(IStreamMarker* marker) override;
    void seek(std::int64_t offset) override;
    void seekFromEnd(std::int64_t offset) override;
    void seekRelative(std::int64_t delta) override;

    P<IMemoryBlock> getMemoryBlock();
    /// Empties the block and goes back to 0.
    void clear();

private:
    void checkOpen() const;
    /// The position, brought back to the end when the block, which others may hold, has shrunk below it.
    std::int64_t position();

    CMutexHolder lock_;
    P<IMemoryBlock> block_;
    P<IURI> uri_;
    std::int64_t position_ = 0;
    bool closed_ = false;
};

} // namespace tavo
