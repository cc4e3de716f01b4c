/*
 * Decodes and encodes text in a Windows code page through the system's conversion calls. The
 * constructor asks about the single byte values once and keeps the answers in leadByte_ and
 * singleByte_. From then on sizeAt takes one-byte characters from these tables and calls the
 * system just for longer ones, while encodeInto proves what the system wrote by decoding it again
 * with sizeAt. getEncodedSize and encode both rest on encodeInto, so the measured and the written
 * size agree. The backward operations raise an error.
 */
#include "core/text/CharEncodings.h"
#include "core/text/TextArguments.h"
#include "core/text/TextErrors.h"
#include <algorithm>
#include <cstring>
#include <windows.h>

namespace tavo {

namespace {

constexpr std::int32_t doubleByte = 2;
constexpr CodePoint asciiLimit = 0x80;
constexpr int unitBytes = 2;

/// One character from exactly `count` bytes: one UTF-16 unit that is no surrogate, or one surrogate pair.
/// False when the bytes do not convert or convert to anything else.
bool decodeBytes(UINT codePage, const std::uint8_t* bytes, int count, DWORD flags, CodePoint& c) {
    // A pair needs two units, so a third leaves room to notice a longer result. Two separate
    // characters also give two units, but decode then ends at byte 2, not 4, and the answer is
    // false.
    WCHAR wide[3] = {};
    const int units = ::MultiByteToWideChar(codePage, flags, reinterpret_cast<LPCCH>(bytes), count, wide, 3);
    return units > 0 && wideReader().decode(c, wide, units * unitBytes, 0) == units * unitBytes;
}

} // namespace

CodePageFlags decoderFlags(std::uint32_t codePage) {
    constexpr std::uint32_t symbol = 42, gb18030 = 54936, utf7 = 65000, utf8 = 65001;
    constexpr std::uint32_t iso2022First = 50220, iso2022Last = 50229, hz = 52936;
    constexpr std::uint32_t isciiFirst = 57002, isciiLast = 57011;
    // These pages refuse every flag but the error flag, which only the two Unicode-complete ones take.
    if (codePage == gb18030 || codePage == utf8)
        return {0, MB_ERR_INVALID_CHARS};
    // Passing a flag makes MultiByteToWideChar fail on these pages, and every byte would then look
    // undecodable.
    if (codePage == symbol || codePage == utf7 || codePage == hz ||
        (codePage >= iso2022First && codePage <= iso2022Last) || (codePage >= isciiFirst && codePage <= isciiLast))
        return {0, 0};
    return {MB_PRECOMPOSED, MB_ERR_INVALID_CHARS};
}

// flags_ is worked out from codePage_ once ansiCodePage has been replaced by the real page number,
// so codePage_ has to be declared before flags_ in the class.
CCPCharEncoding::CCPCharEncoding(std::uint32_t codePage)
    : codePage_(codePage == ansiCodePage ? ::GetACP() : codePage), flags_(decoderFlags(codePage_)) {
    CPINFO info{};
    if (::GetCPInfo(codePage_, &info))
        maxCharSize_ = static_cast<std::int32_t>(info.MaxCharSize);
    // Pages of up to two bytes name their lead bytes. Longer ones do not: there a byte that is no
    // character on its own begins a longer one.
    const bool longCharacters = maxCharSize_ > doubleByte;
    for (int b = 0; b < byteValues; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        CodePoint c = 0;
        if (longCharacters) {
            // In UTF-8, 0x41 decodes alone and is a single byte, while 0xC3 fails alone and is
            // marked as a lead byte.
            leadByte_[b] = !decodeBytes(codePage_, &byte, 1, flags_.strict, c);
        } else {
            leadByte_[b] = maxCharSize_ > 1 && ::IsDBCSLeadByteEx(codePage_, byte);
            if (!leadByte_[b])
                decodeBytes(codePage_, &byte, 1, flags_.single, c);
        }
        if (!leadByte_[b])
            singleByte_[b] = static_cast<char16_t>(c);
    }
}

std::int32_t CCPCharEncoding::sizeAt(const std::uint8_t* data, std::int32_t byteLength, std::int32_t pos,
                                     CodePoint& c) const {
    if (pos < 0 || pos >= byteLength)
        return -1;
    const std::uint8_t lead = data[pos];
    if (!leadByte_[lead]) {
        c = singleByte_[lead];
        return 1;
    }
    // The shortest run of bytes that makes one character is the character: no character's bytes begin
    // with those of another.
    const std::int32_t longest = std::min(maxCharSize_, byteLength - pos);
    // With the UTF-8 bytes E2 82 AC, size 2 fails and size 3 gives U+20AC. If just two of them are
    // left, longest is 2 and the result is -1.
    for (std::int32_t size = doubleByte; size <= longest; ++size)
        if (decodeBytes(codePage_, data + pos, size, flags_.strict, c))
            return size;
    return -1;
}

std::int32_t CCPCharEncoding::encodeInto(CodePoint c, EncodedBytes& bytes) const {
    // The shortcut holds only if the byte means the same character in this page. For letters in
    // EBCDIC pages it does not, and the system call below does the work.
    if (c < asciiLimit && singleByte_[c] == c) {
        bytes[0] = static_cast<std::uint8_t>(c);
        return 1;
    }
    WCHAR wide[2] = {};
    const int units = wideReader().encode(c, wide, sizeof(wide), 0) / unitBytes;
    if (units == 0)
        return 0;
    // The last two arguments must be null for UTF-7 and UTF-8, so a replaced character is not
    // reported by this call.
    const int size = ::WideCharToMultiByte(codePage_, 0, wide, units, reinterpret_cast<LPSTR>(bytes.data()),
                                           static_cast<int>(bytes.size()), nullptr, nullptr);
    if (size <= 0)
        return 0;
    // A page may answer with a substitute: U+4E2D in page 1252 becomes '?', which decodes to
    // U+003F, so the character counts as not encodable.
    CodePoint back = 0;
    if (sizeAt(bytes.data(), size, 0, back) != size || back != c)
        return 0;
    return size;
}

std::int32_t CCPCharEncoding::getEncodedSize(CodePoint c) const {
    EncodedBytes bytes{};
    return encodeInto(c, bytes);
}

std::int32_t CCPCharEncoding::encode(CodePoint c, void* buffer, std::int32_t bufferLength, std::int32_t pos) const {
    EncodedBytes bytes{};
    const std::int32_t size = encodeInto(c, bytes);
    // An unchanged pos tells the caller that nothing was written. Subtracting pos, known here to
    // be no less than 0, avoids the overflow that pos + size could cause.
    if (size == 0 || !buffer || pos < 0 || size > bufferLength - pos)
        return pos;
    std::copy_n(bytes.begin(), size, static_cast<std::uint8_t*>(buffer) + pos);
    return pos + size;
}

std::int32_t CCPCharEncoding::getTerminatedLength(const void* data) const {
    return data ? static_cast<std::int32_t>(std::strlen(static_cast<const char*>(data))) : 0;
}

// In double-byte pages one value can be a lead byte or a second byte, so the bytes just before a
// position do not tell where a character starts.
std::int32_t CCPCharEncoding::startBefore(CodePoint&, const std::uint8_t*, std::int32_t, std::int32_t) const {
    raiseMethodNotImplemented();
}

std::int32_t CCPCharEncoding::previousCharStart(const void*, std::int32_t, std::int32_t) const {
    raiseMethodNotImplemented();
}

std::int32_t CCPCharEncoding::decodeBackward(CodePoint&, const void*, std::int32_t, std::int32_t) const {
    raiseMethodNotImplemented();
}

std::int32_t CCPCharEncoding::decodeBackwardSkipping(CodePoint&, const void*, std::int32_t, std::int32_t) const {
    raiseMethodNotImplemented();
}

std::int32_t CCPCharEncoding::decodeManyBackward(CodePoint*, std::int32_t, std::int32_t&, const void*, std::int32_t,
                                                 std::int32_t, std::int32_t*) const {
    raiseMethodNotImplemented();
}

P<CCPCharEncoding> makeCPCharEncoding(std::uint32_t codePage) {
    return makeP<CCPCharEncoding>(codePage);
}

} // namespace tavo
