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

/// How deeply a document's elements may nest. The toolkit frees and copies its XML trees one call per level, so a
/// deeper document could exhaust the stack; the documents of a roll nest a few dozen levels at most.
constexpr int maxDocumentNesting = 256;

/// Whether the XML bytes nest elements no deeper than the limit, told without building a tree: start and end tags
/// are counted outside comments, CDATA sections, processing instructions and quoted attribute values. UTF-8 and
/// UTF-16 of either byte order are read. A document type declaration with an internal subset (whose entities
/// could nest elements unseen) is refused.
bool nestsWithin(const std::vector<std::uint8_t>& bytes, int limit);

/// The bytes of a parameter value: white space cut from its end, then decoded as the documents' attachments are
/// (graphics::base64DecodeUnpadded); nothing for an empty text.
std::optional<std::vector<std::uint8_t>> decodePluginData(std::string_view value);

} // namespace rollcast
