#pragma once
#include "core/object/CObject.h"
#include "core/text/String.h"
#include "data/streams/CPeekableInStream.h"

namespace tavo {

/// The base of character parsers: UTF-16 code units, two little-endian bytes each, read through a
/// look-ahead stream that a subclass sets. Failures are CParseError.
class CParserBase : public CObject {
protected:
    /// The next character, not consumed; "unexpected end of stream" at the end.
    wchar_t peekChar();
    /// Consumes one character, which must be c.
    void expectChar(wchar_t c);
    /// Expects the upper- or lower-case form of c, whichever comes next, else c itself.
    void expectCharIgnoreCase(wchar_t c);
    /// Skips TAB, LF, CR and blanks; raises when the text has ended.
    void skipWhitespace();
    bool hasMore();
    /// 0 to 9 for a digit; otherwise -1, or CParseError "not a number value" when raise is set.
    static std::int32_t digitValue(wchar_t c, bool raise);
    bool peekIsZero();
    bool peekIsDigit();
    bool peekIsNonZeroDigit();
    void skipChars(std::int32_t n);
    /// Consumes one character.
    wchar_t readChar();

    P<CPeekableInStream> stream_;
};

/// One character as a String.
String charText(wchar_t c);

} // namespace tavo
