/*
 * Adds to the base geometry what element kinds have in common: identity, hit tests, copying and
 * the shared XML values. Hit tests go from coarse to fine: containsPoint checks the turned
 * rectangle, while isTransparentAt draws the element into an alpha mask and looks up one pixel.
 * The mask is kept between calls and belongs to the device box it was drawn for. copyFrom goes
 * through the setters and so tells listeners, whereas readXml fills the fields directly.
 */
#include "graphics/document/CGraphicElement.h"
#include "core/object/InterfaceCast.h"
#include "core/services/IUniqueNumberGenerator.h"
#include "core/services/Services.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/InkRect.h"
#include "graphics/drawing/TEffectDC.h"
#include "graphics/geometry/CMatrixStack.h"
#include "graphics/geometry/Geometry.h"
#include "graphics/xml/WxText.h"
#include "graphics/xml/XmlValues.h"
#include <algorithm>
#include <cmath>
#include <utility>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace graphics {

using namespace xml;

// The number is drawn at construction, so the generator service must be available before any
// element is created. Neither copyFrom nor readXml changes it.
CGraphicElement::CGraphicElement() : uniqueId_(getUniqueNumberGenerator()->getUniqueNumber()) {}

CGraphicElement::~CGraphicElement() = default;

wxString CGraphicElement::getDisplayName() const {
    wxString name = getName();
    return name.empty() ? graphicElementTypeDisplayName(getType()) : name;
}

// The prompt is made up on the spot and never stored, so getStoredHint stays empty.
wxString CGraphicElement::getHint() const {
    if (hint_.empty() && isEditable() && isEmpty())
        return localize("graphics.CGraphicElement.ClickToEdit", "Double click to edit");
    return hint_;
}

bool CGraphicElement::containsPoint(double x, double y) const {
    return hitRotatedRect(CDoubleRect::fromCenter(centre_, size_), rotation_, {x, y});
}

namespace {
/// Alpha below this counts as transparent for a hit.
constexpr unsigned char opaqueFrom = 10;
/// The largest mask rendered, in pixels.
constexpr double maxMaskPixels = 16384.0 * 16384.0;
} // namespace

// Works in device coordinates: the point is mapped by the context's matrix and measured from the
// corner of the element's mapped box. Points outside that box count as transparent without any
// drawing.
bool CGraphicElement::isTransparentAt(double x, double y, const CPaintContext& context) {
    const CDoubleRect box = transformPolygon(context.matrix, getRotatedPolygon()).boundingBox();
    const CDoublePoint at = transformPoint(context.matrix, {x, y}) - CDoublePoint(box.x, box.y);
    if (!CDoubleRect(0.0, 0.0, box.width, box.height).contains(at))
        return true;
    // Only the box decides whether the mask is reused. Moving, zooming or scrolling renders it
    // again; a new look inside the same box does not, so call dropTransparencyMask after such a
    // change.
    if (mask_.empty() || !maskRect_.equals(box, CDoubleRect::tolerance)) {
        dropTransparencyMask();
        // Must precede the casts to int, which are undefined for values out of range. With both
        // sides at least 1, the area limit of 268435456 also keeps each side within an int.
        if (!std::isfinite(box.width * box.height) || box.width < 1.0 || box.height < 1.0 ||
            box.width * box.height > maxMaskPixels)
            return true;
        const int width = static_cast<int>(box.width), height = static_cast<int>(box.height);
        wxBitmap bitmap;
        if (!bitmap.Create(width, height, 32))
            return true;
        bitmap.UseAlpha();
        {
            // The inner block ends the DC's life before the bitmap is converted, since a bitmap
            // should not be read while it is selected into a memory DC.
            TEffectDC<wxMemoryDC, wxBitmap&> dc(bitmap);
            CPaintContext hit = context.derive(&dc, 0);
            CMatrixStack stack;
            // Pushed first but applied last: the context's matrix maps to the device, then the
            // box's corner moves to pixel (0, 0). A box at (200, 50) is thus drawn from the
            // bitmap's own corner.
            stack.push(CMatrix4::translation(-box.x, -box.y));
            stack.push(context.matrix);
            hit.matrix = stack.current();
            draw(hit);
        }
        wxImage image = bitmap.ConvertToImage();
        // Filled with zeros first, so an image without alpha counts as transparent everywhere. The
        // mask is then no longer empty, and the next call for the same box does not draw again.
        mask_.assign(static_cast<size_t>(width) * height, 0);
        if (image.IsOk() && image.HasAlpha())
            std::copy(image.GetAlpha(), image.GetAlpha() + mask_.size(), mask_.begin());
        maskRect_ = box;
    }
    // The box may be fractional while the mask has whole pixels: beyond its last column is outside.
    const int width = static_cast<int>(maskRect_.width), height = static_cast<int>(maskRect_.height);
    // A box 10.6 wide has a mask of 10 columns; a point at 10.3 falls into column 10 and is
    // reported transparent.
    const int column = static_cast<int>(at.x), row = static_cast<int>(at.y);
    if (column >= width || row >= height)
        return true;
    // Rows lie one after another. Alpha 9 is still transparent, alpha 10 is a hit.
    return mask_[static_cast<size_t>(row) * width + column] < opaqueFrom;
}

void CGraphicElement::copyFrom(const tavo::IBase* other) {
    const auto* source = tavo::interfaceCast<const CGraphicElement>(other);
    if (!source || source == this)
        return;
    // The setters for centre, size, rotation and visibility each notify, so listeners can see the
    // element half copied. The state is taken whole, including the selected bit.
    setCenter(source->getCenter());
    modified_ = source->modified_;
    setSize(source->getSize());
    setRotation(source->getRotation());
    setState(source->getState());
    setName(source->getName());
    setColoured(source->isColoured());
    setFlag(ElementFlag::MirrorX, source->getFlag(ElementFlag::MirrorX));
    setFlag(ElementFlag::MirrorY, source->getFlag(ElementFlag::MirrorY));
    contentId_ = source->contentId_;
    contentIndex_ = source->contentIndex_;
    textId_ = source->textId_;
    setVisible(source->isVisible());
    tags_.clear();
    // Entries whose flag is false mean the same as no entry and are not carried over.
    for (const auto& [tag, held] : source->tags_)
        if (held)
            tags_[tag] = true;
    groups_.clear();
    for (const auto& [group, held] : source->groups_)
        if (held)
            groups_[group] = true;
}

bool CGraphicElement::overlaps(const CGraphicElement& other) const {
    const CGraphicElement* first = this;
    const CGraphicElement* second = &other;
    // Ordering the pair by type lets each mixed case be written once. The circle cases below rely
    // on Circle having a lower value than Rectangle and Shape.
    if (second->getType() < first->getType())
        std::swap(first, second);
    GraphicElementType a = first->getType(), b = second->getType();
    if (a == GraphicElementType::Circle) {
        // A circle is measured by its width alone; its height is ignored.
        if (b == GraphicElementType::Rectangle || b == GraphicElementType::Shape)
            return hitCircleRect(second->getBoundingRect(), first->getCenter(), first->getSize().x);
        if (b == GraphicElementType::Circle)
            return hitCircles(first->getCenter(), second->getCenter(), first->getSize().x, second->getSize().x);
        return false;
    }
    // Compares axis-aligned boxes, so two turned rectangles can overlap here although their
    // outlines do not touch. A rectangle with a shape falls through to false.
    if (a == b && (a == GraphicElementType::Rectangle || a == GraphicElementType::Shape))
        return hitBoxes(first->getBoundingRect(), second->getBoundingRect());
    return false;
}

namespace {
/// A tag that is not an XML name is written as a child of this name holding the tag in this attribute.
const wxString tagStandIn = "tag";
const wxString tagWord = "name";
} // namespace

// Empty texts and a zero index are left out, being what a new element starts with. State bits, the
// hint and the unique id are not written here.
void CGraphicElement::writeXml(wxXmlNode* node, IResourceOutputStore*) {
    if (!name_.empty())
        writeString(node, "name", name_);
    wxXmlNode* centre = addChild(node, "center");
    writeDouble(centre, "x", centre_.x);
    writeDouble(centre, "y", centre_.y);
    wxXmlNode* size = addChild(node, "size");
    writeDouble(size, "width", size_.x);
    writeDouble(size, "height", size_.y);
    writeBool(node, "coloured", coloured_);
    writeBool(node, "mirror-x", flags_[ElementFlag::MirrorX]);
    writeBool(node, "mirror-y", flags_[ElementFlag::MirrorY]);
    writeDouble(node, "rotation", rotation_);
    writeBool(node, "visible", flags_[ElementFlag::Visible]);
    writeBool(node, "modified", modified_);
    if (!contentId_.empty())
        writeString(node, "content-id", contentId_);
    if (contentIndex_ != 0)
        writeInt(node, "content-index", contentIndex_);
    if (!textId_.empty())
        writeString(node, "text-id", textId_);
    auto held = [](const auto& entry) { return entry.second; };
    // Checked first so that a map holding only false flags leaves no empty "tags" node.
    if (std::ranges::any_of(tags_, held)) {
        wxXmlNode* tags = addChild(node, "tags");
        for (const auto& [tag, flag] : tags_)
            if (flag)
                addNamedChild(tags, tag, tagStandIn, tagWord);
    }
    if (std::ranges::any_of(groups_, held)) {
        wxXmlNode* groups = addChild(node, "groups");
        for (const auto& [group, flag] : groups_)
            if (flag)
                writeInt(addChild(groups, "group"), "nr", group);
    }
}

// No listener hears of these changes; a container marks its box stale itself when it adds the
// element after reading.
void CGraphicElement::readXml(wxXmlNode* node, IResourceInputStore*) {
    readString(node, "name", name_);
    if (const wxXmlNode* centre = findChild(node, "center")) {
        readDouble(centre, "x", centre_.x);
        readDouble(centre, "y", centre_.y);
    }
    if (const wxXmlNode* size = findChild(node, "size")) {
        readDouble(size, "width", size_.x);
        readDouble(size, "height", size_.y);
    }
    readBool(node, "coloured", coloured_);
    readBool(node, "mirror-x", flags_[ElementFlag::MirrorX]);
    readBool(node, "mirror-y", flags_[ElementFlag::MirrorY]);
    readString(node, "content-id", contentId_);
    readInt(node, "content-index", contentIndex_);
    readString(node, "text-id", textId_);
    readDouble(node, "rotation", rotation_);
    readBool(node, "visible", flags_[ElementFlag::Visible]);
    readBool(node, "modified", modified_);
    // Tags and groups are replaced as a whole: without their nodes the maps end up empty.
    tags_.clear();
    if (const wxXmlNode* tags = findChild(node, "tags"))
        for (const wxXmlNode* tag : elementChildren(tags))
            tags_[namedChildWord(tag, tagStandIn, tagWord)] = true;
    groups_.clear();
    // Every number that the groups map holds is kept; a group without a whole number is none.
    if (const wxXmlNode* groups = findChild(node, "groups"))
        for (const wxXmlNode* group : elementChildren(groups)) {
            int nr = 0;
            if (readInt(group, "nr", nr))
                groups_[nr] = true;
        }
}

void CGraphicElement::dropTransparencyMask() {
    // An empty mask is what makes isTransparentAt render again. Shrinking asks for the memory back
    // as well, one byte per pixel.
    mask_.clear();
    mask_.shrink_to_fit();
    maskRect_ = CDoubleRect();
}

CDoubleRect CGraphicElement::getInkRect(const CPaintContext& context) const {
    const CDoubleRect box = getBoundingRect();
    const bool outlined =
        context.decorationMode == decoration::editing || context.decorationMode == decoration::editingWithSlices;
    // A box of 100 by 0 has no ink in a normal view, but the two editing modes count it because
    // they draw outlines.
    if (!outlined && !(box.width > 0.0 && box.height > 0.0))
        return noInk();
    return grownByPixels(box, 1.0, context.matrix);
}

} // namespace graphics
