#include "graphics/elements/CGraphicLine.h"
#include "core/object/InterfaceCast.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/DrawingUtilities.h"
#include "graphics/drawing/InkRect.h"
#include "graphics/drawing/VisibleParts.h"
#include "graphics/elements/DeviceBox.h"
#include "graphics/elements/EndPoints.h"
#include <algorithm>

namespace graphics {

namespace {
/// Pixels beyond the picture's edges from which on a line is cut: a few frames' widths, whose GDI work is small.
constexpr int farBeyondPicture = 8192;
} // namespace

CGraphicLine::CGraphicLine() : pen_(*wxBLACK_PEN) {
    setState(getState() & ~(StateBit::Initial | StateBit::OutlineShown));
}

void CGraphicLine::draw(CPaintContext& context) {
    wxDC& dc = *context.dc;
    const wxPen pen = penWidthFromMm(dc, pen_, penWidth_);
    dc.SetPen(pen);
    // A wide pen costs GDI work along the whole line: a line reaching far beyond the picture is cut short. Not
    // near it: GDI steps a cut line from another start, which would put its pixels beside those of the next tile.
    const int margin = std::max(penMargin(pen), farBeyondPicture);
    const auto shown = segmentWithin(transformPoint(context.matrix, begin_), transformPoint(context.matrix, end_),
                                     surfaceArea(dc).Inflate(margin));
    if (!shown)
        return;
    const auto& [a, b] = *shown;
    dc.DrawLine(devicePixel(a.x), devicePixel(a.y), devicePixel(b.x), devicePixel(b.y));
}

void CGraphicLine::applyTransform(const CMatrix4& matrix) {
    setPoints(transformPoint(matrix, begin_), transformPoint(matrix, end_));
}

void CGraphicLine::copyFrom(const tavo::IBase* other) {
    CGraphicElement::copyFrom(other);
    if (const auto* line = tavo::interfaceCast<const CGraphicLine>(other); line && line != this) {
        pen_ = line->pen_;
        setPoints(line->begin_, line->end_);
        penWidth_ = line->penWidth_;
    }
}

void CGraphicLine::setPoints(const CDoublePoint& p1, const CDoublePoint& p2) {
    placeBetween(*this, p1, p2, 0.0);
    begin_ = p1;
    end_ = p2;
    notifyListeners();
}

void CGraphicLine::writeXml(wxXmlNode* node, IResourceOutputStore* store) {
    CGraphicElement::writeXml(node, store);
    writeEndPoints(node, begin_, end_);
}

void CGraphicLine::readXml(wxXmlNode* node, IResourceInputStore* store) {
    CGraphicElement::readXml(node, store);
    readEndPoints(node, begin_, end_);
}

CDoubleRect CGraphicLine::getInkRect(const CPaintContext& context) const {
    const wxPen pen = penWidthFromMm(*context.dc, pen_, penWidth_);
    if (!paints(pen))
        return noInk();
    return grownByPixels(CDoubleRect::fromCorners(begin_, end_), strokeReach(pen), context.matrix);
}

} // namespace graphics
