#include "data/collections/CPartitionedBucket.h"
#include "core/errors/CObjectError.h"
#include "core/object/InterfaceCast.h"
#include "core/text/String.h"
#include "data/collections/CArray.h"
#include "data/collections/CEmptyEnum.h"
#include "data/collections/CMultiEnum.h"
#include <vector>

namespace tavo {

CPartitionedBucket::CPartitionedBucket() : partitions_(false) {}

P<IArray> CPartitionedBucket::findPartition(const String& key) const {
    P<IBase> value = partitions_.get(key);
    return P<IArray>(dynamic_cast<IArray*>(value.get()));
}

P<IArray> CPartitionedBucket::partitionForAdding(const String& key, const char* method) {
    if (key->isNull())
        throw CInvalidArgError("the null key names all partitions", method, this);
    if (P<IArray> partition = findPartition(key))
        return partition;
    P<IArray> partition = makeP<CArray>();
    partitions_.set(key, partition);
    return partition;
}

void CPartitionedBucket::forEachPartition(const std::function<bool(IArray&)>& visit) const {
    // Collected first, so a visitor that changes the bucket does not disturb the name enumeration.
    std::vector<P<IArray>> partitions;
    P<IConstEnum> names = partitions_.getNames();
    while (names->hasNext()) {
        PC<IBase> name = names->nextConst();
        if (P<IArray> partition = findPartition(String(const_cast<IString*>(interfaceCast<const IString>(name.get())))))
            partitions.push_back(partition);
    }
    for (const P<IArray>& partition : partitions)
        if (!visit(*partition))
            return;
}

void CPartitionedBucket::put(const String& key, const P<IBase>& element) {
    partitionForAdding(key, "CPartitionedBucket::put")->add(element);
}

void CPartitionedBucket::addAll(const String& key, IEnum& elements) {
    partitionForAdding(key, "CPartitionedBucket::addAll")->addAll(elements);
}

bool CPartitionedBucket::remove(const String& key, const P<IBase>& element) {
    if (!key->isNull()) {
        P<IArray> partition = findPartition(key);
        return partition && partition->remove(element);
    }
    bool removed = false;
    forEachPartition([&](IArray& partition) {
        removed = partition.remove(element) || removed;
        return true;
    });
    return removed;
}

void CPartitionedBucket::removeAll(const String& key, IEnum& elements) {
    if (!key->isNull()) {
        if (P<IArray> partition = findPartition(key))
            partition->removeAll(elements);
        return;
    }
    while (elements.hasNext()) {
        P<IBase> element = elements.next();
        forEachPartition([&](IArray& partition) {
            partition.remove(element);
            return true;
        });
    }
}

void CPartitionedBucket::removePartition(const String& key) {
    if (key->isNull())
        partitions_.clear();
    else
        partitions_.remove(key);
}

std::int32_t CPartitionedBucket::getCount(const String& key) const {
    if (!key->isNull()) {
        P<IArray> partition = findPartition(key);
        return partition ? partition->getCount() : 0;
    }
    std::int32_t count = 0;
    forEachPartition([&](IArray& partition) {
        count += partition.getCount();
        return true;
    });
    return count;
}

bool CPartitionedBucket::contains(const String& key, const P<IBase>& element) const {
    if (!key->isNull()) {
        P<IArray> partition = findPartition(key);
        return partition && partition->contains(element);
    }
    bool found = false;
    forEachPartition([&](IArray& partition) {
        found = partition.contains(element);
        return !found;
    });
    return found;
}

P<IEnum> CPartitionedBucket::createEnum(const String& key) const {
    if (!key->isNull()) {
        P<IArray> partition = findPartition(key);
        return partition ? partition->createEnum() : P<IEnum>(makeP<CEmptyEnum>());
    }
    P<CMultiEnum> all = makeP<CMultiEnum>();
    forEachPartition([&](IArray& partition) {
        all->addEnum(partition.createEnum());
        return true;
    });
    return all;
}

P<IConstEnum> CPartitionedBucket::createConstEnum(const String& key) const {
    if (!key->isNull()) {
        P<IArray> partition = findPartition(key);
        return partition ? partition->createConstEnum() : P<IConstEnum>(makeP<CEmptyEnum>());
    }
    P<CConstMultiEnum> all = makeP<CConstMultiEnum>();
    forEachPartition([&](IArray& partition) {
        all->addEnum(partition.createEnum());
        return true;
    });
    return all;
}

bool CPartitionedBucket::isEmpty(const String& key) const {
    if (!key->isNull()) {
        P<IArray> partition = findPartition(key);
        return !partition || partition->isEmpty();
    }
    bool empty = true;
    forEachPartition([&](IArray& partition) {
        empty = partition.isEmpty();
        return empty;
    });
    return empty;
}

void CPartitionedBucket::clear(const String& key) {
    removePartition(key);
}

void CPartitionedBucket::trimToSize(const String& key) {
    if (!key->isNull()) {
        if (P<IArray> partition = findPartition(key))
            partition->trimToSize();
        return;
    }
    forEachPartition([](IArray& partition) {
        partition.trimToSize();
        return true;
    });
}

} // namespace tavo
