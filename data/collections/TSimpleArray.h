#pragma once
#include "core/object/CObject.h"
#include <cstdint>
#include <memory>
#include <utility>

namespace tavo {

/// A growable array of smart-pointer-like slots. When it needs n slots and has fewer, the capacity
/// becomes the larger of capacity + increment and n; it shrinks only by setCapacity. Every slot that
/// an operation vacates is released at once.
template <class T>
class TSimpleArray {
public:
    static constexpr std::int32_t defaultIncrement = 10;

    explicit TSimpleArray(std::int32_t increment = defaultIncrement)
        : increment_(increment > 0 ? increment : defaultIncrement) {}

    std::int32_t count() const { return count_; }
    std::int32_t capacity() const { return capacity_; }
    T& operator[](std::int32_t index) { return slots_[static_cast<std::size_t>(index)]; }
    const T& operator[](std::int32_t index) const { return slots_[static_cast<std::size_t>(index)]; }

    /// Copies the elements that still fit into new slots; a capacity below the count cuts the count.
    void setCapacity(std::int32_t capacity) {
        if (capacity < 0)
            capacity = 0;
        auto slots = std::make_unique<T[]>(static_cast<std::size_t>(capacity));
        const std::int32_t kept = count_ < capacity ? count_ : capacity;
        for (std::int32_t i = 0; i < kept; ++i)
            slots[static_cast<std::size_t>(i)] = std::move((*this)[i]);
        slots_ = std::move(slots);
        capacity_ = capacity;
        count_ = kept;
    }

    void ensureCapacity(std::int32_t needed) {
        if (capacity_ < needed)
            setCapacity(capacity_ + increment_ > needed ? capacity_ + increment_ : needed);
    }

    /// Shifts the elements from index on up by n; the n slots at index are left empty.
    void makeRoom(std::int32_t index, std::int32_t n) {
        if (n <= 0)
            return;
        ensureCapacity(count_ + n);
        for (std::int32_t i = count_ - 1; i >= index; --i)
            (*this)[i + n] = std::move((*this)[i]);
        for (std::int32_t i = index; i < index + n; ++i)
            (*this)[i] = T();
        count_ += n;
    }

    /// Shifts the elements after index down by one and releases the slot behind the new end.
    void closeGap(std::int32_t index) {
        for (std::int32_t i = index; i + 1 < count_; ++i)
            (*this)[i] = std::move((*this)[i + 1]);
        --count_;
        (*this)[count_] = T();
    }

    /// New slots below n are empty; the slots from n up to the old count are released.
    void setCount(std::int32_t n) {
        if (n < 0)
            n = 0;
        ensureCapacity(n);
        for (std::int32_t i = n; i < count_; ++i)
            (*this)[i] = T();
        count_ = n;
    }

    void append(T element) {
        ensureCapacity(count_ + 1);
        (*this)[count_++] = std::move(element);
    }

    void clear() { setCount(0); }
    void trimToSize() {
        if (count_ < capacity_)
            setCapacity(count_);
    }

private:
    std::unique_ptr<T[]> slots_;
    std::int32_t capacity_ = 0;
    std::int32_t count_ = 0;
    std::int32_t increment_;
};

/// The shared storage of a collection: one slot array as a counted object, so that an array and its
/// live enumerations can hold it together.
template <class T>
class TCleaningSimpleArray : public CObject, public TSimpleArray<T> {
public:
    explicit TCleaningSimpleArray(std::int32_t increment = TSimpleArray<T>::defaultIncrement)
        : TSimpleArray<T>(increment) {}
};

} // namespace tavo
