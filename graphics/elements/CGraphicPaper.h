#pragma once
#include "graphics/document/CGraphicElement.h"

namespace graphics {

/// The page sheet drawn behind a document: light grey with a border and a drop shadow.
class CGraphicPaper : public CGraphicElement {
public:
    CGraphicPaper();
    static tavo::P<CGraphicPaper> create() { return tavo::makeP<CGraphicPaper>(); }

    void draw(CPaintContext& context) override;
    /// Where it can paint: see CGraphicElement::getInkRect.
    CDoubleRect getInkRect(const CPaintContext& context) const override;
    tavo::P<CGraphicElement> clone() const override { return cloneAs<CGraphicPaper>(); }
    GraphicElementType getType() const override { return GraphicElementType::Paper; }
    wxString getCustomTypeName() const override { return wxString(); }
};

} // namespace graphics
