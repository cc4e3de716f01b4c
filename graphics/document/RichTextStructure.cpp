/*
 * Walks a rich-text XML tree and gives the first structural fault as a message, or an empty string
 * when there is none. richTextFault hands each element under the root to box, and box, paragraph
 * and table then call one another down the tree. The nesting depth travels down as an argument,
 * while the fault text is shared: once it is set, the loops over children end and the walk
 * unwinds. kindOf sorts the element names, and what it gives as None is passed over with its
 * content.
 */
#include "graphics/document/RichTextStructure.h"

#include <wx/xml/xml.h>

#include <cwctype>

namespace graphics {
namespace {

/// The element names that the toolkit's rich-text reader makes objects of; it passes over every other element
/// and what it holds.
enum class Kind { None, Leaf, Paragraph, Box, Table, Cell };

// Text, comment and other non-element nodes give None, so they are legal wherever they stand.
// Names are compared exactly, case included.
Kind kindOf(const wxXmlNode& node) {
    if (node.GetType() != wxXML_ELEMENT_NODE)
        return Kind::None;
    const wxString& name = node.GetName();
    if (name == "text" || name == "symbol" || name == "image")
        return Kind::Leaf;
    if (name == "paragraph")
        return Kind::Paragraph;
    if (name == "textbox" || name == "field" || name == "paragraphlayout")
        return Kind::Box;
    if (name == "table")
        return Kind::Table;
    if (name == "cell")
        return Kind::Cell;
    return Kind::None;
}

/// A count as the reader takes it (leading blanks, a sign, digits, anything after them ignored); -1 for a negative
/// count, and a count past the bound is cut to one more than the bound.
long long readCount(const wxXmlNode& table, const char* name) {
    // A missing attribute reads as an empty text and so as a count of 0.
    wxString text = table.GetAttribute(name, wxString());
    auto c = text.begin();
    while (c != text.end() && std::iswspace(static_cast<wint_t>((*c).GetValue())))
        ++c;
    bool negative = c != text.end() && *c == '-';
    if (c != text.end() && (*c == '-' || *c == '+'))
        ++c;
    long long count = 0;
    // The bound in the condition ends the loop before the count can overflow: "99999999999" stops
    // at 99999, which is then cut to 10001.
    for (; c != text.end() && *c >= '0' && *c <= '9' && count <= maxRichTextTableCells; ++c)
        count = count * 10 + (*c - '0');
    if (count > maxRichTextTableCells)
        count = maxRichTextTableCells + 1;
    // "-5" gives -1, while "-0" is still 0 and passes as a count.
    return negative && count > 0 ? -1 : count;
}

class CStructureCheck {
public:
    std::string fault;

    /// The children of a box, which must be paragraphs.
    void box(const wxXmlNode& node, int boxes) {
        // This test also bounds the recursion. A box directly under the root is at depth 0, a
        // table in one of its paragraphs at 1 and the cells of that table at 2, so four tables fit
        // inside one another (cells at 8) and a cell of a fifth, at 10, fails.
        if (boxes > maxRichTextBoxNesting) {
            fail("layout boxes nested deeper than " + std::to_string(maxRichTextBoxNesting) + " levels");
            return;
        }
        for (const wxXmlNode* child = node.GetChildren(); child && fault.empty(); child = child->GetNext()) {
            Kind kind = kindOf(*child);
            if (kind == Kind::Paragraph)
                paragraph(*child, boxes);
            else if (kind != Kind::None)
                misplaced(*child, node);
        }
    }

private:
    void fail(const std::string& why) {
        // The first fault is kept, since later ones may only follow from it.
        if (fault.empty())
            fault = why;
    }
    void misplaced(const wxXmlNode& child, const wxXmlNode& parent) {
        fail("a <" + std::string(child.GetName().utf8_str()) + "> inside a <" +
             std::string(parent.GetName().utf8_str()) + ">");
    }
    void paragraph(const wxXmlNode& node, int boxes) {
        for (const wxXmlNode* child = node.GetChildren(); child && fault.empty(); child = child->GetNext()) {
            switch (kindOf(*child)) {
            case Kind::None:
            case Kind::Leaf:
                break;
            case Kind::Box:
                // A paragraphlayout counts as a box by its kind, but unlike a text box or field it
                // may not stand in a paragraph.
                if (child->GetName() == "paragraphlayout")
                    misplaced(*child, node);
                else
                    box(*child, boxes + 1);
                break;
            case Kind::Table:
                table(*child, boxes + 1);
                break;
            // What is left here is a paragraph, or a cell outside a table.
            default:
                misplaced(*child, node);
            }
        }
    }
    void table(const wxXmlNode& node, int boxes) {
        long long rows = readCount(node, "rows"), columns = readCount(node, "cols");
        if (rows < 0 || columns < 0) {
            fail("a table of " + std::to_string(rows) + " x " + std::to_string(columns) + " cells");
            return;
        }
        // Each count is tested by itself too, so that 20000 x 0 fails although its product is 0.
        // 200 x 50 just passes, 101 x 100 does not.
        if (rows > maxRichTextTableCells || columns > maxRichTextTableCells || rows * columns > maxRichTextTableCells) {
            fail("a table of more than " + std::to_string(maxRichTextTableCells) + " cells");
            return;
        }
        long long cells = 0;
        for (const wxXmlNode* child = node.GetChildren(); child && fault.empty(); child = child->GetNext()) {
            Kind kind = kindOf(*child);
            if (kind == Kind::Cell) {
                ++cells;
                box(*child, boxes + 1);
            } else if (kind != Kind::None) {
                misplaced(*child, node);
            }
        }
        // The count is complete only when no fault ended the loop early. The match must be exact:
        // a table of 2 x 3 with five or seven cells fails.
        if (fault.empty() && cells != rows * columns)
            fail("a table of " + std::to_string(rows) + " x " + std::to_string(columns) + " holding " +
                 std::to_string(cells) + " cells");
    }
};

} // namespace

std::string richTextFault(const wxXmlNode& root) {
    CStructureCheck check;
    if (root.GetName() != "richtext")
        return check.fault;
    // Each element under the root is read into the buffer itself, which is a box.
    for (const wxXmlNode* child = root.GetChildren(); child && check.fault.empty(); child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() != "richtext-version")
            check.box(*child, 0);
    return check.fault;
}

} // namespace graphics
