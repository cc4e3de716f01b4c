#include "core/numbers/CBoxedNumbers.h"
#include "core/errors/CException.h"
#include "core/localizer/Localized.h"
#include "core/text/CStringFormat.h"
#include "core/text/StringConversions.h"
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

namespace tavo {

namespace {

constexpr std::int32_t intTextCapacity = 16;
constexpr std::int32_t doubleTextCapacity = 32;

[[noreturn]] void raiseIntegerError() {
    throw CParseError(String("Error parsing integer."));
}

[[noreturn]] void raiseFloatError() {
    throw CParseError(localized(String("tavo.CDouble.parseError"), String("Error parsing floating point value.")));
}

std::int32_t digitValue(CodePoint c) {
    if (c >= '0' && c <= '9')
        return static_cast<std::int32_t>(c - '0');
    if (c >= 'A' && c <= 'Z')
        return static_cast<std::int32_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'z')
        return static_cast<std::int32_t>(c - 'a' + 10);
    return -1;
}

/// The digit reader of all integer parsers, in unsigned arithmetic so that overflow wraps.
template <class Unsigned>
Unsigned parseInteger(const String& text, std::int32_t radix, bool allowSign) {
    const std::int32_t length = text->length();
    StringPosition cursor{0, 0};
    std::int32_t used = 0;
    bool negative = false;
    CodePoint c = length > 0 ? text->nextChar(cursor) : 0;
    if (allowSign && (c == '-' || c == '+')) {
        negative = c == '-';
        ++used;
        c = used < length ? text->nextChar(cursor) : 0;
    }
    Unsigned value = 0;
    std::int32_t digits = 0;
    while (used < length) {
        const std::int32_t digit = digitValue(c);
        if (digit < 0 || digit >= radix)
            break;
        value = static_cast<Unsigned>(value * static_cast<Unsigned>(radix) + static_cast<Unsigned>(digit));
        ++digits;
        if (++used < length)
            c = text->nextChar(cursor);
    }
    if (digits == 0 || used != length)
        raiseIntegerError();
    return negative ? static_cast<Unsigned>(0 - value) : value;
}

/// The texts of the C runtime's current locale, with the usual ones where it gives none.
struct LocaleNumberTexts {
    std::string decimalPoint = ".";
    std::string negativeSign = "-";
    std::string positiveSign = "+";

    LocaleNumberTexts() {
        const std::lconv* conventions = std::localeconv();
        if (!conventions)
            return;
        if (conventions->decimal_point && *conventions->decimal_point)
            decimalPoint = conventions->decimal_point;
        if (conventions->negative_sign && *conventions->negative_sign)
            negativeSign = conventions->negative_sign;
        if (conventions->positive_sign && *conventions->positive_sign)
            positiveSign = conventions->positive_sign;
    }
};

void replaceEvery(std::string& text, char what, const std::string& with) {
    if (with.size() == 1 && with[0] == what)
        return;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, 1, with);
}

bool startsWithAt(const std::string& text, std::size_t at, const std::string& what) {
    return text.compare(at, what.size(), what) == 0;
}

bool isDigit(const std::string& text, std::size_t at) {
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
}

/// The number of characters that form a number at the start of the text, each sign and decimal point
/// counting as one; -1 when there is no digit before or after the decimal point.
std::int32_t measureNumber(const std::string& text, const LocaleNumberTexts& locale) {
    std::size_t at = 0;
    std::int32_t count = 0;
    auto skipSign = [&] {
        for (const std::string* sign : {&locale.negativeSign, &locale.positiveSign})
            if (startsWithAt(text, at, *sign)) {
                at += sign->size();
                ++count;
                return;
            }
    };
    auto skipDigits = [&] {
        std::int32_t digits = 0;
        for (; isDigit(text, at); ++at, ++digits)
            ++count;
        return digits;
    };
    skipSign();
    std::int32_t digits = skipDigits();
    if (startsWithAt(text, at, locale.decimalPoint)) {
        at += locale.decimalPoint.size();
        ++count;
        digits += skipDigits();
    }
    if (digits == 0)
        return -1;
    if (at < text.size() && std::strchr("DEde", text[at])) {
        ++at;
        ++count;
        skipSign();
        skipDigits();
    }
    return count;
}

template <class Value>
String formatted(const wchar_t* format, Value value, std::int32_t capacity) {
    std::wstring buffer(static_cast<std::size_t>(capacity), L'\0');
    const int written = std::swprintf(buffer.data(), buffer.size(), format, value);
    return fromWChar(buffer.data(), written > 0 ? written : 0);
}

} // namespace

std::int32_t CInt::parse(const String& text, std::int32_t radix) {
    return static_cast<std::int32_t>(parseInteger<std::uint32_t>(text, radix, true));
}

std::uint32_t CInt::parseUnsigned(const String& text, std::int32_t radix) {
    return parseInteger<std::uint32_t>(text, radix, false);
}

String CInt::toString(std::int32_t value) {
    return formatted(L"%d", value, intTextCapacity);
}

std::int64_t CInt64::parse(const String& text, std::int32_t radix) {
    return static_cast<std::int64_t>(parseInteger<std::uint64_t>(text, radix, true));
}

std::uint64_t CInt64::parseUnsigned(const String& text, std::int32_t radix) {
    return parseInteger<std::uint64_t>(text, radix, false);
}

String CInt64::toString(std::int64_t value) {
    CStringFormat format(String("%d"));
    format.doInt(value, true);
    return format.getResult();
}

double CDouble::parse(const String& text) {
    const CodePoint first = text->charAt(0);
    if (first == ' ' || first == '\t')
        raiseFloatError();
    const LocaleNumberTexts locale;
    const String narrow = toCP(text);
    std::string number(narrow.narrowData(), static_cast<std::size_t>(narrow->byteLength()));
    replaceEvery(number, '.', locale.decimalPoint);
    replaceEvery(number, '-', locale.negativeSign);
    replaceEvery(number, '+', locale.positiveSign);
    if (measureNumber(number, locale) != text->length())
        raiseFloatError();
    // The runtime's converter knows only E and e as exponent letters.
    for (char& c : number)
        if (c == 'D' || c == 'd')
            c = 'e';
    return std::strtod(number.c_str(), nullptr);
}

String CDouble::toString(double value) {
    return formatted(L"%g", value, doubleTextCapacity);
}

} // namespace tavo
