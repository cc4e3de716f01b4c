#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class wxXmlDocument;

namespace graphics::xml {

/// How deeply the elements of a text handed to readXml may nest. The toolkit frees, copies and imports its XML
/// trees one call per level, so a deeper tree could exhaust the stack; documents nest a few dozen levels at most.
constexpr int maxXmlNesting = 256;

/// What became of a text handed to readXml.
enum class XmlReading {
    Read,
    /// Not well-formed, cut short or empty.
    Malformed,
    /// Elements nest deeper than maxXmlNesting.
    TooDeep,
    /// A document type with an internal subset, whose declarations no document of ours needs.
    InternalSubset,
};

/// Why a text was not read, in words fit for an error message ("" when it was read).
std::string describe(XmlReading reading);

/// Every XML text of the module is read here, pages and attachments alike. The tree is the one that the toolkit's
/// own loading (wxXmlDocument::Load with no flags) builds, by the same parser with the same detection of the
/// encoding, but each text node is gathered in time linear in its length, the nesting is bounded while the text
/// is parsed, and a document type with an internal subset is refused. On any outcome but Read the document is
/// left as it was.
XmlReading readXml(std::span<const std::uint8_t> bytes, wxXmlDocument& into);

} // namespace graphics::xml
