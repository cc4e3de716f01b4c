#pragma once
#include "graphics/document/CGraphicContainer.h"

class wxImage;

namespace graphics {

/// Shows a reflection of its own document: the part lying one mirror height above the mirror's box
/// on the device, flipped upside down and fading out downwards.
class CGraphicMirror : public CGraphicElement {
public:
    /// The alpha of the row nearest the mirror's top edge.
    static constexpr double topAlpha = 100.0;

    CGraphicMirror();
    static tavo::P<CGraphicMirror> create() { return tavo::makeP<CGraphicMirror>(); }

    void draw(CPaintContext& context) override;
    bool isEmpty() const override { return !document_; }
    /// Unlike copyFrom, the clone gets a copy of the document of its own.
    tavo::P<CGraphicElement> clone() const override;
    /// Shares the other mirror's document.
    void copyFrom(const tavo::IBase* other) override;
    GraphicElementType getType() const override { return GraphicElementType::Mirror; }
    wxString getCustomTypeName() const override { return wxString(); }
    void writeXml(wxXmlNode* node, IResourceOutputStore* store) override;
    void readXml(wxXmlNode* node, IResourceInputStore* store) override;

    tavo::P<CGraphicDocument> getDocument() const { return document_; }
    void setDocument(const tavo::P<CGraphicDocument>& document) { document_ = document; }

    /// Limits each row's alpha to a level that falls from topAlpha at the top to 0 at the bottom.
    static void fadeRows(wxImage& image);

private:
    void drawReflection(CPaintContext& context, const CDoubleRect& box);

    tavo::P<CGraphicDocument> document_;
    /// Set while the reflection is drawn, so a mirror that reflects itself is drawn once.
    bool reflecting_ = false;
};

} // namespace graphics
