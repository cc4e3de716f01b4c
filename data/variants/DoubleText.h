#pragma once
#include "core/text/String.h"

namespace tavo {

/// The "%g" text of a double (six significant digits, exponent form "1e+06" for large and small
/// values), always with "." whatever the locale; infinities and NaN as "inf", "-inf" and "nan".
String formatDouble(double value);

} // namespace tavo
