#pragma once
#include "data/collections/TArray.h"

namespace tavo {

/// The array of counted objects that every list of the libraries is.
class CArray : public TArray<P<IBase>, IArray, IEnum> {
public:
    /// A live forward or backward walk that keeps the array's elements alive.
    class CEnum : public TArrayEnumeration<P<IBase>, IEnum> {
    public:
        using TArrayEnumeration::TArrayEnumeration;
        P<IBase> next() override { return step(); }
    };
    class CConstEnum : public TArrayEnumeration<P<IBase>, IConstEnum> {
    public:
        using TArrayEnumeration::TArrayEnumeration;
    };

    CArray() = default;

    P<IEnum> createEnum() const override;
    P<IConstEnum> createConstEnum() const override;
    P<IEnum> createReverseEnum() const override;
    P<IConstEnum> createReverseConstEnum() const override;
    void addAllFromArray(const IArray& elements) override;
    void insertAllFromArray(std::int32_t index, const IArray& elements) override;
    void insertAllBeforeFromArray(const P<IBase>& anchor, const IArray& elements) override;
    void removeAllFromArray(const IArray& elements) override;
};

/// A new empty array.
P<CArray> makeArray();
/// A new empty array, seen through its interface.
P<IArray> makeEmptyArray();
/// A forward walk over the array's elements that keeps them alive.
P<IConstEnum> enumerateArray(const P<IArray>& array);

} // namespace tavo
