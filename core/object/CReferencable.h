#pragma once
#include "core/object/Atomic.h"
#include <cstdint>

namespace tavo {

/// The interlocked reference count. A new object starts at 1; a copy gets a count of its own.
class CReferencable {
public:
    /// The count while an object is being destroyed, so late addRef/release pairs start nothing.
    static constexpr std::int32_t destroyingCount = -1000000;

    virtual ~CReferencable() = default;
    virtual void addRef() const { atomicIncrement(count_); }
    virtual void release() const {
        if (atomicDecrement(count_))
            return;
        count_ = destroyingCount;
        destroy();
    }
    virtual void destroy() const { delete this; }

    std::int32_t referenceCount() const { return count_; }

protected:
    CReferencable() = default;
    CReferencable(const CReferencable&) : count_(1) {}
    CReferencable& operator=(const CReferencable&) { return *this; }

    /// Drops one reference without destroying the object; true when it was the last one. For objects
    /// that recycle themselves instead of dying (pooled memory blocks).
    bool dropReference() const { return !atomicDecrement(count_); }
    /// Destroys the object the ordinary way after its last reference was dropped.
    void destroyUnreferenced() const {
        count_ = destroyingCount;
        destroy();
    }

private:
    mutable volatile std::int32_t count_ = 1;
};

} // namespace tavo
