#pragma once
#include "core/object/IBase.h"
#include "core/object/P.h"
#include <cstdint>

namespace tavo {

class IEnum;
class IConstEnum;

/// A bucket split into named partitions. Every operation works on the partition of its key, or on all
/// partitions, in name order, when the key is the null String. Keys compare without regard to case.
class IPartitionedBucket : public virtual IBase {
public:
    /// Appends to the key's partition, creating it; the key must not be null.
    virtual void put(const String& key, const P<IBase>& element) = 0;
    /// Appends what the enumeration delivers to the key's partition, creating it; the key must not be null.
    virtual void addAll(const String& key, IEnum& elements) = 0;
    /// Removes the first occurrence (of every partition, for the null key); true when one was removed.
    virtual bool remove(const String& key, const P<IBase>& element) = 0;
    virtual void removeAll(const String& key, IEnum& elements) = 0;
    virtual void removePartition(const String& key) = 0;
    virtual std::int32_t getCount(const String& key) const = 0;
    virtual bool contains(const String& key, const P<IBase>& element) const = 0;
    virtual P<IEnum> createEnum(const String& key) const = 0;
    virtual P<IConstEnum> createConstEnum(const String& key) const = 0;
    virtual bool isEmpty(const String& key) const = 0;
    /// Drops the partition, as removePartition does.
    virtual void clear(const String& key) = 0;
    virtual void trimToSize(const String& key) = 0;
};

} // namespace tavo
