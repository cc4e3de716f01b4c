#pragma once
#include "core/object/CObject.h"
#include "core/text/String.h"
#include "data/streams/CPeekableInStream.h"
#include <string_view>

namespace tavo {

/// The base of character parsers: UTF-16 code units, two little-endian bytes each, read through a
/// look-ahead stream that a subclass sets. Failures are CParseError.
///
/// The characters are looked at through a window peeked from the stream a few thousand at a time;
/// what the parser consumes is skipped in the stream when the window is used up, so a character
/// costs an array access rather than a call through the stream.
class CParserBase : public CObject {
protected:
    /// Reads from the stream's current position; drops any window of an earlier stream.
    void setStream(const P<CPeekableInStream>& stream);

    /// The next character, not consumed; "unexpected end of stream" at the end.
    wchar_t peekChar() { return next_ < end_ ? window_[next_] : peekBeyondWindow(); }
    /// Consumes one character; CEndOfStreamError at the end.
    wchar_t readChar() { return next_ < end_ ? window_[next_++] : readBeyondWindow(); }
    bool hasMore() { return next_ < end_ || refill() || !stream_->isEOF(); }
    /// Consumes one character, which must be c.
    void expectChar(wchar_t c);
    /// Expects the upper- or lower-case form of c, whichever comes next, else c itself.
    void expectCharIgnoreCase(wchar_t c);
    /// Skips TAB, LF, CR and blanks; raises when the text has ended.
    void skipWhitespace();
    /// 0 to 9 for a digit; otherwise -1, or CParseError "not a number value" when raise is set.
    static std::int32_t digitValue(wchar_t c, bool raise);
    bool peekIsZero() { return hasMore() && peekChar() == L'0'; }
    bool peekIsDigit() { return hasMore() && isDigit(peekChar()); }
    bool peekIsNonZeroDigit() { return hasMore() && peekChar() != L'0' && isDigit(peekChar()); }
    /// Consumes n characters; CEndOfStreamError when fewer remain.
    void skipChars(std::int32_t n);
    /// Consumes up to n characters into out; returns how many there were.
    std::int32_t readChars(wchar_t* out, std::int32_t n);
    /// The byte offset of the next character in the stream.
    std::int64_t getPosition();

    /// The characters already taken from the stream and not yet consumed, the next one first; empty
    /// only at the end of the text. For scanning runs of characters; consume says how many were used.
    std::wstring_view lookahead() {
        if (next_ == end_)
            refill();
        return {window_ + next_, static_cast<std::size_t>(end_ - next_)};
    }
    void consume(std::int32_t n) { next_ += n; }

    static bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

private:
    /// Units peeked at a time.
    static constexpr std::int32_t windowUnits = 2048;

    /// Skips what was consumed of the window in the stream and peeks the next window; false at the end.
    bool refill();
    wchar_t peekBeyondWindow();
    wchar_t readBeyondWindow();

    P<CPeekableInStream> stream_;
    wchar_t window_[windowUnits] = {};
    std::int32_t next_ = 0;
    std::int32_t end_ = 0;
};

/// One character as a String.
String charText(wchar_t c);

} // namespace tavo
