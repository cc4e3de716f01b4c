#pragma once
#include "core/text/String.h"
#include "core/text/StringConversions.h"
#include <cstdint>

namespace tavo {

class IMemoryBlock;

/// The value of one hex digit of either case, or -1 for any other character.
int hexDigitValue(std::uint32_t c);

/// Decodes pairs of hex digits (either case) into the block from offset on; the block's size becomes
/// offset + length / 2 first, and a trailing odd digit is ignored. A character that is no hex digit
/// raises CParseError, leaving the bytes decoded before it.
void hexToBytes(const String& text, IMemoryBlock& block, std::int32_t offset);

/// Two lower-case hex digits per byte, high nibble first, no separator.
String bytesToHex(const void* bytes, std::int32_t length);

} // namespace tavo
