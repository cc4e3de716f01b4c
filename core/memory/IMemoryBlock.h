#pragma once
#include "core/memory/ISerializable.h"
#include <cstdint>

namespace tavo {

/// A growable byte buffer with a size (bytes in use) and a capacity (bytes allocated). Positions and
/// lengths are not checked: callers keep them within the size.
class IMemoryBlock : public virtual ISerializable, public virtual IBase {
public:
    /// Reallocates or swaps the buffer; see the implementations for what happens below the size.
    virtual void setCapacity(std::int32_t capacity) = 0;
    /// Grows the capacity to n only when it is below n, keeping the bytes.
    virtual void ensureCapacity(std::int32_t n) = 0;
    virtual std::int32_t getCapacity() const = 0;
    /// Makes room for n bytes, then sets the size; bytes gained are not cleared.
    virtual void setSize(std::int32_t n) = 0;
    virtual std::int32_t getSize() const = 0;
    virtual void fill(std::uint8_t value) = 0;
    /// Valid until the capacity changes.
    virtual const std::uint8_t* getData() const = 0;
    virtual std::uint8_t* getData() = 0;
    /// Replaces the content by a copy of length bytes; the source may lie inside this block.
    virtual void setData(const void* data, std::int32_t length) = 0;
    /// The size difference when the sizes differ, else -1, 0 or 1 by the first differing unsigned byte.
    virtual std::int32_t compareTo(const IMemoryBlock& other) const = 0;
    virtual bool startsWith(const IMemoryBlock& other) const = 0;
    virtual void remove(std::int32_t position, std::int32_t length) = 0;
    virtual void assign(const IMemoryBlock& other) = 0;
    /// Appends a copy of length bytes; the source may lie inside this block.
    virtual void append(const void* data, std::int32_t length) = 0;
    /// Makes sure the block owns its bytes.
    virtual void makeOwned() = 0;
};

} // namespace tavo
