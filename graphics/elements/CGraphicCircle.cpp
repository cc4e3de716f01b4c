#include "graphics/elements/CGraphicCircle.h"
#include "core/object/InterfaceCast.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/DrawingUtilities.h"
#include "graphics/drawing/InkRect.h"
#include "graphics/drawing/VisibleParts.h"
#include "graphics/geometry/Geometry.h"
#include <cmath>
#include <vector>

namespace graphics {

namespace {
/// Device radius up to which the circle is drawn whole.
constexpr double largestDrawnRadius = 16384;
} // namespace

CGraphicCircle::CGraphicCircle() : pen_(*wxBLACK_PEN), brush_(*wxBLACK_BRUSH) {
    setState(getState() & ~(StateBit::Initial | StateBit::OutlineShown));
}

void CGraphicCircle::draw(CPaintContext& context) {
    CDoubleRect r = transformRect(context.matrix, CDoubleRect::fromCenter(centre_, size_));
    wxDC& dc = *context.dc;
    const wxPen pen = penWidthFromMm(dc, pen_, penWidth_);
    dc.SetPen(pen);
    dc.SetBrush(brush_);
    const double x = std::floor(r.center().x), y = std::floor(r.center().y), radius = std::trunc(r.width * 0.5);
    if (!hasPixelForm({x, y}) || !hasPixelForm({radius, 0.0}) || (radius == 0.0 && !paints(pen)))
        return;
    if (std::fabs(radius) <= largestDrawnRadius) {
        dc.DrawCircle(static_cast<int>(x), static_cast<int>(y), static_cast<int>(radius));
        return;
    }
    // GDI's work grows with the circle, visible or not: past that size, only the part in the picture is drawn,
    // its cut edges beyond the picture by more than the pen's width.
    const int margin = penMargin(pen);
    const wxRect area = surfaceArea(dc).Inflate(margin);
    const std::vector<wxPoint> outline = discWithin(x, y, std::fabs(radius), area);
    if (!outline.empty())
        dc.DrawPolygon(static_cast<int>(outline.size()), outline.data());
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

CDoubleRect CGraphicCircle::getInkRect(const CPaintContext& context) const {
    // The radius follows the width alone, whatever the height and the rotation.
    const wxPen pen = penWidthFromMm(*context.dc, pen_, penWidth_);
    const double diameter = std::fabs(size_.x);
    if (!(diameter > 0.0) && !paints(pen))
        return noInk();
    return grownByPixels(CDoubleRect::fromCenter(centre_, {diameter, diameter}), strokeReach(pen), context.matrix);
}

} // namespace graphics
