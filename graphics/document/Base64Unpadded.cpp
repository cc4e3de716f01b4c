#include "graphics/document/Base64Unpadded.h"
#include <array>
#include <new>

namespace graphics {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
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
    try {
        const std::size_t length = text.size() * 6 / 8;
        // One spare byte takes the bits of a byte that the last group begins but does not complete.
        std::vector<unsigned char> bytes(length + 1);
        std::size_t out = 0;
        for (std::size_t i = 0; i < text.size(); i += 4) {
            unsigned c[4] = {0, 0, 0, 0};
            std::size_t n = text.size() - i < 4 ? text.size() - i : 4;
            for (std::size_t k = 0; k < n; ++k)
                c[k] = values[static_cast<unsigned char>(text[i + k])];
            const unsigned char group[3] = {static_cast<unsigned char>((c[0] << 2) | ((c[1] >> 4) & 15)),
                                            static_cast<unsigned char>((c[1] << 4) | ((c[2] >> 2) & 63)),
                                            static_cast<unsigned char>((c[2] << 6) | c[3])};
            // n characters carry n*6 bits: they complete (n*6)/8 bytes and begin at most one more.
            std::size_t complete = n * 6 / 8;
            for (std::size_t k = 0; k < complete; ++k)
                bytes[out++] = group[k];
            if (complete < 3 && n > 0)
                bytes[out] = group[complete];
        }
        bytes.resize(length);
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace graphics
