#include "graphics/elements/CGraphicCircle.h"
#include "core/object/InterfaceCast.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/DrawingUtilities.h"

namespace graphics {

CGraphicCircle::CGraphicCircle() : pen_(*wxBLACK_PEN), brush_(*wxBLACK_BRUSH) {
    setState(getState() & ~(StateBit::Initial | StateBit::OutlineShown));
}

void CGraphicCircle::draw(CPaintContext& context) {
    CDoubleRect r = transformRect(context.matrix, CDoubleRect::fromCenter(centre_, size_));
    wxDC& dc = *context.dc;
    dc.SetPen(penWidthFromMm(dc, pen_, penWidth_));
    dc.SetBrush(brush_);
    CDoublePoint c = r.center();
    dc.DrawCircle(static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(r.width * 0.5));
}

bool CGraphicCircle::containsPoint(double x, double y) const {
    return length(CDoublePoint(x, y) - centre_) < size_.x * 0.5;
}

void CGraphicCircle::copyFrom(const tavo::IBase* other) {
    CGraphicElement::copyFrom(other);
    if (const auto* circle = tavo::interfaceCast<const CGraphicCircle>(other)) {
        pen_ = circle->pen_;
        brush_ = circle->brush_;
        penWidth_ = circle->penWidth_;
    }
}

} // namespace graphics
