#pragma once
#include "graphics/document/CBase64Resources.h"
#include "graphics/document/CGraphicContainer.h"
#include <memory>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

namespace graphics::testing {

/// Parses XML text; the document owns its nodes.
inline std::unique_ptr<wxXmlDocument> parseXml(const wxString& text) {
    wxStringInputStream input(text);
    auto document = std::make_unique<wxXmlDocument>();
    if (!document->Load(input))
        return nullptr;
    return document;
}

inline wxString xmlText(wxXmlDocument& document) {
    wxStringOutputStream output;
    document.Save(output, wxXML_NO_INDENTATION);
    return output.GetString();
}

/// The document written through one store, saved as text, parsed again.
inline std::unique_ptr<wxXmlDocument> writeDocument(CGraphicContainer& container) {
    auto xml = std::make_unique<wxXmlDocument>();
    xml->SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "document"));
    tavo::P<CBase64Resources> store = tavo::makeP<CBase64Resources>();
    container.toXml(xml->GetRoot(), store.get());
    return parseXml(xmlText(*xml));
}

/// A new document read from the root through a new store.
inline tavo::P<CGraphicDocument> readDocument(wxXmlDocument& xml) {
    tavo::P<CGraphicDocument> document = CGraphicDocument::create();
    tavo::P<CBase64Resources> store = tavo::makeP<CBase64Resources>();
    document->fromXml(xml.GetRoot(), store.get());
    return document;
}

inline tavo::P<CGraphicDocument> roundTrip(CGraphicContainer& container) {
    std::unique_ptr<wxXmlDocument> xml = writeDocument(container);
    return xml ? readDocument(*xml) : nullptr;
}

/// A document holding one element.
inline tavo::P<CGraphicDocument> documentOf(const tavo::P<CGraphicElement>& element) {
    tavo::P<CGraphicDocument> document = CGraphicDocument::create();
    document->add(element);
    return document;
}

} // namespace graphics::testing
