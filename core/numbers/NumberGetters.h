#pragma once
#include "core/object/IBase.h"
#include <cstdint>

namespace tavo {

// The value of any boxed number, whatever its box, found by interface cast in the order below;
// a null object or one with none of the interfaces gives the default. Fractions are cut toward zero
// where an integer is asked for.

/// IBool only.
bool getBool(const IBase* object, bool defaultValue);
/// IInt, IInt64 (its low 32 bits), IDouble, IFloat.
std::int32_t getInt(const IBase* object, std::int32_t defaultValue);
/// IInt64, IDouble, IInt, IFloat.
std::int64_t getInt64(const IBase* object, std::int64_t defaultValue);
/// IFloat, IDouble, IInt64, IInt.
float getFloat(const IBase* object, float defaultValue);
/// IDouble, IFloat, IInt64, IInt.
double getDouble(const IBase* object, double defaultValue);

} // namespace tavo
