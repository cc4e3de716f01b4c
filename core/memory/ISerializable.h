#pragma once
#include "core/object/IBase.h"
#include <cstdint>

namespace tavo {

/// The sink an object writes itself into: a 32-bit count, then that many bytes.
class ISerialWriter : public virtual IBase {
public:
    virtual void writeCount(std::int32_t count) = 0;
    virtual void writeBytes(const void* data, std::int32_t length) = 0;
};

/// The source an object reads itself back from, in the order the writer took it.
class ISerialReader : public virtual IBase {
public:
    virtual std::int32_t readCount() = 0;
    virtual void readBytes(void* data, std::int32_t length) = 0;
};

/// An object that can be written to a serial writer and read back.
class ISerializable : public virtual IBase {
public:
    virtual void write(ISerialWriter& writer) const = 0;
    /// Replaces the object's content by what the reader gives; true when it succeeded.
    virtual bool read(ISerialReader& reader) = 0;
};

} // namespace tavo
