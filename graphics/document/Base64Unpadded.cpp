/*
 * Converts bytes to unpadded base64 text and back. Encoding indexes the alphabet with six bits at
 * a time; decoding uses the reverse table, built at compile time, and sizes its result before it
 * writes by index. Both take whole groups first, three bytes to four characters, and then the
 * rest. A failed allocation becomes an empty optional.
 */
#include "graphics/document/Base64Unpadded.h"
#include <array>
#include <cstdint>
#include <exception>
#include <new>

namespace graphics {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// One bit above the six-bit range 0 to 63, so it differs from any real value. The decoder does not
// test for it: "A=" gives 0 << 2 | 128 >> 4, the byte 8.
constexpr unsigned notInAlphabet = 128;

constexpr std::array<unsigned, 256> makeValues() {
    std::array<unsigned, 256> values{};
    for (unsigned& v : values)
        v = notInAlphabet;
    for (unsigned i = 0; i < 64; ++i)
        values[static_cast<unsigned char>(alphabet[i])] = i;
    return values;
}
constexpr std::array<unsigned, 256> values = makeValues();

} // namespace

std::optional<std::string> base64EncodeUnpadded(const unsigned char* bytes, std::size_t count) {
    try {
        std::string text;
        text.reserve((count * 8 + 5) / 6);
        std::size_t i = 0;
        for (; i + 3 <= count; i += 3) {
            unsigned b0 = bytes[i], b1 = bytes[i + 1], b2 = bytes[i + 2];
            text += alphabet[b0 >> 2];
            text += alphabet[((b0 & 3) << 4) | (b1 >> 4)];
            text += alphabet[((b1 & 15) << 2) | (b2 >> 6)];
            text += alphabet[b2 & 63];
        }
        // One byte left makes two characters, two make three; the unused low bits are zero.
        if (count - i == 1) {
            unsigned b0 = bytes[i];
            text += alphabet[b0 >> 2];
            text += alphabet[(b0 & 3) << 4];
        } else if (count - i == 2) {
            unsigned b0 = bytes[i], b1 = bytes[i + 1];
            text += alphabet[b0 >> 2];
            text += alphabet[((b0 & 3) << 4) | (b1 >> 4)];
            text += alphabet[(b1 & 15) << 2];
        }
        return text;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<std::vector<unsigned char>> base64DecodeUnpadded(std::string_view text) {
    // Counted in 64 bits: six times a long text's length overflows a 32-bit size, though the byte count fits.
    const std::uint64_t length = static_cast<std::uint64_t>(text.size()) * 6 / 8;
    std::vector<unsigned char> bytes;
    try {
        bytes.resize(static_cast<std::size_t>(length));
    } catch (const std::exception&) {
        // Out of memory, or more than a vector can hold.
        return std::nullopt;
    }
    auto value = [&](std::size_t i) { return values[static_cast<unsigned char>(text[i])]; };
    std::size_t in = 0;
    std::size_t out = 0;
    // The count left is compared, not in + 4; in never passes the size, so the subtraction cannot
    // wrap.
    for (; text.size() - in >= 4; in += 4) {
        const unsigned a = value(in), b = value(in + 1), c = value(in + 2), d = value(in + 3);
        bytes[out++] = static_cast<unsigned char>(a << 2 | b >> 4);
        // The cast drops the top two bits of b, which already went into the byte before.
        bytes[out++] = static_cast<unsigned char>(b << 4 | c >> 2);
        bytes[out++] = static_cast<unsigned char>(c << 6 | d);
    }
    // Two or three characters left complete one or two bytes; a lone one completes none.
    const std::size_t rest = text.size() - in;
    // Matches the size set above: 6 characters give 36 / 8 = 4 bytes, 3 from the loop and 1 here;
    // 7 characters give 5.
    if (rest >= 2) {
        const unsigned a = value(in), b = value(in + 1);
        bytes[out++] = static_cast<unsigned char>(a << 2 | b >> 4);
        if (rest == 3)
            bytes[out++] = static_cast<unsigned char>(b << 4 | value(in + 2) >> 2);
    }
    return bytes;
}

} // namespace graphics
