#pragma once
#include "core/object/CObject.h"
#include "core/services/CMutexHolder.h"
#include "data/streams/IStream.h"
#include "data/streams/TPositionMarker.h"
#include "win32/system/Handle.h"

namespace tavo::win32 {

/// A stream on a Windows file, readable, writable, resetable and seekable; each operation is one
/// call of the file API under the stream's own re-entrant lock, with no buffering.
class CDiskIOStream : public CObject,
                      public virtual ISeekableIOStream,
                      public virtual ISeekableInStream,
                      public virtual ISeekableOutStream,
                      public virtual ISeekableStream {
public:
    using IMarker = TPositionMarkerFace<CDiskIOStream>;
    using CMarker = TPositionMarker<CDiskIOStream>;

    /// Opens the file of a "file" URI or one without a scheme; access is a set of DiskAccess bits.
    CDiskIOStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition, std::uint32_t access,
                  bool deleteOnClose);

    std::int64_t getPosition() override;
    std::int64_t getSize() override;
    bool isClosed() override;
    /// Never raises; closing twice does nothing.
    void close() override;
    P<IURI> getURI() override { return uri_; }

    std::int32_t read(void* buffer, std::int32_t n) override;
    void readFully(void* buffer, std::int32_t n) override;
    /// Stops at the end of the file; from beyond the end it skips nothing.
    std::int32_t skip(std::int32_t n) override;
    /// Moves on by n whatever the size.
    void skipFully(std::int32_t n) override;
    bool isEOF() override;

    /// Writes all n bytes or raises.
    void write(const void* data, std::int32_t n) override;
    std::int32_t writeCounted(const void* data, std::int32_t n) override;
    void flush() override;

    P<IStreamMarker> mark() override;
    /// Accepts any disk-stream marker; only its position counts.
    void reset(IStreamMarker* marker) override;
    void seek(std::int64_t offset) override;
    void seekFromEnd(std::int64_t offset) override;
    void seekRelative(std::int64_t delta) override;

private:
    void checkOpen() const;
    std::int64_t movePointer(std::int64_t distance, unsigned long method);

    FileHandle handle_;
    CMutexHolder lock_;
    P<IURI> uri_;
};

} // namespace tavo::win32
