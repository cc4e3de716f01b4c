#pragma once
#include "data/collections/IEnum.h"

namespace tavo {

/// An unordered collection of objects, compared by identity; a null element is allowed.
class IBucket : public virtual IBase {
public:
    virtual void add(const P<IBase>& element) = 0;
    /// Appends everything the enumeration delivers.
    virtual void addAll(IEnum& elements) = 0;
    /// Removes the first element identical to the given one; false when there is none.
    virtual bool remove(const P<IBase>& element) = 0;
    /// Removes the first occurrence of each delivered element.
    virtual void removeAll(IEnum& elements) = 0;
    virtual void removeAll() = 0;
    virtual std::int32_t getCount() const = 0;
    virtual bool contains(const P<IBase>& element) const = 0;
    virtual P<IEnum> createEnum() const = 0;
    virtual P<IConstEnum> createConstEnum() const = 0;
    virtual bool isEmpty() const = 0;
    virtual void clear() = 0;
    /// Shrinks the slots to the count.
    virtual void trimToSize() = 0;
};

/// The bucket of const objects.
class IConstBucket : public virtual IBase {
public:
    virtual void add(const PC<IBase>& element) = 0;
    virtual void addAll(IConstEnum& elements) = 0;
    virtual bool remove(const PC<IBase>& element) = 0;
    virtual void removeAll(IConstEnum& elements) = 0;
    virtual void removeAll() = 0;
    virtual std::int32_t getCount() const = 0;
    virtual bool contains(const PC<IBase>& element) const = 0;
    virtual P<IConstEnum> createConstEnum() const = 0;
    virtual bool isEmpty() const = 0;
    virtual void clear() = 0;
    virtual void trimToSize() = 0;
};

} // namespace tavo
