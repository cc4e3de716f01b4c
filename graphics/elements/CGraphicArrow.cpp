#include "graphics/elements/CGraphicArrow.h"
#include "core/object/InterfaceCast.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/geometry/Geometry.h"

namespace graphics {

CGraphicArrow::CGraphicArrow() : brush_(*wxBLACK_BRUSH) {}

void CGraphicArrow::draw(CPaintContext& context) {
    CDoublePoint a = transformPoint(context.matrix, begin_).floor();
    CDoublePoint b = transformPoint(context.matrix, end_).floor();
    if (hasPixelForm(a) && hasPixelForm(b))
        drawArrow(*context.dc, a, b, headLength, headHalfWidth);
}

void CGraphicArrow::copyFrom(const tavo::IBase* other) {
    CGraphicLine::copyFrom(other);
    if (const auto* arrow = tavo::interfaceCast<const CGraphicArrow>(other))
        brush_ = arrow->brush_;
}

void CGraphicArrow::drawArrow(wxDC& dc, const CDoublePoint& tail, const CDoublePoint& head, double length,
                              double halfWidth) {
    dc.SetPen(pen_);
    dc.SetBrush(brush_);
    CDoublePoint u = normalize(tail - head);
    CDoublePoint n = perpendicular(u);
    dc.DrawLine(static_cast<int>(tail.x), static_cast<int>(tail.y), static_cast<int>(head.x), static_cast<int>(head.y));
    wxPoint triangle[3] = {head.toWxPoint(), (head + u * length - n * halfWidth).toWxPoint(),
                           (head + u * length + n * halfWidth).toWxPoint()};
    dc.DrawPolygon(3, triangle, 0, 0, wxODDEVEN_RULE);
}

} // namespace graphics
