/*
 * Draws a shape as a rectangle, rounded rectangle, ellipse or free-form outline, and saves and
 * loads it as XML. shapeType_ picks the outline and is also the index into the shapeTypes table,
 * which supplies the XML and display names; setShapeType and ShapeTypeFromXml let only valid
 * indexes through. Drawing works on the unturned device rectangle and leaves rotation and
 * mirroring to the graphics context. getInkRect uses the same size test and pen width as draw, so
 * the two must change together.
 */
#include "graphics/elements/CGraphicShape.h"
#include "core/object/InterfaceCast.h"
#include "core/services/Services.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/DrawingUtilities.h"
#include "graphics/drawing/ElementTurn.h"
#include "graphics/drawing/InkRect.h"
#include "graphics/drawing/TEffectDC.h"
#include "graphics/elements/CFreeFormManager.h"
#include "graphics/elements/DeviceBox.h"
#include "graphics/geometry/Geometry.h"
#include "graphics/xml/WxText.h"
#include "graphics/xml/XmlValues.h"
#include "wxutil/src/wxutil/CWXError.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace graphics {

namespace {

struct ShapeTypeInfo {
    const char* xmlName;
    const char* key;
    const char* englishName;
};

// Entry i describes shape type i, so the order must match the values draw switches on.
// ShapeTypeFromXml looks for these XML names, so a renamed entry no longer matches documents saved
// under the old name.
constexpr std::array<ShapeTypeInfo, 4> shapeTypes{{
    {"rectangle", "CGraphicShape.ShapeType.Rectangle", "Rectangle"},
    {"rounded-rectangle", "CGraphicShape.ShapeType.RoundedRectangle", "Rounded Rectangle"},
    {"ellipse", "CGraphicShape.ShapeType.Ellipse", "Ellipse"},
    {"free-form", "CGraphicShape.ShapeType.FreeForm", "Free form"},
}};

bool isShapeType(int type) {
    return type >= 0 && type < static_cast<int>(shapeTypes.size());
}

/// The path through the point elements of the free form's outline, stretched from its bounding box onto the
/// rectangle; false when the outline has no extent on either axis or no points.
bool outlinePath(CFreeForm& form, const CDoubleRect& rect, wxGraphicsPath& path) {
    tavo::P<CGraphicDocument> outline = form.getDocument();
    if (!outline)
        return false;
    const CDoubleRect box = outline->getBoundingBox();
    // Written as negated comparisons so that a NaN extent is refused too; a zero extent would be
    // divided by just below.
    if (!(box.width > 0.0) || !(box.height > 0.0) || !std::isfinite(box.width) || !std::isfinite(box.height))
        return false;
    const double fx = rect.width / box.width, fy = rect.height / box.height;
    bool first = true;
    for (int i = 0; i < outline->count(); ++i) {
        tavo::P<CGraphicElement> element = outline->elementAt(i);
        if (element->getType() != GraphicElementType::Point)
            continue;
        const CDoublePoint p = element->getCenter();
        // With box.x 10 and width 20 mapped onto rect.x 100 and width 200, fx is 10 and a point at
        // 15 lands at (15 - 10) * 10 + 100 = 150.
        const double x = (p.x - box.x) * fx + rect.x, y = (p.y - box.y) * fy + rect.y;
        if (first)
            path.MoveToPoint(x, y);
        else
            path.AddLineToPoint(x, y);
        first = false;
    }
    return !first;
}

} // namespace

wxString ShapeTypeToXml(int type) {
    if (!isShapeType(type))
        throw wxutil::CWXError(L"ShapeTypeToXml. Unknwown type");
    return shapeTypes[static_cast<size_t>(type)].xmlName;
}

int ShapeTypeFromXml(const wxString& name) {
    for (size_t i = 0; i < shapeTypes.size(); ++i)
        if (name.CmpNoCase(shapeTypes[i].xmlName) == 0)
            return static_cast<int>(i);
    throw wxutil::CWXError(wxString(L"ShapeTypeFromXml. Unknwown type:") + name);
}

wxString shapeTypeDisplayName(int type) {
    if (!isShapeType(type))
        return wxString();
    const ShapeTypeInfo& info = shapeTypes[static_cast<size_t>(type)];
    return localize(info.key, info.englishName);
}

CGraphicShape::CGraphicShape() : pen_(*wxBLACK_PEN), brush_(*wxBLACK_BRUSH) {
    state_ |= StateBit::OutlineShown | StateBit::Editable;
}

void CGraphicShape::setShapeType(int type) {
    if (!isShapeType(type))
        throw wxutil::CWXError(wxString::Format(L"A shape type of %d is none of 0 to 3.", type));
    shapeType_ = type;
}

wxString CGraphicShape::getDisplayName() const {
    // The element's own name wins, then the free form's, then the type's; a FreeForm type with no
    // form set falls through to the last.
    if (!getName().empty())
        return getName();
    if (shapeType_ == FreeForm && freeForm_)
        return freeForm_->getDisplayName();
    return shapeTypeDisplayName(shapeType_);
}

// Scales the radius by the mean of the two axis scales and caps it at half the shorter side. A
// radius of 5 under scales 2 and 4 gives 15, cut to 10 on a 100 by 20 rectangle; a negative or NaN
// radius gives 0.
double CGraphicShape::deviceCornerRadius(double radius, const CMatrix4& matrix, const CDoubleRect& deviceRect) {
    const double r = radius * (scaleX(matrix) + scaleY(matrix)) * 0.5;
    const double limit = std::min(deviceRect.width * 0.5, deviceRect.height * 0.5);
    if (r > limit)
        return limit;
    return r > 0.0 ? r : 0.0;
}

void CGraphicShape::draw(CPaintContext& context) {
    // box bounds the turned shape and supplies the pivot, while r is the same shape unturned. The
    // outline is built from r because turnAbout applies the rotation; building it from box would
    // count the turn twice.
    const CDoubleRect box = transformPolygon(context.matrix, getRotatedPolygon()).boundingBox();
    const CDoubleRect r = transformRect(context.matrix, CDoubleRect::fromCenter(centre_, size_));
    if (!hasDrawableSize(size_) || !isDrawableDeviceBox(box) || !isDrawableDeviceBox(r))
        return;
    TEffectDC<wxGCDC, wxMemoryDC&> dc(*context.dc);
    dc.setFontCaching(true);
    tavo::P<TEffectGraphicsContext> g = TEffectGraphicsContext::create(dc);
    wxGraphicsContext* gc = g->context();
    if (!gc)
        return;

    turnAbout(*g, box.center(), rotation_, getFlag(ElementFlag::MirrorX), getFlag(ElementFlag::MirrorY));

    g->SetPen(penWidthFromMm(dc, pen_, penWidth_));
    // The gradient replaces brush_ and runs left to right across r.
    if (gradient_.ok)
        gc->SetBrush(g->CreateLinearGradientBrush(r.x, r.y, r.x + r.width, r.y, gradient_.start, gradient_.end));
    else
        g->SetBrush(brush_);

    switch (shapeType_) {
    case Rectangle:
        gc->DrawRectangle(r.x, r.y, r.width, r.height);
        break;
    case RoundedRectangle:
        gc->DrawRoundedRectangle(r.x, r.y, r.width, r.height, deviceCornerRadius(cornerRadius_, context.matrix, r));
        break;
    case Ellipse:
        gc->DrawEllipse(r.x, r.y, r.width, r.height);
        break;
    // Nothing is drawn without a form or a usable outline. The odd-even rule can leave holes where
    // the outline overlaps itself.
    case FreeForm:
        if (freeForm_) {
            wxGraphicsPath path = g->CreatePath();
            if (outlinePath(*freeForm_, r, path))
                gc->DrawPath(path, wxODDEVEN_RULE);
        }
        break;
    default:
        break;
    }
    gc->Flush();
}

void CGraphicShape::copyFrom(const tavo::IBase* other) {
    CGraphicElement::copyFrom(other);
    if (const auto* shape = tavo::interfaceCast<const CGraphicShape>(other)) {
        pen_ = shape->pen_;
        penWidth_ = shape->penWidth_;
        brush_ = shape->brush_;
        gradient_ = shape->gradient_;
        shapeType_ = shape->shapeType_;
        cornerRadius_ = shape->cornerRadius_;
        freeForm_ = shape->freeForm_;
    }
}

void CGraphicShape::writeXml(wxXmlNode* node, IResourceOutputStore* store) {
    CGraphicElement::writeXml(node, store);
    xml::writeGradient(node, "gradient", gradient_);
    xml::writeString(node, "shape", ShapeTypeToXml(shapeType_));
    xml::writeBrush(node, "brush", brush_);
    xml::writePen(node, "pen", pen_);
    xml::writeDouble(node, "corner-radius", cornerRadius_);
    // Written whatever the current type, so a form set earlier is saved even while another type is
    // chosen.
    if (freeForm_)
        freeForm_->writeXml(xml::addChild(node, "free-form"), store);
}

void CGraphicShape::readXml(wxXmlNode* node, IResourceInputStore* store) {
    CGraphicElement::readXml(node, store);
    xml::readGradient(node, "gradient", gradient_);
    wxString shape;
    // A missing or empty entry keeps the present type; an unknown name throws, with the base part
    // and gradient already read.
    if (xml::readString(node, "shape", shape) && !shape.empty())
        shapeType_ = ShapeTypeFromXml(shape);
    xml::readBrush(node, "brush", brush_);
    xml::readPen(node, "pen", pen_);
    xml::readDouble(node, "corner-radius", cornerRadius_);
    if (wxXmlNode* child = xml::findChild(node, "free-form")) {
        wxString name;
        xml::readString(child, "name", name);
        if (!name.empty()) {
            // The form is found by name, then its saved settings are read over the clone. A null
            // result replaces any form held before.
            freeForm_ = getFreeFormManager()->findClone(name);
            if (freeForm_)
                freeForm_->readXml(child, store);
        }
    }
}

CDoubleRect CGraphicShape::getInkRect(const CPaintContext& context) const {
    if (!hasDrawableSize(size_))
        return noInk();
    const wxPen pen = penWidthFromMm(*context.dc, pen_, penWidth_);
    return grownByPixels(getBoundingRect(), strokeReach(pen), context.matrix);
}

} // namespace graphics
