#pragma once
// Documents made of the library's own elements and written by its writer, as an editor writes them, for the DLL to
// read. This program's toolkit and picture formats must run while they are made and written: without them, texts
// and pictures are stored empty.
#include "graphics/document/CGraphicContainer.h"
#include "tests/graphics/RichTextTesting.h"

#include <string>
#include <vector>

namespace rollcast::hosttest {

/// The document's XML as the library writes it.
inline std::string writtenXml(graphics::CGraphicDocument& document) {
    std::unique_ptr<wxXmlDocument> xml = graphics::testing::writeDocument(document);
    if (!xml)
        return {};
    const wxString text = graphics::testing::xmlText(*xml);
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

/// The XML of a document of the elements (those that exist) with the content box.
inline std::string documentWith(const std::vector<tavo::P<graphics::CGraphicElement>>& elements,
                                const graphics::CDoubleRect& content) {
    tavo::P<graphics::CGraphicDocument> document = graphics::CGraphicDocument::create();
    for (const auto& element : elements)
        if (element)
            document->add(element);
    document->setContentBox(content);
    return writtenXml(*document);
}

/// An element read from its stored form, centred at c: the kinds whose content an editor fills through rich text.
inline tavo::P<graphics::CGraphicElement> stored(const wxString& kind, const graphics::CDoublePoint& c,
                                                 const graphics::CDoublePoint& size, const wxString& attributes,
                                                 const wxString& children) {
    tavo::P<graphics::CGraphicDocument> read = graphics::testing::documentFromXml(
        graphics::testing::elementXml(kind, c.x, c.y, size.x, size.y, attributes, children));
    return read && read->count() == 1 ? read->elementAt(0) : nullptr;
}

} // namespace rollcast::hosttest
