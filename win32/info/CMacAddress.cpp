#include "win32/info/CMacAddress.h"
#include "core/errors/CException.h"
#include "core/numbers/HexText.h"
#include "core/text/CStringFormat.h"
#include "core/text/CStringTokenizerEnum.h"
#include "core/text/String.h"
#include <algorithm>

namespace tavo {

namespace {

constexpr std::int32_t separatedLength = 17;
constexpr std::int32_t compactLength = 12;
constexpr std::size_t addressBytes = 6;

[[noreturn]] void raiseUnparsable(const String& text) {
    CStringFormat message(String("Could not parse mac address '%s'"));
    message.doString(text);
    throw CException(message.getResult(), String(String::null));
}

/// A pair of hex digits; anything else makes the whole text unparsable.
std::uint8_t pairValue(const String& pair, std::int32_t at, const String& text) {
    const int high = hexDigitValue(pair->charAt(at));
    const int low = hexDigitValue(pair->charAt(at + 1));
    if (high < 0 || low < 0)
        raiseUnparsable(text);
    return static_cast<std::uint8_t>(high * 16 + low);
}

} // namespace

CMacAddress::CMacAddress(const std::uint8_t (&bytes)[8]) {
    std::copy(std::begin(bytes), std::end(bytes), bytes_.begin());
}

CMacAddress::CMacAddress(const String& text) {
    const std::int32_t length = text->length();
    if (length == separatedLength) {
        wchar_t separator = 0;
        if (!text->find(CodePoint('-')).isNpos())
            separator = '-';
        else if (!text->find(CodePoint(':')).isNpos())
            separator = ':';
        else
            raiseUnparsable(text);
        CStringTokenizerEnum pieces(text, separator);
        std::size_t index = 0;
        while (pieces.hasNext()) {
            const String piece = pieces.next();
            if (piece->length() != 2 || index >= bytes_.size())
                raiseUnparsable(text);
            bytes_[index++] = pairValue(piece, 0, text);
        }
    } else if (length == compactLength) {
        for (std::size_t index = 0; index < addressBytes; ++index)
            bytes_[index] = pairValue(text, static_cast<std::int32_t>(2 * index), text);
    } else {
        raiseUnparsable(text);
    }
}

String CMacAddress::toString() const {
    CStringFormat text(String("%.2X-%.2X-%.2X-%.2X-%.2X-%.2X"));
    for (std::size_t index = 0; index < addressBytes; ++index)
        text.doInt(bytes_[index], false);
    return text.getResult();
}

} // namespace tavo
