#pragma once
#include "graphics/document/CGraphicElement.h"

namespace graphics {

/// An invisible element whose only content is its centre: a vertex of a free-form outline.
class CGraphicPoint : public CGraphicElement {
public:
    /// Paints nothing.
    CDoubleRect getInkRect(const CPaintContext&) const override { return CDoubleRect(); }
    CGraphicPoint();
    /// Centre (x, y), size (0, 0).
    CGraphicPoint(double x, double y);
    static tavo::P<CGraphicPoint> create() { return tavo::makeP<CGraphicPoint>(); }
    static tavo::P<CGraphicPoint> create(double x, double y) { return tavo::makeP<CGraphicPoint>(x, y); }

    tavo::P<CGraphicElement> clone() const override { return cloneAs<CGraphicPoint>(); }
    GraphicElementType getType() const override { return GraphicElementType::Point; }
    wxString getCustomTypeName() const override { return wxString(); }
};

} // namespace graphics
