#pragma once
#include "core/object/CObject.h"
#include "core/object/P.h"
#include "core/text/ICharEncoding.h"
#include <array>
#include <cstdint>

namespace tavo {

/// The walks every codec shares (counting, offsets, resynchronising, batch decoding), written once
/// over the codec's own `sizeAt` (size of the valid character at an offset, -1 when invalid) and
/// `startBefore` (start of the last valid character before an offset). `step` is the codec's unit.
template <class Codec, std::int32_t step>
class TCharEncoding : public CObject, public virtual ICharEncoding {
public:
    std::int32_t getCharSize(const void* data, std::int32_t byteLength, std::int32_t pos) const override {
        CodePoint c;
        return codec().sizeAt(bytes(data), byteLength, pos, c);
    }
    std::int32_t countChars(const void* data, std::int32_t byteLength, std::int32_t pos) const override {
        std::int32_t count = 0;
        CodePoint c;
        while ((pos = nextValid(c, data, byteLength, pos)) >= 0)
            ++count;
        return count;
    }
    std::int32_t getByteOffset(const void* data, std::int32_t byteLength, std::int32_t n) const override {
        if (n < 0)
            return -1;
        std::int32_t pos = 0;
        CodePoint c;
        for (std::int32_t i = 0; i < n; ++i)
            if ((pos = nextValid(c, data, byteLength, pos)) < 0)
                return -1;
        return pos;
    }
    std::int32_t resync(const void* data, std::int32_t byteLength, std::int32_t pos) const override {
        CodePoint c;
        for (pos = pos < 0 ? 0 : pos; pos < byteLength; pos += step)
            if (codec().sizeAt(bytes(data), byteLength, pos, c) > 0)
                return pos;
        return -1;
    }
    std::int32_t decode(CodePoint& c, const void* data, std::int32_t byteLength, std::int32_t pos) const override {
        const std::int32_t size = codec().sizeAt(bytes(data), byteLength, pos, c);
        return size > 0 ? pos + size : -1;
    }
    std::int32_t decodeSkipping(CodePoint& c, const void* data, std::int32_t byteLength,
                                std::int32_t pos) const override {
        return nextValid(c, data, byteLength, pos);
    }
    bool canStepBackwards() const override { return true; }
    std::int32_t previousCharStart(const void* data, std::int32_t byteLength, std::int32_t pos) const override {
        CodePoint c;
        return codec().startBefore(c, bytes(data), byteLength, pos);
    }
    std::int32_t decodeBackwardSkipping(CodePoint& c, const void* data, std::int32_t byteLength,
                                        std::int32_t pos) const override {
        return codec().startBefore(c, bytes(data), byteLength, pos);
    }
    std::int32_t decodeMany(CodePoint* codePoints, std::int32_t max, std::int32_t& count, const void* data,
                            std::int32_t byteLength, std::int32_t pos, std::int32_t* offsets) const override {
        count = 0;
        while (count < max) {
            if (offsets)
                offsets[count] = pos;
            const std::int32_t next = nextValid(codePoints[count], data, byteLength, pos);
            if (next < 0)
                break;
            pos = next;
            ++count;
        }
        return pos;
    }
    std::int32_t decodeManyBackward(CodePoint* codePoints, std::int32_t max, std::int32_t& count, const void* data,
                                    std::int32_t byteLength, std::int32_t pos, std::int32_t* offsets) const override {
        count = 0;
        while (count < max) {
            const std::int32_t start = codec().startBefore(codePoints[count], bytes(data), byteLength, pos);
            if (start < 0)
                break;
            if (offsets)
                offsets[count] = start;
            pos = start;
            ++count;
        }
        return pos;
    }

protected:
    /// Offset after the first valid character at or after pos, -1 when the end comes first.
    std::int32_t nextValid(CodePoint& c, const void* data, std::int32_t byteLength, std::int32_t pos) const {
        for (pos = pos < 0 ? 0 : pos; pos < byteLength; pos += step)
            if (const std::int32_t size = codec().sizeAt(bytes(data), byteLength, pos, c); size > 0)
                return pos + size;
        return -1;
    }
    static const std::uint8_t* bytes(const void* data) { return static_cast<const std::uint8_t*>(data); }
    const Codec& codec() const { return static_cast<const Codec&>(*this); }
};

/// One byte per character, its value the code point; code points above U+00FF are written as "?".
class CLatin1CharEncoding final : public TCharEncoding<CLatin1CharEncoding, 1> {
public:
    std::uint32_t getId() const override { return EncodingId::latin1; }
    const char* getName() const override { return "Latin-1"; }
    std::int32_t getMaxCharSize() const override { return 1; }
    std::int32_t encode(CodePoint c, void* buffer, std::int32_t bufferLength, std::int32_t pos) const override;
    std::int32_t getEncodedSize(CodePoint) const override { return 1; }
    std::int32_t countChars(const void* data, std::int32_t byteLength, std::int32_t pos) const override;
    std::int32_t getTerminatedLength(const void* data) const override;
    std::int32_t getByteOffset(const void* data, std::int32_t byteLength, std::int32_t n) const override;
    std::int32_t decodeBackward(CodePoint& c, const void* data, std::int32_t byteLength,
                                std::int32_t pos) const override;

    std::int32_t sizeAt(const std::uint8_t* data, std::int32_t byteLength, std::int32_t pos, CodePoint& c) const;
    std::int32_t startBefore(CodePoint& c, const std::uint8_t* data, std::int32_t byteLength, std::int32_t pos) const;
};

/// RFC 3629 UTF-8 without overlong forms; surrogate code points are accepted.
class CUTF8CharEncoding final : public TCharEncoding<CUTF8CharEncoding, 1> {
public:
    std::uint32_t getId() const override { return EncodingId::utf8; }
    const char* getName() const override { return "UTF-8"; }
    std::int32_t getMaxCharSize() const override { return 4; }
    std::int32_t encode(CodePoint c, void* buffer, std::int32_t bufferLength, std::int32_t pos) const override;
    std::int32_t getEncodedSize(CodePoint c) const override;
    std::int32_t getTerminatedLength(const void* data) const override;
    std::int32_t decodeBackward(CodePoint& c, const void* data, std::int32_t byteLength,
                                std::int32_t pos) const override;

    std::int32_t sizeAt(const std::uint8_t* data, std::int32_t byteLength, std::int32_t pos, CodePoint& c) const;
    std::int32_t startBefore(CodePoint& c, const std::uint8_t* data, std::int32_t byteLength, std::int32_t pos) const;
};

/// Little-endian UTF-16 with surrogate pairs; lone surrogates are invalid.
class CUTF16CharEncoding final : public TCharEncoding<CUTF16CharEncoding, 2> {
public:
    std::uint32_t getId() const override { return EncodingId::utf16; }
    const char* getName() const override { return "UTF-16"; }
    std::int32_t getMaxCharSize() const override { return 4; }
    std::int32_t encode(CodePoint c, void* buffer, std::int32_t bufferLength, std::int32_t pos) const override;
    std::int32_t getEncodedSize(CodePoint c) const override;
    std::int32_t getTerminatedLength(const void* data) const override;
    /// Unlike the skipping walk, a lone high surrogate counts as a character start here.
    std::int32_t previousCharStart(const void* data, std::int32_t byteLength, std::int32_t pos) const override;
    std::int32_t decodeBackward(CodePoint& c, const void* data, std::int32_t byteLength,
                                std::int32_t pos) const override;

    std::int32_t sizeAt(const std::uint8_t* data, std::int32_t byteLength, std::int32_t pos, CodePoint& c) const;
    std::int32_t startBefore(CodePoint& c, const std::uint8_t* data, std::int32_t byteLength, std::int32_t pos) const;
};

/// Little-endian 32-bit units, not validated: every unit is a character.
class CUTF32CharEncoding final : public TCharEncoding<CUTF32CharEncoding, 4> {
public:
    std::uint32_t getId() const override { return EncodingId::utf32; }
    const char* getName() const override { return "UTF-32"; }
    std::int32_t getMaxCharSize() const override { return 4; }
    std::int32_t encode(CodePoint c, void* buffer, std::int32_t bufferLength, std::int32_t pos) const override;
    std::int32_t getEncodedSize(CodePoint) const override { return 4; }
    std::int32_t countChars(const void* data, std::int32_t byteLength, std::int32_t pos) const override;
    std::int32_t getTerminatedLength(const void* data) const override;
    std::int32_t getByteOffset(const void* data, std::int32_t byteLength, std::int32_t n) const override;
    std::int32_t decodeBackward(CodePoint& c, const void* data, std::int32_t byteLength,
                                std::int32_t pos) const override;

    std::int32_t sizeAt(const std::uint8_t* data, std::int32_t byteLength, std::int32_t pos, CodePoint& c) const;
    std::int32_t startBefore(CodePoint& c, const std::uint8_t* data, std::int32_t byteLength, std::int32_t pos) const;
};

/// The MultiByteToWideChar flags a code page accepts: for reading one byte on its own (precomposed where
/// the page allows it) and for reading a character of several bytes (failing on invalid bytes where the
/// page allows that). Windows refuses a call with any other flag for that page.
struct CodePageFlags {
    std::uint32_t single = 0;
    std::uint32_t strict = 0;
};
CodePageFlags decoderFlags(std::uint32_t codePage);

/// A Windows ANSI code page, independent of the C runtime's locale. A character of several bytes (a lead
/// and a trail byte, or up to four bytes in UTF-8 and GB18030) is decoded as one. A code point is
/// encodable only when its bytes decode back to it, so no best-fit substitute is ever written. The codec
/// cannot step backwards.
class CCPCharEncoding final : public TCharEncoding<CCPCharEncoding, 1> {
public:
    /// The process's ANSI code page.
    static constexpr std::uint32_t ansiCodePage = 0;

    explicit CCPCharEncoding(std::uint32_t codePage = ansiCodePage);

    std::uint32_t getId() const override { return EncodingId::codePage; }
    const char* getName() const override { return "CodePage"; }
    std::int32_t getMaxCharSize() const override { return maxCharSize_; }
    std::int32_t encode(CodePoint c, void* buffer, std::int32_t bufferLength, std::int32_t pos) const override;
    std::int32_t getEncodedSize(CodePoint c) const override;
    std::int32_t getTerminatedLength(const void* data) const override;
    bool canStepBackwards() const override { return false; }
    std::int32_t previousCharStart(const void* data, std::int32_t byteLength, std::int32_t pos) const override;
    std::int32_t decodeBackward(CodePoint& c, const void* data, std::int32_t byteLength,
                                std::int32_t pos) const override;
    std::int32_t decodeBackwardSkipping(CodePoint& c, const void* data, std::int32_t byteLength,
                                        std::int32_t pos) const override;
    std::int32_t decodeManyBackward(CodePoint* codePoints, std::int32_t max, std::int32_t& count, const void* data,
                                    std::int32_t byteLength, std::int32_t pos, std::int32_t* offsets) const override;

    std::uint32_t codePage() const { return codePage_; }
    std::int32_t sizeAt(const std::uint8_t* data, std::int32_t byteLength, std::int32_t pos, CodePoint& c) const;
    std::int32_t startBefore(CodePoint& c, const std::uint8_t* data, std::int32_t byteLength, std::int32_t pos) const;

private:
    static constexpr std::int32_t byteValues = 256;
    /// Room for the bytes of one character of any page.
    using EncodedBytes = std::array<std::uint8_t, 4>;
    /// Bytes of c, or 0 when c does not survive the round trip.
    std::int32_t encodeInto(CodePoint c, EncodedBytes& out) const;

    std::uint32_t codePage_;
    CodePageFlags flags_;
    std::int32_t maxCharSize_ = 1;
    std::array<char16_t, byteValues> singleByte_{};
    std::array<bool, byteValues> leadByte_{};
};

P<CLatin1CharEncoding> makeLatin1CharEncoding();
P<CUTF8CharEncoding> makeUTF8CharEncoding();
P<CUTF16CharEncoding> makeUTF16CharEncoding();
P<CUTF32CharEncoding> makeUTF32CharEncoding();
P<CCPCharEncoding> makeCPCharEncoding(std::uint32_t codePage = CCPCharEncoding::ansiCodePage);

} // namespace tavo
