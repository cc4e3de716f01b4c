#include "graphics/elements/CGraphicArrow.h"
#include "core/object/InterfaceCast.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/InkRect.h"
#include "graphics/elements/DeviceBox.h"
#include "graphics/geometry/Geometry.h"
#include <algorithm>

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
    dc.DrawLine(devicePoint(tail), devicePoint(head));
    // The head's corners lie off the pixel grid, above a tile's band as often as in it.
    wxPoint triangle[3] = {devicePoint(head), devicePoint(head + u * length - n * halfWidth),
                           devicePoint(head + u * length + n * halfWidth)};
    dc.DrawPolygon(3, triangle, 0, 0, wxODDEVEN_RULE);
}

CDoubleRect CGraphicArrow::getInkRect(const CPaintContext& context) const {
    // The head reaches its length back from the end, past the tail of a short arrow, and its half width aside;
    // the ends are floored to whole pixels.
    const double head = std::max(headLength, headHalfWidth) + 1.0;
    return grownByPixels(CDoubleRect::fromCorners(begin_, end_), head + strokeReach(pen_), context.matrix);
}

} // namespace graphics
