#include "data/streams/Base64.h"
#include "core/memory/CMemoryBlock.h"
#include "core/text/StringConversions.h"
#include "data/streams/StreamErrors.h"
#include <string>

namespace tavo {

namespace {

/// The value the block decoder gives a character that is not in the alphabet.
constexpr std::uint8_t blockDecoderForeign = 255;
constexpr std::uint8_t alphabetSize = sizeof base64Alphabet - 1;
/// Three bytes make a group of four characters.
constexpr std::int32_t groupBytes = 3;
constexpr std::int32_t groupChars = 4;

} // namespace

Base64Table::Base64Table(std::uint8_t other) {
    for (std::uint8_t& value : values)
        value = other;
    for (std::uint8_t i = 0; i < alphabetSize; ++i)
        values[static_cast<std::uint8_t>(base64Alphabet[i])] = i;
}

std::int64_t base64EncodeInto(const std::uint8_t* bytes, std::int32_t length, bool padded, char* out) {
    char* const start = out;
    auto put = [&](unsigned value) { *out++ = base64Alphabet[value % alphabetSize]; };
    std::int32_t i = 0;
    for (; i + groupBytes <= length; i += groupBytes) {
        const unsigned b0 = bytes[i], b1 = bytes[i + 1], b2 = bytes[i + 2];
        put(b0 >> 2);
        put(((b0 & 3) << 4) | (b1 >> 4));
        put(((b1 & 15) << 2) | (b2 >> 6));
        put(b2 & 63);
    }
    const std::int32_t tail = length - i;
    if (tail > 0) {
        const unsigned b0 = bytes[i], b1 = tail == 2 ? bytes[i + 1] : 0;
        put(b0 >> 2);
        put(((b0 & 3) << 4) | (b1 >> 4));
        if (tail == 2)
            put((b1 & 15) << 2);
        if (padded)
            for (std::int32_t pad = tail; pad < groupBytes; ++pad)
                *out++ = '=';
    }
    return out - start;
}

String base64Encode(const void* data, std::int32_t length) {
    checkCount(length, "base64Encode");
    static const char* const what = "base64 text";
    // A text past the 32-bit length of a string cannot be had, however much memory there is.
    const std::int32_t outLength = bufferSizeOrRaise(
        groupChars * (std::int64_t{length} / groupBytes) + (length % groupBytes != 0 ? groupChars : 0), what);
    return allocateOrRaise(what, [&] {
        std::string text(static_cast<std::size_t>(outLength), '\0');
        base64EncodeInto(static_cast<const std::uint8_t*>(data), length, true, text.data());
        return fromCP(text.data(), outLength);
    });
}

P<IMemoryBlock> base64Decode(const char* text, std::int32_t length, IMemoryManager* memoryManager) {
    static const Base64Table table(blockDecoderForeign);
    checkCount(length, "base64Decode");
    const std::int32_t groups = length / groupChars;
    const std::int64_t capacity = groupBytes * std::int64_t{groups};
    P<IMemoryBlock> block = allocateOrRaise("base64 data", [&] {
        return memoryManager ? memoryManager->getBlock(static_cast<std::int32_t>(capacity))
                             : P<IMemoryBlock>(makeMemoryBlock(static_cast<std::int32_t>(capacity)));
    });
    block->fill(0);
    std::uint8_t* out = block->getData();
    std::int32_t total = 0;
    for (std::int32_t g = 0; g < groups; ++g) {
        const auto* c = reinterpret_cast<const std::uint8_t*>(text) + groupChars * g;
        const unsigned x0 = table.values[c[0]], x1 = table.values[c[1]], x2 = table.values[c[2]],
                       x3 = table.values[c[3]];
        std::uint8_t* at = out + groupBytes * g;
        at[0] = static_cast<std::uint8_t>((x0 << 2) + ((x1 >> 4) & 3));
        if (c[2] == '=') {
            at[1] = static_cast<std::uint8_t>(x1 << 4);
            at[2] = 0;
            total += 1;
        } else {
            at[1] = static_cast<std::uint8_t>((x1 << 4) + ((x2 >> 2) & 15));
            if (c[3] == '=') {
                at[2] = static_cast<std::uint8_t>(x2 << 6);
                total += 2;
            } else {
                at[2] = static_cast<std::uint8_t>((x2 << 6) + x3);
                total += 3;
            }
        }
    }
    block->setSize(total);
    return block;
}

} // namespace tavo
