#pragma once
#include "core/object/CObject.h"
#include "data/streams/CStreamFactoryBase.h"
#include "win32/streams/CDiskIOStream.h"

namespace tavo::win32 {

/// What both one-way views pass to their stream.
template <class... Faces>
class TDiskStreamView : public CObject, public virtual Faces... {
public:
    std::int64_t getPosition() override { return stream_->getPosition(); }
    std::int64_t getSize() override { return stream_->getSize(); }
    bool isClosed() override { return stream_->isClosed(); }
    void close() override { stream_->close(); }
    P<IURI> getURI() override { return stream_->getURI(); }
    P<IStreamMarker> mark() override { return stream_->mark(); }
    void reset(IStreamMarker* marker) override { stream_->reset(marker); }
    void seek(std::int64_t offset) override { stream_->seek(offset); }
    void seekFromEnd(std::int64_t offset) override { stream_->seekFromEnd(offset); }
    void seekRelative(std::int64_t delta) override { stream_->seekRelative(delta); }

protected:
    explicit TDiskStreamView(P<CDiskIOStream> stream) : stream_(std::move(stream)) {}
    ~TDiskStreamView() override { stream_->close(); }

    P<CDiskIOStream> stream_;
};

/// The input-only view: an existing file opened for reading.
class CDiskInStream : public TDiskStreamView<ISeekableInStream, ISeekableStream> {
public:
    CDiskInStream(const IURI* uri, std::int32_t shareMode);

    void readFully(void* buffer, std::int32_t n) override { stream_->readFully(buffer, n); }
    std::int32_t read(void* buffer, std::int32_t n) override { return stream_->read(buffer, n); }
    void skipFully(std::int32_t n) override { stream_->skipFully(n); }
    std::int32_t skip(std::int32_t n) override { return stream_->skip(n); }
    bool isEOF() override { return stream_->isEOF(); }
};

/// The output-only view.
class CDiskOutStream : public TDiskStreamView<ISeekableOutStream, ISeekableStream> {
public:
    CDiskOutStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition, bool deleteOnClose);

    void write(const void* data, std::int32_t n) override { stream_->write(data, n); }
    std::int32_t writeCounted(const void* data, std::int32_t n) override { return stream_->writeCounted(data, n); }
    void flush() override { stream_->flush(); }
};

/// Opens disk streams for "file" URIs and URIs without a scheme; any other scheme gives empty.
class CDiskStreamFactory : public CStreamFactoryBase {
public:
    P<IInStream> tryOpenInStream(const IURI* uri, std::int32_t shareMode) override;
    P<IResetableInStream> tryOpenResetableInStream(const IURI* uri, std::int32_t shareMode) override;
    P<ISeekableInStream> tryOpenSeekableInStream(const IURI* uri, std::int32_t shareMode) override;
    P<IOutStream> tryOpenOutStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                   bool deleteOnClose) override;
    P<IResetableOutStream> tryOpenResetableOutStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                                     bool deleteOnClose) override;
    P<ISeekableOutStream> tryOpenSeekableOutStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                                   bool deleteOnClose) override;
    P<IIOStream> tryOpenIOStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                 bool deleteOnClose) override;
    P<IResetableIOStream> tryOpenResetableIOStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                                   bool deleteOnClose) override;
    P<ISeekableIOStream> tryOpenSeekableIOStream(const IURI* uri, std::int32_t shareMode, std::int32_t disposition,
                                                 bool deleteOnClose) override;
};

} // namespace tavo::win32
