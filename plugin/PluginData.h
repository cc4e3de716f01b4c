#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class wxString;

// The "plugindata" parameters: which document slot a name addresses and the document bytes its value holds.
namespace rollcast {

/// Names that begin with this address a document slot.
constexpr std::string_view pluginDataPrefix = "plugindata";
/// The highest slot a name may address; a roll has far fewer pages.
constexpr long maxDocumentIndex = 9999;

/// The slot a "plugindata" name addresses: 0 without "_", else the base-10 number after the first "_" (leading
/// blanks and a sign accepted, nothing after it), 0 when that is no number. May be negative or beyond
/// maxDocumentIndex; the caller refuses those.
long documentIndex(const wxString& name);

/// The bytes of a parameter value: white space cut from its end, then decoded as the documents' attachments are
/// (graphics::base64DecodeUnpadded); nothing for an empty text.
std::optional<std::vector<std::uint8_t>> decodePluginData(std::string_view value);

} // namespace rollcast
