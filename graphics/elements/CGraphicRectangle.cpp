#include "graphics/elements/CGraphicRectangle.h"
#include "core/object/InterfaceCast.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/InkRect.h"
#include "graphics/drawing/VisibleParts.h"
#include "graphics/xml/XmlValues.h"
#include <cmath>

namespace graphics {

namespace {
/// A size that covers some area: both sides finite and not 0 (the sign only says which way they run).
bool hasArea(const CDoublePoint& size) {
    return std::isfinite(size.x) && std::isfinite(size.y) && size.x != 0.0 && size.y != 0.0;
}
} // namespace

CGraphicRectangle::CGraphicRectangle() : pen_(*wxBLACK_PEN), brush_(*wxBLACK_BRUSH) {
    setState(getState() & ~(StateBit::Initial | StateBit::OutlineShown));
}

void CGraphicRectangle::draw(CPaintContext& context) {
    CDoubleRect r = transformRect(context.matrix, CDoubleRect::fromCenter(centre_, size_)).floorCeil();
    wxDC& dc = *context.dc;
    // Without a pen, the toolkit widens a rectangle by a pixel each way, so a box of no area would draw a line.
    if (!paints(pen_) && (!hasArea(size_) || r.width == 0.0 || r.height == 0.0))
        return;
    dc.SetPen(pen_);
    dc.SetBrush(brush_);
    const int margin = penMargin(pen_);
    if (const auto shown = rectangleWithin(r, surfaceArea(dc), margin))
        dc.DrawRectangle(*shown);
}

void CGraphicRectangle::copyFrom(const tavo::IBase* other) {
    CGraphicElement::copyFrom(other);
    if (const auto* rectangle = tavo::interfaceCast<const CGraphicRectangle>(other)) {
        pen_ = rectangle->pen_;
        brush_ = rectangle->brush_;
    }
}

void CGraphicRectangle::writeXml(wxXmlNode* node, IResourceOutputStore* store) {
    CGraphicElement::writeXml(node, store);
    xml::writeBrush(node, "brush", brush_);
    xml::writePen(node, "pen", pen_);
}

void CGraphicRectangle::readXml(wxXmlNode* node, IResourceInputStore* store) {
    CGraphicElement::readXml(node, store);
    xml::readBrush(node, "brush", brush_);
    xml::readPen(node, "pen", pen_);
}

CDoubleRect CGraphicRectangle::getInkRect(const CPaintContext& context) const {
    // Drawn unturned, so the box is the unturned one.
    if (!paints(pen_) && !hasArea(size_))
        return noInk();
    return grownByPixels(CDoubleRect::fromCenter(centre_, size_), strokeReach(pen_), context.matrix);
}

} // namespace graphics
