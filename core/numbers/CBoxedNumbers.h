#pragma once
#include "core/numbers/IBoxedNumbers.h"
#include "core/object/CObject.h"
#include "core/text/String.h"

namespace tavo {

/// One value behind its interface. The boxes are not synchronised.
template <class Value, class Face>
class TBoxedNumber : public CObject, public virtual Face {
public:
    explicit TBoxedNumber(Value value) : value_(value) {}
    void setValue(Value value) override { value_ = value; }
    Value getValue() const override { return value_; }

private:
    Value value_;
};

class CBool : public TBoxedNumber<bool, IBool> {
public:
    using TBoxedNumber::TBoxedNumber;
};

/// Integer texts: an optional sign (signed forms only), then digits 0-9 and letters valued 10-35
/// below the radix, covering the whole text; overflow wraps. Anything else raises CParseError
/// "Error parsing integer.".
class CInt : public TBoxedNumber<std::int32_t, IInt> {
public:
    using CObject::toString;
    using TBoxedNumber::TBoxedNumber;

    static std::int32_t parse(const String& text, std::int32_t radix);
    static std::uint32_t parseUnsigned(const String& text, std::int32_t radix);
    /// Decimal, "%d".
    static String toString(std::int32_t value);
};

class CInt64 : public TBoxedNumber<std::int64_t, IInt64> {
public:
    using CObject::toString;
    using TBoxedNumber::TBoxedNumber;

    static std::int64_t parse(const String& text, std::int32_t radix);
    static std::uint64_t parseUnsigned(const String& text, std::int32_t radix);
    static String toString(std::int64_t value);
};

class CFloat : public TBoxedNumber<float, IFloat> {
public:
    using TBoxedNumber::TBoxedNumber;
};

class CDouble : public TBoxedNumber<double, IDouble> {
public:
    using CObject::toString;
    using TBoxedNumber::TBoxedNumber;

    /// An optional sign, digits with an optional decimal point, and an optional exponent introduced by
    /// E, e, D or d, read in the C runtime's current locale; "." is accepted in every locale. Anything
    /// else, leading blanks included, raises CParseError.
    static double parse(const String& text);
    /// "%g": six significant digits, the current locale's decimal point.
    static String toString(double value);
};

} // namespace tavo
