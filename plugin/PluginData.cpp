#include "plugin/PluginData.h"

#include <wx/string.h>

#include <array>
#include <exception>

namespace rollcast {
namespace {

constexpr std::uint8_t outsideAlphabet = 128;

constexpr std::array<std::uint8_t, 256> reverseAlphabet = [] {
    std::array<std::uint8_t, 256> table{};
    table.fill(outsideAlphabet);
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<std::uint8_t>(alphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}();

/// The white space that the toolkit's right trim removes.
constexpr std::string_view trailingBlanks = " \t\r\n\v\f";

} // namespace

long documentIndex(const wxString& name) {
    int underscore = name.Find('_');
    if (underscore == wxNOT_FOUND)
        return 0;
    long index = 0;
    if (!name.Mid(static_cast<size_t>(underscore) + 1).ToLong(&index, 10))
        return 0;
    return index;
}

std::optional<std::vector<std::uint8_t>> base64DecodeUnpadded(std::string_view text) {
    std::uint64_t length = static_cast<std::uint64_t>(text.size()) * 6 / 8;
    std::vector<std::uint8_t> bytes;
    try {
        // One spare byte takes the bits of a trailing lone character.
        bytes.resize(static_cast<std::size_t>(length) + 1);
    } catch (const std::exception&) {
        // Out of memory, or more than a vector can hold.
        return std::nullopt;
    }
    auto value = [&](std::size_t i) -> unsigned { return reverseAlphabet[static_cast<std::uint8_t>(text[i])]; };
    std::size_t in = 0;
    std::size_t out = 0;
    for (; text.size() - in >= 4; in += 4) {
        unsigned a = value(in), b = value(in + 1), c = value(in + 2), d = value(in + 3);
        bytes[out++] = static_cast<std::uint8_t>(a << 2 | b >> 4);
        bytes[out++] = static_cast<std::uint8_t>(b << 4 | c >> 2);
        bytes[out++] = static_cast<std::uint8_t>(c << 6 | d);
    }
    std::size_t rest = text.size() - in;
    if (rest >= 2) {
        unsigned a = value(in), b = value(in + 1);
        bytes[out++] = static_cast<std::uint8_t>(a << 2 | b >> 4);
        if (rest == 3)
            bytes[out++] = static_cast<std::uint8_t>(b << 4 | value(in + 2) >> 2);
    }
    bytes.resize(static_cast<std::size_t>(length));
    return bytes;
}

std::optional<std::vector<std::uint8_t>> decodePluginData(std::string_view value) {
    std::size_t end = value.find_last_not_of(trailingBlanks);
    if (end == std::string_view::npos)
        return std::vector<std::uint8_t>{};
    return base64DecodeUnpadded(value.substr(0, end + 1));
}

} // namespace rollcast
