/*
 * Turns a parameter's name into a slot number and its value into document bytes, two independent
 * steps that share no state.
 */
#include "plugin/PluginData.h"

#include "graphics/document/Base64Unpadded.h"

#include <wx/string.h>

namespace rollcast {
namespace {

/// The white space that the toolkit's right trim removes.
constexpr std::string_view trailingBlanks = " \t\r\n\v\f";

} // namespace

long documentIndex(const wxString& name) {
    int underscore = name.Find('_');
    if (underscore == wxNOT_FOUND)
        return 0;
    long index = 0;
    // The whole rest must be a number: "plugindata_12" gives 12, but "plugindata_1_2" gives 0.
    if (!name.Mid(static_cast<size_t>(underscore) + 1).ToLong(&index, 10))
        return 0;
    return index;
}

std::optional<std::vector<std::uint8_t>> decodePluginData(std::string_view value) {
    std::size_t end = value.find_last_not_of(trailingBlanks);
    if (end == std::string_view::npos)
        return std::vector<std::uint8_t>{};
    return graphics::base64DecodeUnpadded(value.substr(0, end + 1));
}

} // namespace rollcast
