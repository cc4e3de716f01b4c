#pragma once
#include "data/collections/TArray.h"

namespace tavo {

/// The array of const objects: the lists of names and values that stores and file systems hand out.
class CConstArray : public TArray<PC<IBase>, IConstArray, IConstEnum> {
public:
    /// A live forward walk that keeps the array's elements alive.
    class CConstEnum : public TArrayEnumeration<PC<IBase>, IConstEnum> {
    public:
        explicit CConstEnum(P<Storage> storage) : TArrayEnumeration(std::move(storage), false) {}
    };

    CConstArray() = default;

    P<IConstEnum> createConstEnum() const override;
    void insertAllFromArray(std::int32_t index, const IConstArray& elements) override;
    void insertAllFromArray(std::int32_t index, const IArray& elements) override;
    void insertAllBeforeFromArray(const PC<IBase>& anchor, const IConstArray& elements) override;
    void insertAllBeforeFromArray(const PC<IBase>& anchor, const IArray& elements) override;
};

/// A new empty const array.
P<IConstArray> newArray();
/// A forward walk over the array's elements that keeps them alive.
P<IConstEnum> enumerateArray(const P<IConstArray>& array);

} // namespace tavo
