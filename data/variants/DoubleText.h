#pragma once
#include "core/text/String.h"

namespace tavo {

/// The "%g" text of a double (six significant digits, exponent form "1e+06" for large and small
/// values), always with "." whatever the locale; infinities and NaN as "inf", "-inf" and "nan".
String formatDouble(double value);

/// The shortest text that reads back to the very same double, always with "." whatever the locale:
/// "0.1", "123.456789", "9007199254740992", "1e+300"; infinities and NaN as "inf", "-inf" and "nan".
/// Stored and printed JSON and the XML store write doubles so.
String formatDoubleExactly(double value);

/// Room for the longest text of formatDoubleExactly, "-2.2250738585072014e-308", and more.
constexpr int exactDoubleTextCapacity = 32;
/// The text of formatDoubleExactly written into text, not terminated; returns its length.
int writeDoubleExactly(double value, char (&text)[exactDoubleTextCapacity]);

} // namespace tavo
