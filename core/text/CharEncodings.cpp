#include "core/text/CharEncodings.h"
#include <cstring>

namespace tavo {

namespace {

constexpr CodePoint maxCodePoint = 0x10FFFF;
constexpr CodePoint replacementByte = '?';

bool inside(std::int32_t byteLength, std::int32_t pos, std::int32_t size) {
    return pos >= 0 && size <= byteLength - pos;
}

std::uint8_t* out(void* buffer) {
    return static_cast<std::uint8_t*>(buffer);
}

// UTF-8 byte classes
constexpr CodePoint firstNonASCII = 0x80;
constexpr std::uint8_t continuationMask = 0xC0;
constexpr std::uint8_t continuationTag = 0x80;
/// A continuation byte carries six bits of the code point.
constexpr std::int32_t continuationBits = 6;
constexpr CodePoint continuationPayload = 0x3F;
bool isContinuation(std::uint8_t b) {
    return (b & continuationMask) == continuationTag;
}

// UTF-16 surrogates
constexpr CodePoint surrogateFirst = 0xD800;
constexpr CodePoint lowSurrogateFirst = 0xDC00;
constexpr CodePoint surrogateLast = 0xDFFF;
constexpr CodePoint surrogatePayload = 0x3FF;
constexpr std::int32_t surrogatePayloadBits = 10;
constexpr CodePoint supplementaryFirst = 0x10000;
bool isHigh(CodePoint u) {
    return u >= surrogateFirst && u < lowSurrogateFirst;
}
bool isLow(CodePoint u) {
    return u >= lowSurrogateFirst && u <= surrogateLast;
}
CodePoint unit16(const std::uint8_t* data, std::int32_t pos) {
    return data[pos] | CodePoint(data[pos + 1]) << 8;
}
CodePoint unit32(const std::uint8_t* data, std::int32_t pos) {
    return data[pos] | CodePoint(data[pos + 1]) << 8 | CodePoint(data[pos + 2]) << 16 | CodePoint(data[pos + 3]) << 24;
}
CodePoint combine(CodePoint high, CodePoint low) {
    return ((high & surrogatePayload) << surrogatePayloadBits | (low & surrogatePayload)) + supplementaryFirst;
}

template <std::int32_t unit>
std::int32_t unitsBeforeZero(const void* data) {
    if (!data)
        return 0;
    static constexpr std::uint8_t zero[unit] = {};
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::int32_t length = 0;
    while (std::memcmp(bytes + length, zero, unit) != 0)
        length += unit;
    return length;
}

} // namespace

std::int32_t utf8SequenceLength(std::uint8_t lead) {
    if (lead < firstNonASCII)
        return 1;
    if (lead < 0xC0)
        return -1;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    if (lead < 0xF8)
        return 4;
    return -1;
}

// Latin-1 ------------------------------------------------------------------------------------------

std::int32_t CLatin1CharEncoding::encode(CodePoint c, void* buffer, std::int32_t bufferLength, std::int32_t pos) const {
    if (!buffer || !inside(bufferLength, pos, 1))
        return pos;
    out(buffer)[pos] = static_cast<std::uint8_t>(c < 0x100 ? c : replacementByte);
    return pos + 1;
}

std::int32_t CLatin1CharEncoding::countChars(const void*, std::int32_t byteLength, std::int32_t pos) const {
    pos = pos < 0 ? 0 : pos;
    return byteLength > pos ? byteLength - pos : 0;
}

std::int32_t CLatin1CharEncoding::getTerminatedLength(const void* data) const {
    return unitsBeforeZero<1>(data);
}

std::int32_t CLatin1CharEncoding::getByteOffset(const void*, std::int32_t byteLength, std::int32_t n) const {
    return n >= 0 && n <= byteLength ? n : -1;
}

std::int32_t CLatin1CharEncoding::decodeBackward(CodePoint& c, const void* data, std::int32_t byteLength,
                                                 std::int32_t pos) const {
    return startBefore(c, bytes(data), byteLength, pos);
}

std::int32_t CLatin1CharEncoding::sizeAt(const std::uint8_t* data, std::int32_t byteLength, std::int32_t pos,
                                         CodePoint& c) const {
    if (!inside(byteLength, pos, 1))
        return -1;
    c = data[pos];
    return 1;
}

std::int32_t CLatin1CharEncoding::startBefore(CodePoint& c, const std::uint8_t* data, std::int32_t byteLength,
                                              std::int32_t pos) const {
    if (pos > byteLength)
        pos = byteLength;
    if (pos <= 0)
        return -1;
    c = data[pos - 1];
    return pos - 1;
}

// UTF-8 --------------------------------------------------------------------------------------------

std::int32_t CUTF8CharEncoding::getEncodedSize(CodePoint c) const {
    if (c < firstNonASCII)
        return 1;
    if (c < 0x800)
        return 2;
    if (c < 0x10000)
        return 3;
    return c <= maxCodePoint ? 4 : 0;
}

std::int32_t CUTF8CharEncoding::encode(CodePoint c, void* buffer, std::int32_t bufferLength, std::int32_t pos) const {
    const std::int32_t size = getEncodedSize(c);
    if (size == 0 || !buffer || !inside(bufferLength, pos, size))
        return pos;
    static constexpr std::uint8_t leadTags[] = {0, 0, 0xC0, 0xE0, 0xF0};
    std::uint8_t* target = out(buffer) + pos;
    for (std::int32_t i = size - 1; i > 0; --i, c >>= continuationBits)
        target[i] = static_cast<std::uint8_t>(continuationTag | (c & continuationPayload));
    target[0] = static_cast<std::uint8_t>(leadTags[size] | c);
    return pos + size;
}

std::int32_t CUTF8CharEncoding::getTerminatedLength(const void* data) const {
    return unitsBeforeZero<1>(data);
}

std::int32_t CUTF8CharEncoding::sizeAt(const std::uint8_t* data, std::int32_t byteLength, std::int32_t pos,
                                       CodePoint& c) const {
    if (!inside(byteLength, pos, 1))
        return -1;
    const std::uint8_t lead = data[pos];
    if (lead < firstNonASCII) {
        c = lead;
        return 1;
    }
    // Overlong two-byte forms (C0, C1) and leads F8-FF are invalid.
    if (lead < 0xC2 || lead > 0xF7)
        return -1;
    const std::int32_t size = utf8SequenceLength(lead);
    if (!inside(byteLength, pos, size))
        return -1;
    static constexpr std::uint8_t payloadMasks[] = {0, 0, 0x1F, 0x0F, 0x07};
    CodePoint value = lead & payloadMasks[size];
    for (std::int32_t i = 1; i < size; ++i) {
        if (!isContinuation(data[pos + i]))
            return -1;
        value = value << continuationBits | (data[pos + i] & continuationPayload);
    }
    // The shortest form only: E0 needs A0-BF after it and F0 needs 90-BF, so the value must need
    // all its bytes; nothing above U+10FFFF.
    static constexpr CodePoint smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[size] || value > maxCodePoint)
        return -1;
    c = value;
    return size;
}

std::int32_t CUTF8CharEncoding::startBefore(CodePoint& c, const std::uint8_t* data, std::int32_t byteLength,
                                            std::int32_t pos) const {
    if (pos > byteLength)
        pos = byteLength;
    for (std::int32_t i = pos - 1; i >= 0; --i) {
        const std::uint8_t b = data[i];
        if (b < firstNonASCII) {
            c = b;
            return i;
        }
        if (b >= continuationMask) {
            const std::int32_t size = sizeAt(data, pos, i, c);
            if (size > 0)
                return i;
        }
    }
    return -1;
}

std::int32_t CUTF8CharEncoding::decodeBackward(CodePoint& c, const void* data, std::int32_t byteLength,
                                               std::int32_t pos) const {
    const auto* d = bytes(data);
    if (pos > byteLength)
        return -1;
    std::int32_t i = pos - 1;
    while (i >= 0 && isContinuation(d[i]))
        --i;
    if (i < 0)
        return -1;
    if (d[i] < firstNonASCII) {
        c = d[i];
        return i;
    }
    CodePoint value = 0;
    if (sizeAt(d, byteLength, i, value) != pos - i)
        return -1;
    c = value;
    return i;
}

// UTF-16 -------------------------------------------------------------------------------------------

std::int32_t CUTF16CharEncoding::getEncodedSize(CodePoint c) const {
    if (c >= surrogateFirst && c <= surrogateLast)
        return 0;
    if (c < supplementaryFirst)
        return 2;
    return c <= maxCodePoint ? 4 : 0;
}

std::int32_t CUTF16CharEncoding::encode(CodePoint c, void* buffer, std::int32_t bufferLength, std::int32_t pos) const {
    const std::int32_t size = getEncodedSize(c);
    if (size == 0 || !buffer || !inside(bufferLength, pos, size))
        return pos;
    std::uint8_t* target = out(buffer) + pos;
    auto put = [&](std::int32_t at, CodePoint u) {
        target[at] = static_cast<std::uint8_t>(u);
        target[at + 1] = static_cast<std::uint8_t>(u >> 8);
    };
    if (size == 2) {
        put(0, c);
    } else {
        c -= supplementaryFirst;
        put(0, surrogateFirst | (c >> surrogatePayloadBits));
        put(2, lowSurrogateFirst | (c & surrogatePayload));
    }
    return pos + size;
}

std::int32_t CUTF16CharEncoding::getTerminatedLength(const void* data) const {
    return unitsBeforeZero<2>(data);
}

std::int32_t CUTF16CharEncoding::sizeAt(const std::uint8_t* data, std::int32_t byteLength, std::int32_t pos,
                                        CodePoint& c) const {
    if (!inside(byteLength, pos, 2))
        return -1;
    const CodePoint u = unit16(data, pos);
    if (isLow(u))
        return -1;
    if (!isHigh(u)) {
        c = u;
        return 2;
    }
    if (!inside(byteLength, pos, 4) || !isLow(unit16(data, pos + 2)))
        return -1;
    c = combine(u, unit16(data, pos + 2));
    return 4;
}

std::int32_t CUTF16CharEncoding::startBefore(CodePoint& c, const std::uint8_t* data, std::int32_t byteLength,
                                             std::int32_t pos) const {
    if (pos > byteLength)
        pos = byteLength;
    for (std::int32_t p = pos - 2; p >= 0; p -= 2) {
        const CodePoint u = unit16(data, p);
        if (!isHigh(u) && !isLow(u)) {
            c = u;
            return p;
        }
        if (isHigh(u) && inside(byteLength, p, 4) && isLow(unit16(data, p + 2))) {
            c = combine(u, unit16(data, p + 2));
            return p;
        }
    }
    return -1;
}

std::int32_t CUTF16CharEncoding::previousCharStart(const void* data, std::int32_t byteLength, std::int32_t pos) const {
    const auto* d = bytes(data);
    if (pos > byteLength)
        pos = byteLength;
    for (std::int32_t p = pos - 2; p >= 0; p -= 2) {
        if (!isLow(unit16(d, p)))
            return p;
        if (p >= 2 && isHigh(unit16(d, p - 2)))
            return p - 2;
    }
    return -1;
}

std::int32_t CUTF16CharEncoding::decodeBackward(CodePoint& c, const void* data, std::int32_t byteLength,
                                                std::int32_t pos) const {
    const auto* d = bytes(data);
    if (pos > byteLength || pos < 2)
        return -1;
    const CodePoint u = unit16(d, pos - 2);
    if (!isLow(u)) {
        c = u;
        return pos - 2;
    }
    if (pos < 4 || !isHigh(unit16(d, pos - 4)))
        return -1;
    c = combine(unit16(d, pos - 4), u);
    return pos - 4;
}

// UTF-32 -------------------------------------------------------------------------------------------

std::int32_t CUTF32CharEncoding::encode(CodePoint c, void* buffer, std::int32_t bufferLength, std::int32_t pos) const {
    if (!buffer || !inside(bufferLength, pos, 4))
        return pos;
    for (std::int32_t i = 0; i < 4; ++i, c >>= 8)
        out(buffer)[pos + i] = static_cast<std::uint8_t>(c);
    return pos + 4;
}

std::int32_t CUTF32CharEncoding::countChars(const void*, std::int32_t byteLength, std::int32_t pos) const {
    pos = pos < 0 ? 0 : pos;
    return byteLength > pos ? (byteLength - pos) / 4 : 0;
}

std::int32_t CUTF32CharEncoding::getTerminatedLength(const void* data) const {
    return unitsBeforeZero<4>(data);
}

std::int32_t CUTF32CharEncoding::getByteOffset(const void*, std::int32_t byteLength, std::int32_t n) const {
    return n >= 0 && n <= byteLength / 4 ? 4 * n : -1;
}

std::int32_t CUTF32CharEncoding::decodeBackward(CodePoint& c, const void* data, std::int32_t byteLength,
                                                std::int32_t pos) const {
    return startBefore(c, bytes(data), byteLength, pos);
}

std::int32_t CUTF32CharEncoding::sizeAt(const std::uint8_t* data, std::int32_t byteLength, std::int32_t pos,
                                        CodePoint& c) const {
    if (!inside(byteLength, pos, 4))
        return -1;
    c = unit32(data, pos);
    return 4;
}

std::int32_t CUTF32CharEncoding::startBefore(CodePoint& c, const std::uint8_t* data, std::int32_t byteLength,
                                             std::int32_t pos) const {
    if (pos > byteLength)
        pos = byteLength;
    if (pos < 4)
        return -1;
    c = unit32(data, pos - 4);
    return pos - 4;
}

P<CLatin1CharEncoding> makeLatin1CharEncoding() {
    return makeP<CLatin1CharEncoding>();
}
P<CUTF8CharEncoding> makeUTF8CharEncoding() {
    return makeP<CUTF8CharEncoding>();
}
P<CUTF16CharEncoding> makeUTF16CharEncoding() {
    return makeP<CUTF16CharEncoding>();
}
P<CUTF32CharEncoding> makeUTF32CharEncoding() {
    return makeP<CUTF32CharEncoding>();
}

} // namespace tavo
