#pragma once
#include "core/object/CObject.h"
#include "data/collections/CValueList.h"
#include "data/collections/IPartitionedBucket.h"
#include <functional>

namespace tavo {

class IArray;

/// The partitions live in a case-insensitive value list, one array per name; a partition is made by
/// the first operation that adds to it and goes only with removePartition or clear.
class CPartitionedBucket : public CObject, public virtual IPartitionedBucket {
public:
    CPartitionedBucket();

    void put(const String& key, const P<IBase>& element) override;
    void addAll(const String& key, IEnum& elements) override;
    bool remove(const String& key, const P<IBase>& element) override;
    void removeAll(const String& key, IEnum& elements) override;
    void removePartition(const String& key) override;
    std::int32_t getCount(const String& key) const override;
    bool contains(const String& key, const P<IBase>& element) const override;
    P<IEnum> createEnum(const String& key) const override;
    P<IConstEnum> createConstEnum(const String& key) const override;
    bool isEmpty(const String& key) const override;
    void clear(const String& key) override;
    void trimToSize(const String& key) override;

private:
    P<IArray> findPartition(const String& key) const;
    P<IArray> partitionForAdding(const String& key, const char* method);
    /// Visits every partition in name order until the visitor answers false.
    void forEachPartition(const std::function<bool(IArray&)>& visit) const;

    mutable CValueList partitions_;
};

} // namespace tavo
