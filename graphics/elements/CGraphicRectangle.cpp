#include "graphics/elements/CGraphicRectangle.h"
#include "core/object/InterfaceCast.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/VisibleParts.h"
#include "graphics/xml/XmlValues.h"

namespace graphics {

CGraphicRectangle::CGraphicRectangle() : pen_(*wxBLACK_PEN), brush_(*wxBLACK_BRUSH) {
    setState(getState() & ~(StateBit::Initial | StateBit::OutlineShown));
}

void CGraphicRectangle::draw(CPaintContext& context) {
    CDoubleRect r = transformRect(context.matrix, CDoubleRect::fromCenter(centre_, size_)).floorCeil();
    wxDC& dc = *context.dc;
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

} // namespace graphics
