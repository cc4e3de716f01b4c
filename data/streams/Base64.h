#pragma once
#include "core/memory/IMemoryBlock.h"
#include "core/memory/IMemoryManager.h"
#include "core/text/String.h"
#include <cstdint>

namespace tavo {

/// Padded base64 of the standard alphabet, as code-page text of 4 * ceil(length / 3) characters.
String base64Encode(const void* data, std::int32_t length);

/// Decodes whole groups of four characters (a tail shorter than four is ignored), understanding "="
/// in the last group; characters outside the alphabet are not rejected. The block comes from the
/// memory manager when one is given.
P<IMemoryBlock> base64Decode(const char* text, std::int32_t length, IMemoryManager* memoryManager = nullptr);

/// The alphabet's values of the 256 byte values; others map to `other`.
struct Base64Table {
    static constexpr std::int32_t byteValues = 256;
    explicit Base64Table(std::uint8_t other);
    std::uint8_t values[byteValues] = {};
};

/// Writes the characters of length bytes to out, "=" padded to whole groups of four when padded is
/// set; returns the number of characters written. out must hold 4 * ceil(length / 3) characters.
std::int64_t base64EncodeInto(const std::uint8_t* bytes, std::int32_t length, bool padded, char* out);

inline constexpr char base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace tavo
