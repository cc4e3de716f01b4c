#pragma once
#include "core/object/CObject.h"
#include "data/variants/IVariant.h"
#include <cstdint>

namespace tavo {

/// One scalar value of type T.
template <class T>
class CVariant : public CObject, public virtual IVariant {
public:
    explicit CVariant(T value) : value_(value) {}
    virtual T getValue() const { return value_; }

private:
    T value_;
};

class CVariantNull : public CObject, public virtual IVariant {
public:
    String toText() const override;
    P<IVariant> clone() const override;
};

class CVariantBoolean : public CVariant<bool> {
public:
    using CVariant::CVariant;
    String toText() const override;
    P<IVariant> clone() const override;
};

class CVariantInt64 : public CVariant<long long> {
public:
    using CVariant::CVariant;
    String toText() const override;
    P<IVariant> clone() const override;
};

class CVariantDouble : public CVariant<double> {
public:
    using CVariant::CVariant;
    /// Six significant digits, always with ".", as the JSON printer writes them.
    String toText() const override;
    P<IVariant> clone() const override;
};

class CVariantString : public CVariant<String> {
public:
    using CVariant::CVariant;
    String toText() const override { return getValue(); }
    P<IVariant> clone() const override;
};

/// Kinds that code may test for; no object of either is ever made.
class CVariantInt32 : public CVariant<std::int32_t> {
public:
    using CVariant::CVariant;
    String toText() const override;
    P<IVariant> clone() const override;
};
class CVariantUInt64 : public CVariant<std::uint64_t> {
public:
    using CVariant::CVariant;
    String toText() const override;
    P<IVariant> clone() const override;
};

P<CVariantNull> newCVariantNull();
P<CVariantBoolean> newCVariantBoolean(bool value);
P<CVariantInt64> newCVariantInt64(long long value);
P<CVariantDouble> newCVariantDouble(double value);
P<CVariantString> newCVariantString(const String& value);

} // namespace tavo
