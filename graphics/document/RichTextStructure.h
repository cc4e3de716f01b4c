#pragma once
#include <string>

class wxXmlNode;

namespace graphics {

/// How deeply layout boxes (text boxes, tables, their cells, fields) may nest in rich text. The toolkit lays each
/// level out again for every level around it, so the cost of the first frame grows steeply with the depth.
constexpr int maxRichTextBoxNesting = 8;
/// The most cells a table inside rich text may have, and the most rows or columns.
constexpr int maxRichTextTableCells = 10000;

/// What in a rich-text tree the toolkit's reader could not be trusted with, or "" when nothing. The toolkit
/// imports what it meets without checking it: a table takes its rows and columns as given and indexes its cells by
/// them, a box assumes that it holds paragraphs, a paragraph that it holds no paragraphs. The tree is walked as
/// the reader will walk it, and each of those assumptions is checked, with the nesting of layout boxes.
std::string richTextFault(const wxXmlNode& root);

} // namespace graphics
