/*
 * Serves characters to a parser from a window peeked out of the stream. next_ and end_ bound the
 * unread part of the window, and the stream itself stays at the window's start until refill skips
 * what was consumed. Every method that runs past end_ goes through refill, so runs of characters
 * may cross from one window to the next.
 */
#include "data/json/CParserBase.h"
#include "core/errors/CException.h"
#include "core/numbers/CBoxedNumbers.h"
#include "core/text/StringConversions.h"
#include "data/streams/StreamErrors.h"
#include <cwctype>

namespace tavo {

namespace {

constexpr std::int32_t unitBytes = sizeof(wchar_t);

bool isWhitespace(wchar_t c) {
    return c == L'\t' || c == L'\n' || c == L'\r' || c == L' ';
}

} // namespace

String charText(wchar_t c) {
    return fromWChar(&c, 1);
}

void CParserBase::setStream(const P<CPeekableInStream>& stream) {
    stream_ = stream;
    next_ = end_ = 0;
}

bool CParserBase::refill() {
    // peek does not move the stream, so the consumed units must be skipped first or the same text
    // would come again.
    if (next_ > 0)
        stream_->skipFully(next_ * unitBytes);
    next_ = end_ = 0;
    if (stream_->isEOF())
        return false;
    // A last odd byte stays in the stream: it is no character.
    end_ = stream_->peek(window_, sizeof window_) / unitBytes;
    return end_ > 0;
}

wchar_t CParserBase::peekBeyondWindow() {
    if (!refill())
        throw CParseError(String("unexpected end of stream"));
    return window_[next_];
}

wchar_t CParserBase::readBeyondWindow() {
    if (!refill())
        throw CEndOfStreamError();
    return window_[next_++];
}

std::int64_t CParserBase::getPosition() {
    // With the stream at byte 4096 and three two-byte units consumed, the position is 4096 + 6 =
    // 4102.
    return stream_->getPosition() + std::int64_t{next_} * unitBytes;
}

void CParserBase::expectChar(wchar_t c) {
    if (!hasMore())
        throw CParseError(String("unexspected end of stream"));
    const wchar_t found = readChar();
    // readChar has already moved on, so the position in the message is the one behind the
    // character found.
    if (found != c)
        throw CParseError(String("Expected char '") + charText(c) + "' not found at postion " +
                          CInt64::toString(getPosition()) + " - found '" + charText(found) + "'");
}

void CParserBase::expectCharIgnoreCase(wchar_t c) {
    const wchar_t next = peekChar();
    const auto upper = static_cast<wchar_t>(std::towupper(c));
    const auto lower = static_cast<wchar_t>(std::towlower(c));
    if (next == upper)
        expectChar(upper);
    else if (next == lower)
        expectChar(lower);
    else
        expectChar(c);
}

void CParserBase::skipWhitespace() {
    for (;;) {
        for (; next_ < end_; ++next_)
            if (!isWhitespace(window_[next_]))
                return;
        if (!hasMore())
            throw CParseError(String("end of stream found while advancing ignored chars"));
        peekChar(); // a new window, or "unexpected end of stream" before half a character
    }
}

std::int32_t CParserBase::digitValue(wchar_t c, bool raise) {
    if (isDigit(c))
        return c - L'0';
    if (raise)
        throw CParseError(String("not a number value"));
    return -1;
}

void CParserBase::skipChars(std::int32_t n) {
    while (n > 0) {
        if (next_ == end_ && !refill())
            throw CEndOfStreamError();
        // A step ends at the window's edge, and the loop refills for the rest.
        const std::int32_t step = std::min(n, end_ - next_);
        next_ += step;
        n -= step;
    }
}

std::int32_t CParserBase::readChars(wchar_t* out, std::int32_t n) {
    std::int32_t count = 0;
    while (count < n && (next_ < end_ || refill()))
        out[count++] = window_[next_++];
    return count;
}

} // namespace tavo
