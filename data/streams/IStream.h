#pragma once
#include "core/object/IBase.h"
#include "core/object/P.h"
#include "core/uri/IURI.h"
#include <cstdint>

namespace tavo {

class IOutStream;

/// Asked before each chunk of a copy loop; true stops the copy.
class ICancel : public virtual IBase {
public:
    virtual bool isCancelled() = 0;
};

/// A position token made by the stream that marks; only streams of the same kind understand it.
class IStreamMarker : public virtual IBase {
public:
    /// Does nothing in every marker; the interface's one slot.
    virtual void touch() const = 0;
};

/// Positions and sizes are 64-bit byte counts; the count of one read, write or skip is a 32-bit
/// value that must not be negative.
class IStreamBase : public virtual IBase {
public:
    virtual std::int64_t getPosition() = 0;
    virtual std::int64_t getSize() = 0;
    virtual bool isClosed() = 0;
    virtual void close() = 0;
    /// Empty when the stream has no URI.
    virtual P<IURI> getURI() = 0;
};

class IInStream : public virtual IStreamBase {
public:
    /// Copies everything up to this stream's end into the target, in chunks of bufferSize bytes
    /// (a buffer is allocated when none is given), asking the cancel object before each chunk.
    /// A bufferSize below 1 raises CInvalidArgError.
    virtual void copyTo(IOutStream* target, void* buffer, std::int32_t bufferSize, ICancel* cancel);
    /// Raises CEndOfStreamError when the end comes first (each stream says what it consumed).
    virtual void readFully(void* buffer, std::int32_t n) = 0;
    virtual std::int32_t read(void* buffer, std::int32_t n) = 0;
    /// A second entry point of read.
    virtual std::int32_t readVariant(void* buffer, std::int32_t n) { return read(buffer, n); }
    virtual void skipFully(std::int32_t n) = 0;
    virtual std::int32_t skip(std::int32_t n) = 0;
    /// A second entry point of skip.
    virtual std::int32_t skipVariant(std::int32_t n) { return skip(n); }
    virtual bool isEOF() = 0;
};

class IOutStream : public virtual IStreamBase {
public:
    /// Copies the source into this stream until the source reports its end, in chunks of bufferSize
    /// bytes, asking the cancel object before each chunk; while the source gives nothing before its
    /// end the calling thread sleeps 100 ms at a time.
    virtual void writeFrom(IInStream* source, void* buffer, std::int32_t bufferSize, ICancel* cancel);
    virtual void write(const void* data, std::int32_t n) = 0;
    virtual std::int32_t writeCounted(const void* data, std::int32_t n) = 0;
    virtual void flush() = 0;
};

/// Reads and writes; not an IOutStream, so a class that offers both implements both.
class IIOStream : public virtual IInStream {
public:
    virtual void write(const void* data, std::int32_t n) = 0;
    virtual std::int32_t writeCounted(const void* data, std::int32_t n) = 0;
    virtual void flush() = 0;
};

// The resetable and seekable forms run in four parallel branches: plain, input, output, both.

class IResetableStream : public virtual IStreamBase {
public:
    virtual P<IStreamMarker> mark() = 0;
    virtual void reset(IStreamMarker* marker) = 0;
};
class IResetableInStream : public virtual IInStream {
public:
    virtual P<IStreamMarker> mark() = 0;
    virtual void reset(IStreamMarker* marker) = 0;
};
class IResetableOutStream : public virtual IOutStream {
public:
    virtual P<IStreamMarker> mark() = 0;
    virtual void reset(IStreamMarker* marker) = 0;
};
class IResetableIOStream : public virtual IIOStream {
public:
    virtual P<IStreamMarker> mark() = 0;
    virtual void reset(IStreamMarker* marker) = 0;
};

class ISeekableStream : public virtual IResetableStream {
public:
    virtual void seek(std::int64_t offset) = 0;
    virtual void seekFromEnd(std::int64_t offset) = 0;
    virtual void seekRelative(std::int64_t delta) = 0;
};
class ISeekableInStream : public virtual IResetableInStream {
public:
    virtual void seek(std::int64_t offset) = 0;
    virtual void seekFromEnd(std::int64_t offset) = 0;
    virtual void seekRelative(std::int64_t delta) = 0;
};
class ISeekableOutStream : public virtual IResetableOutStream {
public:
    virtual void seek(std::int64_t offset) = 0;
    virtual void seekFromEnd(std::int64_t offset) = 0;
    virtual void seekRelative(std::int64_t delta) = 0;
};
class ISeekableIOStream : public virtual IResetableIOStream {
public:
    virtual void seek(std::int64_t offset) = 0;
    virtual void seekFromEnd(std::int64_t offset) = 0;
    virtual void seekRelative(std::int64_t delta) = 0;
};

/// The codes of the open arguments, the same for every factory.
namespace ShareMode {
/// Others may not open the file while the stream is open.
inline constexpr std::int32_t None = 0;
inline constexpr std::int32_t Read = 1;
/// Others may read and write (and delete or rename) the file.
inline constexpr std::int32_t ReadWrite = 2;
} // namespace ShareMode
namespace Disposition {
inline constexpr std::int32_t OpenExisting = 1;
/// An existing file is emptied.
inline constexpr std::int32_t CreateAlways = 2;
inline constexpr std::int32_t OpenOrCreate = 3;
} // namespace Disposition

} // namespace tavo
