#include "core/text/CStringFormat.h"
#include "core/errors/CException.h"
#include "core/text/CharEncodings.h"
#include "core/text/StringConversions.h"
#include "core/text/TextErrors.h"
#include "core/text/TextServices.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <variant>

namespace tavo {

namespace {

constexpr int maxFlags = 5;
constexpr std::size_t numberRoom = 21;
constexpr std::size_t fixedRoom = 308;
constexpr CodePoint lastAscii = 127;
/// No string holds more code points than its 32-bit byte length and terminator allow.
constexpr std::size_t largestResult = std::numeric_limits<std::int32_t>::max() - 4;
const char* const resultText = "formatted text";

bool isDigit(CodePoint c) {
    return c >= '0' && c <= '9';
}

/// Whether c is one of the ASCII characters listed; no other character ever is.
bool isOneOf(const char* listed, CodePoint c) {
    return c != 0 && c <= lastAscii && std::strchr(listed, static_cast<int>(c));
}

/// Accumulates a decimal field, staying at the largest value instead of overflowing.
std::int32_t withDigit(std::int32_t value, CodePoint digit) {
    constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
    const auto added = static_cast<std::int32_t>(digit - '0');
    return value > (largest - added) / 10 ? largest : value * 10 + added;
}

/// The result as UTF-16 text, or as UTF-8 when it holds a code point UTF-16 cannot (a surrogate code point
/// from UTF-8 text, or a value beyond U+10FFFF, which is left out): the encoding that appending each
/// piece to a UTF-16 text would have ended in.
String makeResult(const std::u32string& text) {
    const ICharEncoding& utf16 = *getUTF16CharEncoding();
    const bool wide = std::all_of(text.begin(), text.end(), [&](char32_t c) { return utf16.getEncodedSize(c) > 0; });
    const ICharEncoding& codec = wide ? utf16 : static_cast<const ICharEncoding&>(*getUTF8CharEncoding());
    std::string bytes;
    std::int64_t size = 0;
    for (char32_t c : text)
        size += codec.getEncodedSize(c);
    if (size > std::numeric_limits<std::int32_t>::max() - 4)
        raiseOutOfMemory(resultText);
    allocateOrRaise(resultText, [&] { bytes.resize(static_cast<std::size_t>(size)); });
    std::int32_t pos = 0;
    for (char32_t c : text)
        pos = codec.encode(c, bytes.data(), static_cast<std::int32_t>(bytes.size()), pos);
    return allocateOrRaise(resultText,
                           [&] { return wide ? fromUTF16(bytes.data(), pos) : fromUTF8(bytes.data(), pos); });
}

} // namespace

CStringFormat::CStringFormat(const String& format) : format_(format) {
    goToNextFormatField();
}

void CStringFormat::raise(const char* message, const char* method) const {
    raiseInvalidArgument(String(message) + format_ + "'", String(method));
}

void CStringFormat::raiseIfPending(const char* method) const {
    if (widthPending_)
        raise("expected integer value (field width) in '", method);
    if (precisionPending_)
        raise("expected integer value (field precision) in '", method);
}

void CStringFormat::reserveBuffer(std::size_t size) {
    if (scratch_.size() < size)
        allocateOrRaise(resultText, [&] { scratch_.resize(size); });
}

void CStringFormat::reserveResult(std::size_t more) {
    if (more > largestResult - text_.size())
        raiseOutOfMemory(resultText);
    allocateOrRaise(resultText, [&] { text_.reserve(text_.size() + more); });
}

void CStringFormat::append(const String& text) {
    reserveResult(static_cast<std::size_t>(text->length()));
    for (StringPosition at{0, 0}; at.charIndex < text->length();) {
        const StringPosition before = at;
        const CodePoint c = text->nextChar(at);
        if (at == before)
            break;
        text_ += static_cast<char32_t>(c);
    }
}

void CStringFormat::append(std::string_view latin1) {
    reserveResult(latin1.size());
    for (char byte : latin1)
        text_ += static_cast<char32_t>(static_cast<unsigned char>(byte));
}

void CStringFormat::appendPadding(std::int64_t count, char padding) {
    if (count <= 0)
        return;
    if (static_cast<std::uint64_t>(count) > largestResult)
        raiseOutOfMemory(resultText);
    reserveResult(static_cast<std::size_t>(count));
    text_.append(static_cast<std::size_t>(count), static_cast<char32_t>(padding));
}

void CStringFormat::goToNextFormatField() {
    static const char* const method = "CStringFormat::goToNextFormatField";
    if (position_.isNpos())
        return;
    kind_ = FieldKind::none;
    conversion_ = 0;
    widthPending_ = precisionPending_ = false;
    width_ = precision_ = -1;
    flags_ = {};
    spec_ = "%";

    StringPosition found = format_->find(CodePoint('%'), position_);
    for (StringPosition after = found; !found.isNpos(); found = format_->find(CodePoint('%'), position_)) {
        after = found;
        format_->nextChar(after);
        StringPosition next = after;
        if (format_->nextChar(next) != '%')
            break;
        append(format_.substring(position_, found));
        text_ += U'%';
        position_ = next;
    }
    append(format_.substring(position_, found));
    position_ = found;
    if (found.isNpos())
        return;

    format_->nextChar(position_); // the "%"
    CodePoint c = format_->nextChar(position_);
    for (int count = 0; isOneOf(" #+-0", c); c = format_->nextChar(position_)) {
        if (++count > maxFlags)
            raise("too many field flags specified in '", method);
        bool* flag = c == ' '   ? &flags_.space
                     : c == '#' ? &flags_.hash
                     : c == '+' ? &flags_.plus
                     : c == '-' ? &flags_.minus
                                : &flags_.zero;
        *flag = true;
        spec_ += static_cast<char>(c);
    }
    if (c == '*') {
        widthPending_ = true;
        c = format_->nextChar(position_);
    } else if (c >= '1' && c <= '9') {
        for (width_ = 0; isDigit(c); c = format_->nextChar(position_))
            width_ = withDigit(width_, c);
    }
    if (c == '.') {
        c = format_->nextChar(position_);
        if (c == '*') {
            precisionPending_ = true;
            c = format_->nextChar(position_);
        } else {
            for (precision_ = 0; isDigit(c); c = format_->nextChar(position_))
                precision_ = withDigit(precision_, c);
        }
    }
    // One length modifier at most: "h", "hh", "l", "ll", "L", "j", "z", "t" or "I64".
    if (c == 'h' || c == 'l') {
        const CodePoint first = c;
        c = format_->nextChar(position_);
        if (c == first)
            c = format_->nextChar(position_);
    } else if (isOneOf("Ljzt", c)) {
        c = format_->nextChar(position_);
    } else if (c == 'I') {
        if (format_->nextChar(position_) != '6' || format_->nextChar(position_) != '4')
            raise("invalid format string in '", method);
        c = format_->nextChar(position_);
    }
    if (isOneOf("cC", c))
        kind_ = FieldKind::character;
    else if (isOneOf("eEfgG", c))
        kind_ = FieldKind::floating;
    else if (isOneOf("sS", c))
        kind_ = FieldKind::string;
    else if (isOneOf("diouxX", c))
        kind_ = FieldKind::integer;
    else
        raise("invalid format string in '", method);
    conversion_ = static_cast<char>(c);
}

std::string_view CStringFormat::runtimeText(char conversion, std::int32_t width, const RuntimeValue& value) {
    std::string spec = spec_;
    if (flags_.zero)
        spec += '0';
    if (width >= 0)
        spec += std::to_string(width);
    if (precision_ >= 0)
        spec += "." + std::to_string(precision_);
    spec += conversion;
    // In 64 bits: the largest precision passes a 32-bit size, which must not wrap.
    const std::uint64_t room = width > 0 ? static_cast<std::uint64_t>(width) : 0;
    std::uint64_t size = 0;
    if (kind_ == FieldKind::floating) {
        const bool fixed = conversion == 'f' || conversion == 'g' || conversion == 'G';
        size = std::max<std::uint64_t>(fixed ? fixedRoom : 1, room);
        size += precision_ >= 0 ? static_cast<std::uint64_t>(precision_) + 1 : numberRoom;
        if (conversion != 'f')
            size += numberRoom;
    } else {
        size = std::max<std::uint64_t>(room, 1);
    }
    size += numberRoom;
    if (size > largestResult)
        raiseOutOfMemory(resultText);
    for (;;) {
        reserveBuffer(static_cast<std::size_t>(size));
        const int written =
            std::visit([&](auto v) { return std::snprintf(scratch_.data(), scratch_.size(), spec.c_str(), v); }, value);
        if (written < 0)
            return {};
        // A NUL character ends the text, as it ends any narrow text appended to the result.
        if (static_cast<std::size_t>(written) < scratch_.size())
            return {scratch_.data(), std::strlen(scratch_.data())};
        size = static_cast<std::uint64_t>(written) + 1;
    }
}

void CStringFormat::appendThroughRuntime(char conversion, const RuntimeValue& value) {
    // The runtime formats with the field's flags and precision but never with a large width: given one
    // position more than the bare text, it shows where and with what it pads, and that one padding
    // character is then repeated as often as the width asks.
    const std::string bare =
        allocateOrRaise(resultText, [&] { return std::string(runtimeText(conversion, -1, value)); });
    const auto length = static_cast<std::int64_t>(bare.size());
    if (width_ <= length) {
        append(bare);
        return;
    }
    const std::string_view once = runtimeText(conversion, static_cast<std::int32_t>(length + 1), value);
    std::size_t at = 0;
    while (at < bare.size() && at < once.size() && bare[at] == once[at])
        ++at;
    const bool oneInserted = once.size() == bare.size() + 1 && once.substr(at + 1) == std::string_view(bare).substr(at);
    const char padding = oneInserted ? once[at] : ' ';
    if (!oneInserted)
        at = flags_.minus ? bare.size() : 0;
    reserveResult(static_cast<std::size_t>(width_));
    append(std::string_view(bare).substr(0, at));
    appendPadding(width_ - length, padding);
    append(std::string_view(bare).substr(at));
}

void CStringFormat::doInt(std::int64_t value, bool isSigned) {
    if (widthPending_ || precisionPending_) {
        const std::int32_t amount = value < 0 ? 0 : static_cast<std::int32_t>(value);
        (widthPending_ ? width_ : precision_) = amount;
        (widthPending_ ? widthPending_ : precisionPending_) = false;
        return;
    }
    if (kind_ == FieldKind::floating)
        return doDouble(isSigned ? static_cast<double>(value) : static_cast<double>(static_cast<std::uint64_t>(value)));
    if (kind_ == FieldKind::character)
        return doChar(static_cast<std::int32_t>(value));
    if (kind_ != FieldKind::integer)
        raise("argument does not match the field's format specification for '", "CStringFormat::doInt");

    const bool unsignedConversion = conversion_ == 'x' || conversion_ == 'X' || conversion_ == 'o';
    const bool isSignedField = !unsignedConversion && isSigned;
    const unsigned radix = conversion_ == 'x' || conversion_ == 'X' ? 16 : conversion_ == 'o' ? 8 : 10;
    const bool negative = isSignedField && value < 0;
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);

    // Counted in 64 bits: the largest precision plus the "#" prefix passes the 32-bit limit.
    std::int64_t n = 0;
    for (std::uint64_t rest = magnitude; rest; rest /= radix)
        ++n;
    n = precision_ < 0 ? std::max<std::int64_t>(n, 1) : std::max<std::int64_t>(n, precision_);
    const std::int32_t prefix = !flags_.hash ? 0 : radix == 16 ? 2 : radix == 8 ? 1 : 0;
    n += prefix;
    std::int64_t leftPad = 0;
    std::int64_t rightPad = 0;
    if (n < width_) {
        if (flags_.minus)
            rightPad = width_ - n;
        else if (flags_.zero)
            n = width_;
        else
            leftPad = width_ - n;
    }

    if (static_cast<std::uint64_t>(leftPad + rightPad + n + 2) > largestResult)
        raiseOutOfMemory(resultText);
    reserveBuffer(static_cast<std::size_t>(leftPad + rightPad + n + 2));
    char* out = scratch_.data();
    out = std::fill_n(out, leftPad, ' ');
    if (isSignedField && (negative || flags_.plus || flags_.space))
        *out++ = negative ? '-' : flags_.plus ? '+' : ' ';
    if (prefix > 0) {
        *out++ = '0';
        if (radix == 16)
            *out++ = conversion_;
        n -= prefix;
    }
    const char* digits = conversion_ == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
    for (std::int64_t i = n - 1; i >= 0; --i, magnitude /= radix)
        out[i] = digits[magnitude % radix];
    out = std::fill_n(out + n, rightPad, ' ');
    append(std::string_view(scratch_.data(), static_cast<std::size_t>(out - scratch_.data())));
    goToNextFormatField();
}

void CStringFormat::doDouble(double value) {
    raiseIfPending("CStringFormat::doDouble");
    if (kind_ != FieldKind::floating)
        raise("argument does not match the field's format specification for '", "CStringFormat::doDouble");
    appendThroughRuntime(conversion_, value);
    goToNextFormatField();
}

void CStringFormat::doChar(std::int32_t c) {
    if (kind_ == FieldKind::integer || widthPending_ || precisionPending_)
        return doInt(static_cast<std::int64_t>(static_cast<std::uint32_t>(c)), true);
    if (kind_ != FieldKind::character)
        raise("argument does not match the field's format specification for '", "CStringFormat::doChar");
    if (static_cast<std::uint32_t>(c) > lastAscii) {
        kind_ = FieldKind::string;
        const unsigned int codePoint = static_cast<std::uint32_t>(c);
        return doString(fromUTF32(&codePoint, 1));
    }
    appendThroughRuntime('c', c);
    goToNextFormatField();
}

void CStringFormat::doString(const String& value) {
    raiseIfPending("CStringFormat::doString");
    if (kind_ != FieldKind::string)
        raise("argument does not match the field's format specification for '", "CStringFormat::doString");
    String text = value;
    std::int64_t padding = 0;
    if (precision_ >= 0 && precision_ < text->length())
        text = text.substring(0, precision_);
    else if (width_ > text->length())
        padding = width_ - text->length();
    const char pad = flags_.zero ? '0' : ' ';
    if (flags_.minus) {
        append(text);
        appendPadding(padding, pad);
    } else {
        appendPadding(padding, pad);
        append(text);
    }
    goToNextFormatField();
}

String CStringFormat::toString() const {
    if (kind_ != FieldKind::none || widthPending_ || precisionPending_)
        raiseInvalidObjectState(String("CStringFormat: not all parameters have been pushed in yet."));
    if (!resultMade_) {
        result_ = makeResult(text_);
        resultMade_ = true;
    }
    return result_;
}

} // namespace tavo
