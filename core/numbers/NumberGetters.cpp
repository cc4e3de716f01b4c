#include "core/numbers/NumberGetters.h"
#include "core/numbers/IBoxedNumbers.h"
#include "core/object/InterfaceCast.h"
#include "core/object/P.h"
#include <cmath>
#include <limits>

namespace tavo {

namespace {

/// Toward zero; not-a-number gives 0 and values beyond the type's range its nearest limit.
template <class Int>
Int truncateTo(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double lowest = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double beyondHighest = -lowest;
    if (value <= lowest)
        return std::numeric_limits<Int>::min();
    if (value >= beyondHighest)
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

/// The first interface of the list that the object answers to gives the value, read while a
/// reference holds it.
template <class Result, class Face, class... Rest, class Convert>
bool readAs(const IBase* object, Result& result, Convert convert) {
    if (P<const Face> found{interfaceCast<const Face>(object)}) {
        result = convert(found->getValue());
        return true;
    }
    if constexpr (sizeof...(Rest) > 0)
        return readAs<Result, Rest...>(object, result, convert);
    else
        return false;
}

} // namespace

bool getBool(const IBase* object, bool defaultValue) {
    bool result = defaultValue;
    readAs<bool, IBool>(object, result, [](bool value) { return value; });
    return result;
}

std::int32_t getInt(const IBase* object, std::int32_t defaultValue) {
    std::int32_t result = defaultValue;
    readAs<std::int32_t, IInt, IInt64, IDouble, IFloat>(object, result, [](auto value) -> std::int32_t {
        if constexpr (std::is_floating_point_v<decltype(value)>)
            return truncateTo<std::int32_t>(value);
        else
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    });
    return result;
}

std::int64_t getInt64(const IBase* object, std::int64_t defaultValue) {
    std::int64_t result = defaultValue;
    readAs<std::int64_t, IInt64, IDouble, IInt, IFloat>(object, result, [](auto value) -> std::int64_t {
        if constexpr (std::is_floating_point_v<decltype(value)>)
            return truncateTo<std::int64_t>(value);
        else
            return value;
    });
    return result;
}

float getFloat(const IBase* object, float defaultValue) {
    float result = defaultValue;
    readAs<float, IFloat, IDouble, IInt64, IInt>(object, result, [](auto value) -> float {
        if constexpr (std::is_same_v<decltype(value), std::int64_t>)
            return static_cast<float>(static_cast<double>(value));
        else
            return static_cast<float>(value);
    });
    return result;
}

double getDouble(const IBase* object, double defaultValue) {
    double result = defaultValue;
    readAs<double, IDouble, IFloat, IInt64, IInt>(object, result,
                                                  [](auto value) { return static_cast<double>(value); });
    return result;
}

} // namespace tavo
