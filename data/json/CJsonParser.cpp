/*
 * Recursive descent turns JSON text into a tree of variants. parse sets up the stream, the depth
 * count and the string encoding, and parseRoot moves on to the first bracket. From there
 * parseValue picks the method for a value by its first character, and parseObject and parseArray
 * call parseValue again for what they hold. Numbers are first collected as digits in a NumberText
 * and only then become an int64 or a double. The depth count and the text buffer are members
 * shared by the whole parse, so one parser object reads one text at a time.
 */
#include "data/json/CJsonParser.h"
#include "core/numbers/HexText.h"
#include "core/text/CString.h"
#include "core/text/StringClasses.h"
#include "core/text/StringConversions.h"
#include "data/streams/CStringStreams.h"
#include "data/streams/CTextFileReader.h"
#include "data/streams/StreamErrors.h"
#include "data/variants/CVariant.h"
#include "data/variants/CVariantArray.h"
#include "data/variants/CVariantMap.h"
#include "data/variants/Surrogates.h"
#include <charconv>
#include <cmath>
#include <cwchar>
#include <limits>
#include <string>
#include <string_view>

namespace tavo {

namespace {

constexpr std::int32_t unitBytes = sizeof(wchar_t);
constexpr wchar_t quote = L'"';
constexpr unsigned hexRadix = 16;
/// Exponent digits beyond this value change nothing: no text holds as many digits, so every double
/// has overflowed or vanished.
constexpr std::int64_t saturatedExponent = 1'000'000'000'000'000;
/// Powers of ten of the first significant digit beyond which every double is infinite or zero
/// (the largest is about 1.8e308, the smallest above zero about 4.9e-324).
constexpr std::int64_t largestPower = 309;
constexpr std::int64_t smallestPower = -325;

/// Counts nesting for the depth limit.
class DepthGuard {
public:
    // The count is raised before the test, so the limit itself still passes: with 512, the 512th
    // nested bracket is read and the 513th raises.
    DepthGuard(std::int32_t& depth, std::int32_t limit) : depth_(depth) {
        if (++depth_ > limit) {
            // No destructor runs for an object whose constructor throws, so the count must be
            // taken back here.
            --depth_;
            throw CJsonParserError(String("nesting too deep"));
        }
    }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    std::int32_t& depth_;
};

/// The parts of a number as read, and the decision on its kind.
struct NumberText {
    bool negative = false;
    // Holds no leading zero: it is empty for 0 and for 0.5, and the code below takes empty as an
    // integer part of zero.
    std::string integerDigits;
    std::string fractionDigits;
    bool exponentNegative = false;
    // The magnitude only, capped at saturatedExponent; the sign is in exponentNegative.
    std::int64_t exponent = 0;
};

/// The nearest double; beyond the range of doubles, infinity for a huge number and zero for a tiny one.
double doubleOf(const NumberText& n) {
    // The significant digits (the integer part never starts with 0) and the power of ten of the
    // first, 2 for 345 and -3 for 0.00345, counted in 64 bits whatever the number of digits.
    const std::size_t skipped = n.integerDigits.empty() ? n.fractionDigits.find_first_not_of('0') : 0;
    // The sign survives in a zero: -0e5 has no significant digit and returns -0.0.
    const double zero = n.negative ? -0.0 : 0.0;
    if (skipped == std::string::npos)
        return zero;
    const std::int64_t exponent = n.exponentNegative ? -n.exponent : n.exponent;
    // 345e5 has three integer digits and gives 5 - 1 + 3 = 7; 0.00345e5 has two skipped zeros and
    // gives 5 - 1 - 2 = 2.
    const std::int64_t power = exponent - 1 +
                               (n.integerDigits.empty() ? -static_cast<std::int64_t>(skipped)
                                                        : static_cast<std::int64_t>(n.integerDigits.size()));
    const double infinity =
        n.negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    // These two tests settle extreme exponents before any text is built, so the exponent given to
    // from_chars stays between -324 and 310.
    if (power > largestPower)
        return infinity;
    if (power < smallestPower)
        return zero;
    // As "0.<digits>e<power + 1>", an exponent the converter takes exactly.
    std::string text;
    text.reserve(n.integerDigits.size() + n.fractionDigits.size() + 16);
    if (n.negative)
        text.push_back('-');
    text.append("0.");
    text.append(n.integerDigits);
    // With an integer part skipped is 0 and the whole fraction follows, so 12.05 becomes 0.1205e2.
    // Without one the leading zeros are dropped, so 0.00345 becomes 0.345e-2.
    text.append(std::string_view(n.fractionDigits).substr(skipped));
    text.push_back('e');
    text.append(std::to_string(power + 1));
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars leaves value unchanged when the result is out of range, so the sign of the power
    // has to tell overflow from underflow.
    if (result.ec == std::errc::result_out_of_range)
        return power > 0 ? infinity : zero;
    return value;
}

/// An exact int64 for a whole value with at most one exponent step, else nothing.
bool exactInteger(const NumberText& n, long long& out) {
    // The exponent is a magnitude, so 1e1 and 10e-1 go on, while 1e2 and 100e-2 are left to become
    // doubles.
    if (n.exponent > 1)
        return false;
    // Zeros behind the point keep the number whole, so 1.00 is the integer 1. Any other digit ends
    // the attempt, even in 1.5e1, which becomes the double 15.
    for (char c : n.fractionDigits)
        if (c != '0')
            return false;
    std::string_view digits = n.integerDigits;
    bool timesTen = false;
    if (n.exponent == 1) {
        if (n.exponentNegative) {
            // Division by ten is exact only when the last digit is 0: 120e-1 gives 12, but 125e-1
            // is refused. Without integer digits the value is zero and stays so.
            if (!digits.empty() && digits.back() != '0')
                return false;
            if (!digits.empty())
                digits.remove_suffix(1);
        } else {
            timesTen = true;
        }
    }
    // from_chars reports an error for an empty range, so zero needs a digit here.
    if (digits.empty())
        digits = "0";
    unsigned long long magnitude = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (result.ec != std::errc())
        return false;
    // The negative side reaches one further, because the smallest int64 has the magnitude 2^63.
    const unsigned long long limit = n.negative ? 9223372036854775808ull : 9223372036854775807ull;
    if (timesTen) {
        // Tested before multiplying, since the unsigned product could wrap around to a small
        // number. 922337203685477581e1 is refused here, as limit / 10 is 922337203685477580.
        if (magnitude > limit / 10)
            return false;
        magnitude *= 10;
    }
    if (magnitude > limit)
        return false;
    // The negation is done unsigned, where wrapping is defined. For 2^63 it gives 2^63 again,
    // which the cast turns into the smallest int64.
    out = n.negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
    return true;
}

/// The text as a UTF-16 String; without surrogates its length is known, which spares counting it
/// again. The encoding is the parse's own reference, which spares a look-up for every string.
String textOf(const std::wstring& text, bool surrogates, const P<ICharEncoding>& utf16) {
    const auto units = static_cast<std::int32_t>(text.size());
    return String(P<IString>(
        makeCString(text.data(), units * unitBytes, surrogates ? -1 : units, false, utf16, StringStorageMode::copy)));
}

} // namespace

CJsonParserError::CJsonParserError(const String& message) : CError(message, String("JSONParser Error")) {}

P<IVariant> CJsonParser::parse(const String& text) {
    if (text->isEmpty())
        return nullptr;
    const String wide = toWChar(text);
    const wchar_t* units = wide.wideData();
    // The text ends at its first null character, even if the string goes on behind it.
    const std::size_t length = std::wcslen(units);
    P<CStringInStream> stream = makeP<CStringInStream>(units, static_cast<std::int32_t>(length * unitBytes));
    depth_ = 0;
    utf16_ = wide->getEncoding();
    return parseRoot(stream.get());
}

P<IVariant> CJsonParser::parseURI(const IURI* uri) {
    P<CTextFileReader> reader = makeP<CTextFileReader>(uri, TextEncoding::ANSI);
    return parse(reader->getText());
}

P<IVariant> CJsonParser::parseRoot(IInStream* stream) {
    setStream(makeP<CPeekableInStream>(stream));
    skipToRoot();
    // skipToRoot also returns when it has found no bracket, and then peekChar raises at the end of
    // the stream. Past this line c is one of the two opening brackets.
    const wchar_t c = peekChar();
    return c == L'{' ? parseObject() : parseArray();
}

void CJsonParser::skipToRoot() {
    while (hasMore()) {
        const wchar_t c = peekChar();
        if (c == L'{' || c == L'[')
            return;
        skipChars(1);
    }
}

P<IVariant> CJsonParser::parseValue() {
    skipWhitespace();
    // The character is only peeked, because the chosen method reads it again as the start of its
    // value.
    const wchar_t c = peekChar();
    if (c == quote)
        return parseString();
    if (c == L'-' || (c >= L'0' && c <= L'9'))
        return parseNumber();
    if (c == L't' || c == L'T' || c == L'f' || c == L'F')
        return parseBoolean();
    if (c == L'n' || c == L'N')
        return parseNull();
    if (c == L'[')
        return parseArray();
    if (c == L'{')
        return parseObject();
    throw CJsonParserError(String("unknown object for parse value"));
}

P<IVariant> CJsonParser::parseObject() {
    // The guard leaves the level on every way out, exceptions included, so objects side by side do
    // not add up, only those inside each other.
    DepthGuard nested(depth_, maxDepth);
    skipWhitespace();
    expectChar(L'{');
    P<CVariantMap> map = makeP<CVariantMap>();
    skipWhitespace();
    if (peekChar() == L'}') {
        skipChars(1);
        return map;
    }
    for (;;) {
        skipWhitespace();
        // A quote is required here, so a comma right before the closing brace raises. The key is
        // copied out of text_ before parseValue runs, which may fill that buffer again.
        const String key = parseStringText();
        skipWhitespace();
        expectChar(L':');
        skipWhitespace();
        P<IVariant> value = parseValue();
        map->set(key, value);
        skipWhitespace();
        if (peekChar() != L',')
            break;
        skipChars(1);
    }
    skipWhitespace();
    expectChar(L'}');
    return map;
}

P<IVariant> CJsonParser::parseArray() {
    DepthGuard nested(depth_, maxDepth);
    skipWhitespace();
    expectChar(L'[');
    skipWhitespace();
    P<CVariantArray> array = makeP<CVariantArray>();
    if (peekChar() == L']') {
        skipChars(1);
        return array;
    }
    array->add(parseValue());
    skipWhitespace();
    while (peekChar() == L',') {
        skipChars(1);
        // A value must follow each comma: in [1,] parseValue meets the closing bracket and raises.
        array->add(parseValue());
        skipWhitespace();
    }
    expectChar(L']');
    return array;
}

P<IVariant> CJsonParser::parseString() {
    return newCVariantString(parseStringText());
}

String CJsonParser::parseStringText() {
    skipWhitespace();
    expectChar(quote);
    if (peekChar() == quote) {
        skipChars(1);
        return String();
    }
    // The buffer can be shared because strings do not nest: nothing between the clear and the copy
    // made by textOf starts another string.
    std::wstring& text = text_;
    text.clear();
    bool surrogates = false; // otherwise every unit is one character
    for (;;) {
        const std::wstring_view ahead = lookahead();
        if (ahead.empty())
            peekChar(); // "unexpected end of stream"
        // Plain characters up to the closing quote or the next escape, at once.
        std::size_t run = 0;
        // Only the quote and the backslash stop the run, so raw line breaks and other control
        // characters are taken into the text as they are.
        for (wchar_t c; run < ahead.size() && (c = ahead[run]) != quote && c != L'\\'; ++run)
            surrogates |= isSurrogate(c);
        text.append(ahead.data(), run);
        consume(static_cast<std::int32_t>(run));
        // The run used up the window without reaching a quote or a backslash, so the string goes
        // on in the next one.
        if (run == ahead.size())
            continue;
        consume(1);
        // consume only moves the index, so ahead still shows the same characters. After hasMore or
        // readChar below the window may have been replaced, and ahead must not be used again.
        if (ahead[run] == quote)
            return textOf(text, surrogates, utf16_);
        if (!hasMore())
            throw CJsonParserError(String("unexspected end of stream"));
        const wchar_t c = readChar();
        switch (c) {
        case L'"':
        case L'/':
        case L'\\':
            text += c;
            break;
        case L'b':
            text += L'\b';
            break;
        case L'f':
            text += L'\f';
            break;
        case L'n':
            text += L'\n';
            break;
        case L'r':
            text += L'\r';
            break;
        case L't':
            text += L'\t';
            break;
        case L'u':
        case L'U':
            text += parseUnicodeEscape();
            surrogates |= isSurrogate(text.back());
            break;
        default:
            throw CJsonParserError(String("unknown char in excaped string: ") + charText(c));
        }
    }
}

// Called with the u already consumed. The four digits are taken from the highest down: 0041 gives
// 4 * 16 + 1 = 65, the letter A.
wchar_t CJsonParser::parseUnicodeEscape() {
    wchar_t digits[4];
    if (readChars(digits, 4) < 4)
        throw CJsonParserError(String("stream size to small for reading unicode char"));
    unsigned value = 0;
    for (wchar_t d : digits) {
        const int v = hexDigitValue(d);
        if (v < 0)
            throw CJsonParserError(String("could not parse unicode escaped string"));
        value = value * hexRadix + static_cast<unsigned>(v);
    }
    return static_cast<wchar_t>(value);
}

P<IVariant> CJsonParser::parseNumber() {
    NumberText n;
    if (peekChar() == L'-') {
        n.negative = true;
        skipChars(1);
    }
    // No digit is read behind a leading zero. In [007] the number ends as 0, and parseArray then
    // raises because it finds a 0 in place of the closing bracket.
    if (peekIsZero()) {
        skipChars(1);
    } else if (peekIsNonZeroDigit()) {
        while (peekIsDigit())
            n.integerDigits += static_cast<char>('0' + digitValue(readChar(), true));
    }
    // hasMore comes first because peekChar raises at the end of the text, where a number may
    // simply be over.
    if (hasMore() && peekChar() == L'.') {
        skipChars(1);
        while (peekIsDigit())
            n.fractionDigits += static_cast<char>('0' + digitValue(readChar(), true));
    }
    if (hasMore() && (peekChar() == L'e' || peekChar() == L'E')) {
        skipChars(1);
        if (hasMore() && peekChar() == L'-') {
            n.exponentNegative = true;
            skipChars(1);
        }
        if (hasMore() && peekChar() == L'+')
            skipChars(1);
        while (peekIsDigit()) {
            const std::int32_t digit = digitValue(readChar(), true);
            // Capping after each digit keeps the next n.exponent * 10 + digit far inside 64 bits,
            // however many digits follow.
            n.exponent = std::min(n.exponent * 10 + digit, saturatedExponent);
        }
    }
    long long integer = 0;
    // The integer is tried first, so whole numbers keep all their digits. What does not fit, such
    // as 9223372036854775808, falls through to the nearest double.
    if (exactInteger(n, integer))
        return newCVariantInt64(integer);
    return newCVariantDouble(doubleOf(n));
}

P<IVariant> CJsonParser::parseBoolean() {
    peekChar();
    wchar_t word[4];
    if (readChars(word, 4) < 4)
        throw CEndOfStreamError();
    // word has no terminator, so the comparison is bounded to its four characters. It is
    // case-sensitive: True gets here from parseValue but raises below.
    if (std::wcsncmp(word, L"true", 4) == 0)
        return newCVariantBoolean(true);
    // The fifth letter is only peeked, so it is consumed just when the word is complete.
    if (std::wcsncmp(word, L"fals", 4) == 0 && peekChar() == L'e') {
        skipChars(1);
        return newCVariantBoolean(false);
    }
    throw CJsonParserError(String("could not parse boolean value"));
}

P<IVariant> CJsonParser::parseNull() {
    // Letters match in either case, so NULL is accepted too. A mismatch arrives as CParseError
    // from the base class and is raised again as CJsonParserError with the same message.
    try {
        for (wchar_t c : {L'n', L'u', L'l', L'l'})
            expectCharIgnoreCase(c);
    } catch (const CJsonParserError&) {
        throw;
    } catch (const CParseError& error) {
        throw CJsonParserError(error.getMessage());
    }
    return newCVariantNull();
}

} // namespace tavo
