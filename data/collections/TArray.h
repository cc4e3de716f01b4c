/*
 * Implements object arrays over a counted slot storage that an array and its enumerations hold
 * together, so a walk sees later changes and can outlive the array. Sources given as enumerations
 * are first drained into a vector and only then applied to the storage. Positions pass through
 * unchecked, except that -1 becomes the end for insertions and putAt. Sorting is a heap sort in
 * place, driven by a caller's function or by IComparable.
 */
#pragma once
#include "core/errors/CObjectError.h"
#include "core/object/CObject.h"
#include "core/object/IComparable.h"
#include "core/object/InterfaceCast.h"
#include "data/collections/IArray.h"
#include "data/collections/TSimpleArray.h"
#include <utility>
#include <vector>

namespace tavo {

namespace collections {

// The overloads pick next or nextConst by the enumeration's static type, which lets collect serve
// both kinds of array.
inline P<IBase> deliver(IEnum& elements) {
    return elements.next();
}
inline PC<IBase> deliver(IConstEnum& elements) {
    return elements.nextConst();
}

/// Everything an enumeration delivers, taken before the target changes: a source that walks the
/// target itself then neither skips nor repeats.
template <class Slot, class Enumeration>
std::vector<Slot> collect(Enumeration& elements) {
    std::vector<Slot> items;
    while (elements.hasNext())
        items.push_back(Slot(deliver(elements)));
    return items;
}

// Each item takes its own reference to the borrowed pointer from get, so it stays alive whatever
// happens to the source afterwards.
template <class Slot, class Array>
std::vector<Slot> collectArray(const Array& elements) {
    std::vector<Slot> items;
    const std::int32_t count = elements.getCount();
    // A negative count converted to size_t would turn into a huge reservation.
    items.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (std::int32_t i = 0; i < count; ++i)
        items.push_back(Slot(elements.get(i)));
    return items;
}

/// An in-place heap sort over positions 1..count, children of k at 2k and 2k + 1; not stable.
template <class Slot, class Compare>
void heapSort(TSimpleArray<Slot>& slots, Compare compare) {
    // Read once for the whole sort, so the comparison must not change the array's length.
    const std::int32_t count = slots.count();
    if (count < 2)
        return;
    // Positions start at 1 because the child rule 2k would map a position 0 onto itself.
    auto at = [&](std::int32_t position) -> Slot& { return slots[position - 1]; };
    // Sinks the element at k until no child within 1..last is larger. Slots behind last are
    // neither read nor moved, which protects the part already sorted.
    auto siftDown = [&](std::int32_t k, std::int32_t last) {
        while (2 * k <= last) {
            std::int32_t child = 2 * k;
            if (child + 1 <= last && compare(at(child + 1), at(child)) > 0)
                ++child;
            if (compare(at(k), at(child)) >= 0)
                return;
            std::swap(at(k), at(child));
            k = child;
        }
    };
    // Stops at 2 because the first pass of the next loop sifts the root.
    for (std::int32_t k = count / 2; k >= 2; --k)
        siftDown(k, count);
    // Each pass brings the largest remaining element to position 1 and swaps it behind the heap.
    // For 3, 1, 2 the first pass gives 2, 1, 3 and the second 1, 2, 3.
    for (std::int32_t last = count; last > 1; --last) {
        siftDown(1, last);
        std::swap(at(1), at(last));
    }
}

/// Nulls order first and equal to each other; otherwise the first element's IComparable decides.
template <class Slot>
std::int32_t compareAscending(const Slot& a, const Slot& b) {
    if (!a)
        return b ? -1 : 0;
    if (!b)
        return 1;
    const IComparable* comparable = interfaceCast<const IComparable>(a.get());
    if (!comparable)
        throw CCastError(a.get(), typeid(IComparable));
    return comparable->compareTo(b.get());
}

} // namespace collections

/// A live walk over an array's storage, forward or backward. It holds the storage, not the array, and
/// reads the current count and slots on every call.
template <class Slot, class Face>
class TArrayEnumeration : public CObject, public virtual Face {
public:
    using Storage = TCleaningSimpleArray<Slot>;

    TArrayEnumeration(P<Storage> storage, bool reverse)
        : storage_(std::move(storage)), position_(reverse ? storage_->count() - 1 : 0), reverse_(reverse) {}

    // Both bounds serve both directions: a reverse walk ends at -1, which is also where it starts
    // on an empty array, and a position left behind by a shrunk count reads as the end.
    bool hasNext() override { return position_ >= 0 && position_ < storage_->count(); }
    std::int32_t getCount() override { return storage_->count(); }
    PC<IBase> nextConst() override { return PC<IBase>(step()); }
    void reset() override { position_ = reverse_ ? storage_->count() - 1 : 0; }

protected:
    Slot step() {
        if (!hasNext())
            throw CEndOfEnumError(this);
        Slot element = (*storage_)[position_];
        // The position does not follow edits: if the element just delivered by a forward walk is
        // removed, its successor slides into the slot already passed and is not delivered.
        position_ += reverse_ ? -1 : 1;
        return element;
    }

private:
    // Must stay declared before position_: members are initialised in this order, and a reverse
    // start reads the count through storage_.
    P<Storage> storage_;
    std::int32_t position_;
    bool reverse_;
};

/// What the array and the const array share, over their own slot type (P or PC of IBase).
template <class Slot, class Face, class SourceEnum>
class TArray : public CObject, public virtual Face {
public:
    using Storage = TCleaningSimpleArray<Slot>;
    using Element = typename Slot::element_type;
    using Comparator = std::int32_t (*)(const Slot*, const Slot*, std::uint32_t);

    void add(const Slot& element) override { storage_->append(element); }
    void addAll(SourceEnum& elements) override { appendItems(collections::collect<Slot>(elements)); }
    bool remove(const Slot& element) override {
        const std::int32_t index = indexOf(element);
        if (index < 0)
            return false;
        storage_->closeGap(index);
        return true;
    }
    // Removes one occurrence per delivered element, so a duplicate in the array survives unless it
    // is delivered twice. Collecting first lets the enumeration walk this very array.
    void removeAll(SourceEnum& elements) override {
        for (const Slot& element : collections::collect<Slot>(elements))
            remove(element);
    }
    void removeAll() override { storage_->clear(); }
    std::int32_t getCount() const override { return storage_->count(); }
    bool contains(const Slot& element) const override { return indexOf(element) >= 0; }
    bool isEmpty() const override { return storage_->count() == 0; }
    void clear() override { storage_->clear(); }
    void trimToSize() override { storage_->trimToSize(); }

    void insert(std::int32_t index, const Slot& element) override {
        index = endIfNone(index);
        storage_->makeRoom(index, 1);
        (*storage_)[index] = element;
    }
    void insertAll(std::int32_t index, SourceEnum& elements) override {
        insertItems(index, collections::collect<Slot>(elements));
    }
    // A missing anchor gives -1 from indexOf, which insert takes as the end.
    void insertBefore(const Slot& anchor, const Slot& element) override { insert(indexOf(anchor), element); }
    void insertAllBefore(const Slot& anchor, SourceEnum& elements) override { insertAll(indexOf(anchor), elements); }
    void removeAt(std::int32_t index) override { storage_->closeGap(index); }
    // With -1 and an element already present, index is the count, one past the last slot; move
    // accepts that and leaves the element last.
    void putAt(std::int32_t index, const Slot& element) override {
        index = endIfNone(index);
        const std::int32_t present = indexOf(element);
        if (present >= 0)
            move(index, present);
        else
            insert(index, element);
    }
    // The destination is counted before the element is taken out, so a move towards the end lands
    // at to - 1. In A B C D, move(3, 1) gives A C B D, move(4, 1) gives A C D B and move(1, 3)
    // gives A D B C. The element is held aside while its neighbours shift by one.
    void move(std::int32_t to, std::int32_t from) override {
        if (to == from)
            return;
        Storage& slots = *storage_;
        Slot element = std::move(slots[from]);
        if (from < to) {
            for (std::int32_t i = from; i + 1 < to; ++i)
                slots[i] = std::move(slots[i + 1]);
            slots[to - 1] = std::move(element);
        } else {
            for (std::int32_t i = from; i > to; --i)
                slots[i] = std::move(slots[i - 1]);
            slots[to] = std::move(element);
        }
    }
    std::int32_t indexOf(const Slot& element) const override { return indexOf(0, element); }
    // Compares object pointers, not contents, so a null element finds the first null slot. A
    // negative start counts as 0.
    std::int32_t indexOf(std::int32_t start, const Slot& element) const override {
        const Storage& slots = *storage_;
        for (std::int32_t i = start > 0 ? start : 0; i < slots.count(); ++i)
            if (slots[i].get() == element.get())
                return i;
        return -1;
    }
    void setCount(std::int32_t count) override { storage_->setCount(count); }
    Element* get(std::int32_t index) const override { return (*storage_)[index].get(); }
    Element* elementAt(std::int32_t index) const override { return (*storage_)[index].get(); }
    void set(std::int32_t index, const Slot& element) override { (*storage_)[index] = element; }
    void sort(Comparator comparator, std::uint32_t userData) override {
        collections::heapSort(*storage_, [&](const Slot& a, const Slot& b) { return comparator(&a, &b, userData); });
    }
    void sort(bool ascending) override {
        if (ascending)
            collections::heapSort(*storage_, collections::compareAscending<Slot>);
        else
            collections::heapSort(*storage_,
                                  [](const Slot& a, const Slot& b) { return -collections::compareAscending(a, b); });
    }

protected:
    TArray() : storage_(makeP<Storage>()) {}

    std::int32_t endIfNone(std::int32_t index) const { return index == -1 ? storage_->count() : index; }
    void appendItems(const std::vector<Slot>& items) {
        for (const Slot& item : items)
            storage_->append(item);
    }
    void insertItems(std::int32_t index, const std::vector<Slot>& items) {
        // Resolved before makeRoom raises the count, or -1 would point behind the new slots. One
        // makeRoom call for all items shifts the tail only once.
        index = endIfNone(index);
        const auto count = static_cast<std::int32_t>(items.size());
        storage_->makeRoom(index, count);
        for (std::int32_t i = 0; i < count; ++i)
            (*storage_)[index + i] = items[static_cast<std::size_t>(i)];
    }

    // Shared with the enumerations, so operations change it in place; putting another storage here
    // would leave running walks on the old one.
    P<Storage> storage_;
};

} // namespace tavo
