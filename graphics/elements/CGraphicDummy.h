#pragma once
#include "graphics/document/CGraphicElement.h"

namespace graphics {

/// An invisible placeholder that never gets smaller than its minimum size.
class CGraphicDummy : public CGraphicElement {
public:
    /// Paints nothing.
    CDoubleRect getInkRect(const CPaintContext&) const override { return CDoubleRect(); }
    CGraphicDummy();
    static tavo::P<CGraphicDummy> create() { return tavo::makeP<CGraphicDummy>(); }

    /// Each side is raised to the minimum.
    void setSize(const CDoublePoint& size) override;
    tavo::P<CGraphicElement> clone() const override { return cloneAs<CGraphicDummy>(); }
    GraphicElementType getType() const override { return GraphicElementType::Dummy; }
    wxString getCustomTypeName() const override { return wxString(); }

    const CDoublePoint& getMinSize() const { return minSize_; }
    void setMinSize(const CDoublePoint& minSize) { minSize_ = minSize; }

private:
    CDoublePoint minSize_;
};

} // namespace graphics
