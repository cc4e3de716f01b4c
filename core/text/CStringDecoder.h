#pragma once
#include "core/text/ICharEncoding.h"
#include "core/text/StringPosition.h"
#include <cstdint>

namespace tavo {

/// Encoded text as the string operations read it: bytes, their codec and, when it is known
/// without decoding, the number of characters (-1 otherwise).
struct TextSpan {
    const void* data = nullptr;
    std::int32_t byteLength = 0;
    const ICharEncoding* encoding = nullptr;
    std::int32_t length = -1;
};

/// Walks a text one code point at a time, forwards or backwards, decoding blocks of up to 16 code
/// points per call into the codec and keeping each one's byte offset, so any delivered code point
/// gives its position for free and a rewind inside the block decodes nothing.
class CStringDecoder {
public:
    static constexpr std::int32_t blockSize = 16;

    /// Starts at `start` (npos: at the end of the text) and covers the text up to its end.
    explicit CStringDecoder(const TextSpan& text, StringPosition start = {0, 0}, bool forward = true);

    bool next(CodePoint& c);
    /// Position of the code point last delivered; npos before the first and after the end.
    StringPosition position() const;
    /// Position just after (forwards) or at the start of (backwards) the code point last delivered,
    /// that is where the walk goes on.
    StringPosition following() const;
    /// The next code point delivered will be the one at p (npos: the end of the text).
    void rewind(StringPosition p);
    /// Characters still ahead; -1 when it cannot be known.
    std::int32_t remaining();

private:
    bool refill();
    std::int32_t endIndex();

    const void* data_;
    std::int32_t byteLength_;
    const ICharEncoding* encoding_;
    std::int32_t endIndex_;
    bool forward_;
    std::int32_t remaining_ = -1;
    CodePoint codePoints_[blockSize] = {};
    std::int32_t offsets_[blockSize + 1] = {};
    StringPosition edge_;
    std::int32_t filled_ = 0;
    std::int32_t current_ = -1;
};

} // namespace tavo
