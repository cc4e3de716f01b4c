#include "data/json/CParserBase.h"
#include "core/errors/CException.h"
#include "core/numbers/CBoxedNumbers.h"
#include "core/text/StringConversions.h"
#include <cwctype>

namespace tavo {

namespace {

constexpr std::int32_t unitBytes = sizeof(wchar_t);

} // namespace

String charText(wchar_t c) {
    return fromWChar(&c, 1);
}

wchar_t CParserBase::peekChar() {
    if (stream_->isEOF())
        throw CParseError(String("unexpected end of stream"));
    wchar_t c = 0;
    if (stream_->peek(&c, unitBytes) < unitBytes)
        throw CParseError(String("unexpected end of stream"));
    return c;
}

wchar_t CParserBase::readChar() {
    wchar_t c = 0;
    stream_->readFully(&c, unitBytes);
    return c;
}

void CParserBase::expectChar(wchar_t c) {
    if (!hasMore())
        throw CParseError(String("unexspected end of stream"));
    const wchar_t found = readChar();
    if (found != c)
        throw CParseError(String("Expected char '") + charText(c) + "' not found at postion " +
                          CInt64::toString(stream_->getPosition()) + " - found '" + charText(found) + "'");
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
    while (hasMore()) {
        const wchar_t c = peekChar();
        if (c != L'\t' && c != L'\n' && c != L'\r' && c != L' ')
            return;
        stream_->skipFully(unitBytes);
    }
    throw CParseError(String("end of stream found while advancing ignored chars"));
}

bool CParserBase::hasMore() {
    return !stream_->isEOF();
}

std::int32_t CParserBase::digitValue(wchar_t c, bool raise) {
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (raise)
        throw CParseError(String("not a number value"));
    return -1;
}

bool CParserBase::peekIsZero() {
    return hasMore() && peekChar() == L'0';
}

bool CParserBase::peekIsDigit() {
    if (!hasMore())
        return false;
    const wchar_t c = peekChar();
    return c >= L'0' && c <= L'9';
}

bool CParserBase::peekIsNonZeroDigit() {
    if (!hasMore())
        return false;
    const wchar_t c = peekChar();
    return c >= L'1' && c <= L'9';
}

void CParserBase::skipChars(std::int32_t n) {
    stream_->skipFully(unitBytes * n);
}

} // namespace tavo
