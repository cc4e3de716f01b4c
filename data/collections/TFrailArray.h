#pragma once
#include "core/object/InterfaceCast.h"
#include "core/object/P.h"
#include "data/collections/TSimpleArray.h"

namespace tavo {

/// A list of listener-style pointers. Each entry keeps its object alive only when it was added with
/// holdsReference; an entry without it relies on the object to remove itself before it dies.
template <class T>
class TFrailArray {
public:
    using Storage = TCleaningSimpleArray<PFrail<IBase>>;

    TFrailArray() : storage_(createStorage()) {}

    static P<Storage> createStorage() { return makeP<Storage>(Storage::defaultIncrement); }

    template <class U>
    void add(U* object, bool holdsReference) {
        storage_->append(PFrail<IBase>(object, holdsReference));
    }

    /// Removes the first entry whose pointer is the object's; false when there is none.
    template <class U>
    bool remove(U* object) {
        const IBase* wanted = object;
        for (std::int32_t i = 0; i < storage_->count(); ++i)
            if ((*storage_)[i].get() == wanted) {
                storage_->closeGap(i);
                return true;
            }
        return false;
    }

    /// The entry's object as T with a reference for the caller; null when it is no T.
    P<T> get(std::int32_t index) const { return P<T>(dynamic_cast<T*>((*storage_)[index].get())); }
    std::int32_t getCount() const { return storage_->count(); }

private:
    P<Storage> storage_;
};

} // namespace tavo
