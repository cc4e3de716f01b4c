/*
 * Draws a line between two points with a short tick at each end, and keeps the element's box in
 * step with those points. Transforms and copies go through setPoints, so the box follows the ends
 * and listeners are told; reading from XML fills the ends directly. Drawing and the ink rectangle
 * use the same tick length.
 */
#include "graphics/elements/CGraphicDimension.h"
#include "core/object/InterfaceCast.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/InkRect.h"
#include "graphics/elements/DeviceBox.h"
#include "graphics/elements/EndPoints.h"
#include "graphics/geometry/Geometry.h"

namespace graphics {

namespace {
void drawLine(wxDC& dc, double x1, double y1, double x2, double y2) {
    dc.DrawLine(devicePixel(x1), devicePixel(y1), devicePixel(x2), devicePixel(y2));
}
} // namespace

CGraphicDimension::CGraphicDimension() : pen_(*wxBLACK_PEN) {
    setState(getState() & ~(StateBit::Initial | StateBit::OutlineShown));
}

void CGraphicDimension::draw(CPaintContext& context) {
    CDoublePoint a = transformPoint(context.matrix, start_), b = transformPoint(context.matrix, end_);
    wxDC& dc = *context.dc;
    dc.SetPen(pen_);
    const CDoublePoint tick(tickHalfLength * scaleX(context.matrix), tickHalfLength * scaleY(context.matrix));
    // Checked before drawLine turns coordinates into device pixels: one failing value leaves out
    // the whole dimension.
    if (!hasPixelForm(a) || !hasPixelForm(b) || !hasPixelForm(tick))
        return;
    drawLine(dc, a.x, a.y, b.x, b.y);
    // Ticks are upright or level, not square to a slanted line: only a line that is vertical on
    // the device gets level ones.
    if (a.x != b.x) {
        const double d = tick.x;
        drawLine(dc, a.x, a.y - d, a.x, a.y + d);
        drawLine(dc, b.x, b.y - d, b.x, b.y + d);
    } else {
        const double d = tick.y;
        drawLine(dc, a.x - d, a.y, a.x + d, a.y);
        drawLine(dc, b.x - d, b.y, b.x + d, b.y);
    }
}

void CGraphicDimension::applyTransform(const CMatrix4& matrix) {
    setPoints(transformPoint(matrix, start_), transformPoint(matrix, end_));
}

void CGraphicDimension::copyFrom(const tavo::IBase* other) {
    CGraphicElement::copyFrom(other);
    if (const auto* dimension = tavo::interfaceCast<const CGraphicDimension>(other); dimension && dimension != this) {
        pen_ = dimension->pen_;
        setPoints(dimension->start_, dimension->end_);
    }
}

// Listeners are notified last, when box and ends agree again.
void CGraphicDimension::setPoints(const CDoublePoint& p1, const CDoublePoint& p2) {
    placeBetween(*this, p1, p2, 1.0);
    start_ = p1;
    end_ = p2;
    notifyListeners();
}

void CGraphicDimension::writeXml(wxXmlNode* node, IResourceOutputStore* store) {
    CGraphicElement::writeXml(node, store);
    writeEndPoints(node, start_, end_);
}

void CGraphicDimension::readXml(wxXmlNode* node, IResourceInputStore* store) {
    CGraphicElement::readXml(node, store);
    readEndPoints(node, start_, end_);
}

CDoubleRect CGraphicDimension::getInkRect(const CPaintContext& context) const {
    if (!paints(pen_))
        return noInk();
    // Ticks may point either way, so all sides grow: ends (10, 20) and (50, 20) give 7 to 53
    // across and 17 to 23 down, before the pen's reach is added.
    return grownByPixels(grownBy(CDoubleRect::fromCorners(start_, end_), tickHalfLength), strokeReach(pen_),
                         context.matrix);
}

} // namespace graphics
