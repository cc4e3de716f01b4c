#pragma once
#include "core/object/CObject.h"
#include "core/text/String.h"
#include "data/streams/CMemoryIOStream.h"

namespace tavo {

/// An input stream over a private copy of a C string, without its terminator; a wide text gives
/// its UTF-16 units, two bytes each, little-endian.
class CStringInStream : public CObject, public virtual IInStream {
public:
    explicit CStringInStream(const char* text);
    explicit CStringInStream(const wchar_t* text);
    /// A copy of length bytes.
    CStringInStream(const void* bytes, std::int32_t length);

    std::int64_t getPosition() override { return stream_->getPosition(); }
    std::int64_t getSize() override { return stream_->getSize(); }
    bool isClosed() override { return stream_->isClosed(); }
    void close() override { stream_->close(); }
    P<IURI> getURI() override { return nullptr; }
    void readFully(void* buffer, std::int32_t n) override { stream_->readFully(buffer, n); }
    std::int32_t read(void* buffer, std::int32_t n) override { return stream_->read(buffer, n); }
    void skipFully(std::int32_t n) override { stream_->skipFully(n); }
    std::int32_t skip(std::int32_t n) override { return stream_->skip(n); }
    bool isEOF() override { return stream_->isEOF(); }

private:
    P<CMemoryIOStream> stream_;
};

/// Collects bytes and hands them back as code-page text. Closing only changes what isClosed answers.
class CStringOutStream : public CObject, public virtual IOutStream {
public:
    /// 0 means 65,535 bytes to start with.
    explicit CStringOutStream(std::int32_t initialSize = 0);

    std::int64_t getPosition() override { return stream_->getPosition(); }
    std::int64_t getSize() override { return count_; }
    bool isClosed() override { return closed_; }
    void close() override { closed_ = true; }
    P<IURI> getURI() override { return nullptr; }
    void write(const void* data, std::int32_t n) override;
    std::int32_t writeCounted(const void* data, std::int32_t n) override;
    void flush() override { stream_->flush(); }

    /// The bytes written so far, read in the ANSI code page.
    String getString();

private:
    P<CMemoryIOStream> stream_;
    bool closed_ = false;
    std::int32_t count_ = 0;
};

} // namespace tavo
