#pragma once
#include "core/object/IBase.h"
#include <cstdint>

namespace tavo {

/// One Unicode code point.
using CodePoint = std::uint32_t;

/// The four-character code of an encoding: its four bytes in memory order spell the text.
constexpr std::uint32_t fourCharCode(const char (&text)[5]) {
    return std::uint32_t(std::uint8_t(text[0])) | std::uint32_t(std::uint8_t(text[1])) << 8 |
           std::uint32_t(std::uint8_t(text[2])) << 16 | std::uint32_t(std::uint8_t(text[3])) << 24;
}

namespace EncodingId {
inline constexpr std::uint32_t latin1 = fourCharCode("LAT1");
inline constexpr std::uint32_t utf8 = fourCharCode("UTF8");
inline constexpr std::uint32_t utf16 = fourCharCode("UF16");
inline constexpr std::uint32_t utf32 = fourCharCode("UF32");
inline constexpr std::uint32_t codePage = fourCharCode("CDPG");
} // namespace EncodingId

/// A stateless codec over encoded bytes. Offsets are byte offsets; -1 answers "none" (invalid
/// data, nothing before, nothing after). Decoding never reads at or past byteLength, encoding
/// never writes at or past bufferLength.
class ICharEncoding : public virtual IBase {
public:
    virtual std::uint32_t getId() const = 0;
    virtual const char* getName() const = 0;
    virtual std::int32_t getMaxCharSize() const = 0;
    /// Offset after the written character; pos when nothing fits or the code point is not encodable.
    virtual std::int32_t encode(CodePoint c, void* buffer, std::int32_t bufferLength, std::int32_t pos) const = 0;
    /// 0 when the code point cannot be encoded; for U+0000 the size of the terminator.
    virtual std::int32_t getEncodedSize(CodePoint c) const = 0;
    /// Size of the valid character at pos, -1 when invalid or cut off.
    virtual std::int32_t getCharSize(const void* data, std::int32_t byteLength, std::int32_t pos) const = 0;
    /// Characters from pos to byteLength, invalid bytes not counted.
    virtual std::int32_t countChars(const void* data, std::int32_t byteLength, std::int32_t pos) const = 0;
    /// Bytes before the encoded U+0000.
    virtual std::int32_t getTerminatedLength(const void* data) const = 0;
    /// Where character n begins; byteLength for n == count, -1 beyond.
    virtual std::int32_t getByteOffset(const void* data, std::int32_t byteLength, std::int32_t n) const = 0;
    /// First offset at or after pos where a valid character begins.
    virtual std::int32_t resync(const void* data, std::int32_t byteLength, std::int32_t pos) const = 0;
    virtual std::int32_t decode(CodePoint& c, const void* data, std::int32_t byteLength, std::int32_t pos) const = 0;
    virtual std::int32_t decodeSkipping(CodePoint& c, const void* data, std::int32_t byteLength,
                                        std::int32_t pos) const = 0;
    /// False for the code page: the four backward operations then raise CMethodNotImplementedError.
    virtual bool canStepBackwards() const = 0;
    virtual std::int32_t previousCharStart(const void* data, std::int32_t byteLength, std::int32_t pos) const = 0;
    /// Start of the character that ends at pos.
    virtual std::int32_t decodeBackward(CodePoint& c, const void* data, std::int32_t byteLength,
                                        std::int32_t pos) const = 0;
    virtual std::int32_t decodeBackwardSkipping(CodePoint& c, const void* data, std::int32_t byteLength,
                                                std::int32_t pos) const = 0;
    /// Up to max characters from pos, invalid bytes skipped; offsets (optional) get each start.
    /// Returns the offset after the last one decoded.
    virtual std::int32_t decodeMany(CodePoint* codePoints, std::int32_t max, std::int32_t& count, const void* data,
                                    std::int32_t byteLength, std::int32_t pos, std::int32_t* offsets) const = 0;
    /// Up to max characters ending at pos, going towards the start; returns the last start reached.
    virtual std::int32_t decodeManyBackward(CodePoint* codePoints, std::int32_t max, std::int32_t& count,
                                            const void* data, std::int32_t byteLength, std::int32_t pos,
                                            std::int32_t* offsets) const = 0;
};

/// Length of the UTF-8 sequence a lead byte announces: 1 to 4, -1 for continuation and F8-FF.
std::int32_t utf8SequenceLength(std::uint8_t lead);

} // namespace tavo
