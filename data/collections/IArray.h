#pragma once
#include "data/collections/IBucket.h"

namespace tavo {

/// The three-way order of two slots for a caller's sort; userData is passed through.
using ArrayComparator = std::int32_t (*)(const P<IBase>* a, const P<IBase>* b, std::uint32_t userData);
using ConstArrayComparator = std::int32_t (*)(const PC<IBase>* a, const PC<IBase>* b, std::uint32_t userData);

/// A bucket with positions. Indexes are not checked: callers keep them in [0, count), or [0, count]
/// for an insertion point and move's destination; -1 stands for the end where stated. Elements
/// returned by position are borrowed: no reference is added.
class IArray : public virtual IBucket, public virtual IBase {
public:
    virtual void addAllFromArray(const IArray& elements) = 0;
    /// index -1: the end.
    virtual void insert(std::int32_t index, const P<IBase>& element) = 0;
    virtual void insertAll(std::int32_t index, IEnum& elements) = 0;
    virtual void insertAllFromArray(std::int32_t index, const IArray& elements) = 0;
    /// Inserts before the first element identical to the anchor, or at the end without one.
    virtual void insertBefore(const P<IBase>& anchor, const P<IBase>& element) = 0;
    virtual void insertAllBefore(const P<IBase>& anchor, IEnum& elements) = 0;
    virtual void insertAllBeforeFromArray(const P<IBase>& anchor, const IArray& elements) = 0;
    virtual void removeAt(std::int32_t index) = 0;
    /// Removes the first occurrence of each of the array's elements, from its last to its first.
    virtual void removeAllFromArray(const IArray& elements) = 0;
    /// Moves an element already present to index (as move does), else inserts it there; -1: the end.
    virtual void putAt(std::int32_t index, const P<IBase>& element) = 0;
    /// Takes the element at `from` out and puts it in front of the one that was at `to`.
    virtual void move(std::int32_t to, std::int32_t from) = 0;
    virtual std::int32_t indexOf(const P<IBase>& element) const = 0;
    virtual std::int32_t indexOf(std::int32_t start, const P<IBase>& element) const = 0;
    /// New slots are null; slots beyond the new count are released.
    virtual void setCount(std::int32_t count) = 0;
    std::int32_t getCount() const override = 0;
    virtual IBase* get(std::int32_t index) const = 0;
    virtual void set(std::int32_t index, const P<IBase>& element) = 0;
    virtual P<IEnum> createReverseEnum() const = 0;
    virtual P<IConstEnum> createReverseConstEnum() const = 0;
    virtual IBase* elementAt(std::int32_t index) const = 0;
    /// An unstable in-place heap sort by the caller's order.
    virtual void sort(ArrayComparator comparator, std::uint32_t userData) = 0;
    /// By IComparable, nulls first when ascending and last when descending; an element without
    /// IComparable raises CCastError.
    virtual void sort(bool ascending) = 0;
};

/// The array of const objects. Arrays given as sources are read through getCount and get only.
class IConstArray : public virtual IConstBucket, public virtual IBase {
public:
    virtual void insert(std::int32_t index, const PC<IBase>& element) = 0;
    virtual void insertAll(std::int32_t index, IConstEnum& elements) = 0;
    virtual void insertAllFromArray(std::int32_t index, const IConstArray& elements) = 0;
    virtual void insertAllFromArray(std::int32_t index, const IArray& elements) = 0;
    virtual void insertBefore(const PC<IBase>& anchor, const PC<IBase>& element) = 0;
    virtual void insertAllBefore(const PC<IBase>& anchor, IConstEnum& elements) = 0;
    virtual void insertAllBeforeFromArray(const PC<IBase>& anchor, const IConstArray& elements) = 0;
    virtual void insertAllBeforeFromArray(const PC<IBase>& anchor, const IArray& elements) = 0;
    virtual void removeAt(std::int32_t index) = 0;
    virtual void putAt(std::int32_t index, const PC<IBase>& element) = 0;
    virtual void move(std::int32_t to, std::int32_t from) = 0;
    virtual std::int32_t indexOf(const PC<IBase>& element) const = 0;
    virtual std::int32_t indexOf(std::int32_t start, const PC<IBase>& element) const = 0;
    virtual void setCount(std::int32_t count) = 0;
    std::int32_t getCount() const override = 0;
    virtual const IBase* get(std::int32_t index) const = 0;
    virtual void set(std::int32_t index, const PC<IBase>& element) = 0;
    virtual const IBase* elementAt(std::int32_t index) const = 0;
    virtual void sort(ConstArrayComparator comparator, std::uint32_t userData) = 0;
    virtual void sort(bool ascending) = 0;
};

} // namespace tavo
