#include "core/text/CharEncodings.h"
#include "core/text/TextErrors.h"
#include <algorithm>
#include <cstring>
#include <windows.h>

namespace tavo {

namespace {

constexpr std::int32_t doubleByte = 2;
constexpr CodePoint lastBasicCodePoint = 0xFFFF;
constexpr CodePoint asciiLimit = 0x80;

/// One or two bytes decoded to one UTF-16 unit; 0 when the page has no such character.
char16_t decodeBytes(UINT codePage, const std::uint8_t* bytes, int count, DWORD flags) {
    WCHAR wide[2] = {};
    const int units = ::MultiByteToWideChar(codePage, flags, reinterpret_cast<LPCCH>(bytes), count, wide, 2);
    return units == 1 ? static_cast<char16_t>(wide[0]) : 0;
}

} // namespace

CCPCharEncoding::CCPCharEncoding(std::uint32_t codePage) : codePage_(codePage == ansiCodePage ? ::GetACP() : codePage) {
    CPINFO info{};
    if (::GetCPInfo(codePage_, &info))
        maxCharSize_ = static_cast<std::int32_t>(info.MaxCharSize);
    for (int b = 0; b < byteValues; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        leadByte_[b] = maxCharSize_ > 1 && ::IsDBCSLeadByteEx(codePage_, byte);
        if (!leadByte_[b])
            singleByte_[b] = decodeBytes(codePage_, &byte, 1, MB_PRECOMPOSED);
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
    if (byteLength - pos < doubleByte)
        return -1;
    const char16_t wide = decodeBytes(codePage_, data + pos, doubleByte, MB_ERR_INVALID_CHARS);
    if (wide == 0)
        return -1;
    c = wide;
    return doubleByte;
}

std::int32_t CCPCharEncoding::encodeInto(CodePoint c, EncodedBytes& bytes) const {
    if (c < asciiLimit && singleByte_[c] == c) {
        bytes[0] = static_cast<std::uint8_t>(c);
        return 1;
    }
    if (c > lastBasicCodePoint)
        return 0;
    const WCHAR wide = static_cast<WCHAR>(c);
    const int size = ::WideCharToMultiByte(codePage_, 0, &wide, 1, reinterpret_cast<LPSTR>(bytes.data()),
                                           static_cast<int>(bytes.size()), nullptr, nullptr);
    if (size <= 0)
        return 0;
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
    if (size == 0 || !buffer || pos < 0 || size > bufferLength - pos)
        return pos;
    std::copy_n(bytes.begin(), size, static_cast<std::uint8_t*>(buffer) + pos);
    return pos + size;
}

std::int32_t CCPCharEncoding::getTerminatedLength(const void* data) const {
    return data ? static_cast<std::int32_t>(std::strlen(static_cast<const char*>(data))) : 0;
}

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
