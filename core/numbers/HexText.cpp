#include "core/numbers/HexText.h"
#include "core/errors/CException.h"
#include "core/errors/CObjectError.h"
#include "core/memory/IMemoryBlock.h"
#include <limits>

namespace tavo {

int hexDigitValue(std::uint32_t c) {
    constexpr int firstLetterValue = 10;
    if (c >= '0' && c <= '9')
        return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<int>(c - 'a') + firstLetterValue;
    if (c >= 'A' && c <= 'F')
        return static_cast<int>(c - 'A') + firstLetterValue;
    return -1;
}

void hexToBytes(const String& text, IMemoryBlock& block, std::int32_t offset) {
    const std::int32_t count = text->length() / 2;
    // Bytes go at offset and after it: an offset before the block or a size past 32 bits has no place there.
    if (offset < 0 || offset > std::numeric_limits<std::int32_t>::max() - count)
        throw CInvalidArgError(String("offset"), String("hexToBytes"));
    block.setSize(offset + count);
    std::uint8_t* bytes = block.getData() + offset;
    // One walk over the text: indexing a variable-width text from its start would make this quadratic.
    StringPosition at{0, 0};
    for (std::int32_t i = 0; i < count; ++i) {
        const int high = hexDigitValue(text->nextChar(at));
        const int low = hexDigitValue(text->nextChar(at));
        if (high < 0 || low < 0)
            throw CParseError(String("Error parsing hex data."));
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
}

String bytesToHex(const void* bytes, std::int32_t length) {
    static constexpr char digits[] = "0123456789abcdef";
    const auto* source = static_cast<const std::uint8_t*>(bytes);
    const std::int32_t count = length > 0 ? length : 0;
    char* text = new char[2 * static_cast<std::size_t>(count) + 1];
    for (std::int32_t i = 0; i < count; ++i) {
        text[2 * i] = digits[source[i] >> 4];
        text[2 * i + 1] = digits[source[i] & 0x0F];
    }
    text[2 * count] = '\0';
    return adoptCP(text);
}

} // namespace tavo
