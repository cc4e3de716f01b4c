#include "graphics/elements/CGraphicTextCircle.h"
#include "core/object/InterfaceCast.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/InkRect.h"
#include "graphics/elements/CRichTextSurface.h"
#include "graphics/geometry/Geometry.h"
#include "graphics/skin/CSkinManager.h"
#include "graphics/xml/CircleType.h"
#include "graphics/xml/XmlValues.h"
#include "wxutil/src/wxutil/CWXError.h"
#include <algorithm>
#include <cmath>

namespace graphics {

namespace {

/// Wide enough that no line wraps: circle mode uses the runs, not their laid-out places.
constexpr int unwrappedSide = 10000;
constexpr double startAtTop = 90; // degrees: rotation 0 starts at the top of the circle
const wxString circleTypeName = "circle-type";

} // namespace

void CGraphicTextCircle::setCircleType(int type) {
    if (type != Convex && type != Concave)
        throw wxutil::CWXError(wxString::Format(L"A circle type of %d is neither convex (0) nor concave (1).", type));
    circleType_ = type;
}

void CGraphicTextCircle::copyFrom(const tavo::IBase* other) {
    CGraphicText::copyFrom(other);
    if (const auto* circle = tavo::interfaceCast<const CGraphicTextCircle>(other))
        circleType_ = circle->circleType_;
}

void CGraphicTextCircle::readXml(wxXmlNode* node, IResourceInputStore* store) {
    CGraphicText::readXml(node, store);
    wxString type;
    if (xml::readString(node, circleTypeName, type) && !type.empty())
        circleType_ = CircleTypeFromXml(type);
}

void CGraphicTextCircle::writeXml(wxXmlNode* node, IResourceOutputStore* store) {
    CGraphicText::writeXml(node, store);
    xml::writeString(node, circleTypeName, CircleTypeToXml(circleType_));
}

void CGraphicTextCircle::draw(CPaintContext& context) {
    const double side = std::min(size_.x, size_.y);
    const CDoubleRect box = transformRect(context.matrix, CDoubleRect::fromCenter(centre_, {side, side})).floorCeil();
    if (buffer_ && showsOn(*context.dc, box))
        drawText(context, box, side);
    wxDC& dc = *context.dc;
    dc.SetBrush(*wxStockGDI::instance().GetBrush(wxStockGDI::BRUSH_TRANSPARENT));
    if (context.decorationMode != decoration::editing && context.decorationMode != decoration::editingWithSlices)
        return;
    tavo::P<CSkinManager> skins = getSkinManager();
    const bool secondStyle = (state_ & StateBit::SecondDecoration) != 0;
    dc.SetPen(wxPen(skins->getColour(secondStyle ? 1 : 0), 1, wxPENSTYLE_SOLID));
    if (secondStyle || isEmpty())
        dc.DrawRectangle(static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.width),
                         static_cast<int>(box.height));
    if (isEmpty())
        drawEditPrompt(dc, box, secondStyle, "graphics.GraphicTextCircle.ClickToEdit", wxT("22x22_ClickText.png"));
}

CDoubleRect CGraphicTextCircle::getInkRect(const CPaintContext& context) const {
    const double side = std::min(size_.x, size_.y);
    const bool outlined =
        context.decorationMode == decoration::editing || context.decorationMode == decoration::editingWithSlices;
    if (!(side > 0.0) && !outlined)
        return noInk();
    // The text is cut at half the side beyond its square (drawText), the frame drawn on the square.
    return grownByPixels(CDoubleRect::fromCenter(centre_, {2 * side, 2 * side}), 1.0, context.matrix);
}

void CGraphicTextCircle::drawText(CPaintContext& context, const CDoubleRect& box, double side) {
    const std::optional<LayoutScale> scale = LayoutScale::of(context);
    if (!scale)
        return;
    const int squareWidth = layoutPixels(side * scale->units.x);
    if (squareWidth <= 0 || layoutPixels(side * scale->units.y) <= 0)
        return;

    CRichTextSurface surface(*context.dc, !isColoured(), false);
    if (!surface.isOk())
        return;
    surface.setTransform(surface.placement(surface.currentTransform(), box.center(),
                                           getFlag(ElementFlag::MirrorY) ? -scale->x : scale->x,
                                           getFlag(ElementFlag::MirrorX) ? -scale->y : scale->y));
    if (buffer_->IsDirty())
        surface.layout(*buffer_, wxRect(0, 0, unwrappedSide, unwrappedSide));
    // Characters stand on the circle and reach a little beyond it; what reaches further than half the square's
    // side (a glyph larger than the circle, what the engine draws at its laid-out places) is cut there.
    const int squareHeight = layoutPixels(side * scale->units.y);
    surface.dc().SetClippingRegion(wxRect(-squareWidth, -squareHeight, 2 * squareWidth, 2 * squareHeight));

    TEffectDC<wxGCDC, wxMemoryDC&>& dc = surface.dc();
    dc.setCircleText(true, circleType_);
    dc.setCircleCenter({0, 0});
    dc.setCircleAngle(degToRad(rotation_ - startAtTop));
    // The radius is a whole number of pixels.
    dc.setCircleRadius(static_cast<double>(squareWidth / 2)); // NOLINT(bugprone-integer-division)
    surface.drawAll(*buffer_);
}

} // namespace graphics
