#include "graphics/elements/CGraphicLabel.h"
#include "core/object/InterfaceCast.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/FontFallback.h"
#include "graphics/elements/DeviceBox.h"
#include "graphics/xml/XmlValues.h"

namespace graphics {

namespace {
/// The label's font shrinks no further than this.
constexpr int smallestPointSize = 4;

bool fits(const wxSize& extent, const CDoubleRect& box) {
    return extent.GetWidth() <= box.width && extent.GetHeight() <= box.height;
}
} // namespace

CGraphicLabel::CGraphicLabel() : font_(*wxNORMAL_FONT), colour_(*wxBLACK) {
    state_ |= StateBit::OutlineShown | StateBit::Editable;
}

void CGraphicLabel::draw(CPaintContext& context) {
    const CDoubleRect r =
        transformRect(context.matrix, CDoubleRect::fromCenter(centre_, getRotatedExtent())).floorCeil();
    if (!hasDrawableSize(size_) || !isDrawableDeviceBox(r) || !font_.IsOk())
        return;
    wxDC& dc = *context.dc;
    dc.SetFont(withInstalledFace(font_));
    dc.SetTextForeground(colour_);
    wxSize extent = dc.GetTextExtent(text_);
    while (!fits(extent, r) && font_.GetPointSize() > smallestPointSize) {
        const int size = font_.GetPointSize();
        font_.SetPointSize(size - 1);
        if (font_.GetPointSize() >= size)
            break;
        dc.SetFont(withInstalledFace(font_));
        extent = dc.GetTextExtent(text_);
    }
    if (fits(extent, r))
        dc.DrawText(text_, centredTextOrigin(r, extent));
    else
        dc.DrawText(text_, static_cast<int>(r.x), static_cast<int>(r.y));
}

void CGraphicLabel::copyFrom(const tavo::IBase* other) {
    CGraphicElement::copyFrom(other);
    if (const auto* label = tavo::interfaceCast<const CGraphicLabel>(other)) {
        text_ = label->text_;
        font_ = label->font_;
        colour_ = label->colour_;
    }
}

void CGraphicLabel::writeXml(wxXmlNode* node, IResourceOutputStore* store) {
    CGraphicElement::writeXml(node, store);
    if (!text_.empty())
        xml::writeString(node, "text", text_);
    xml::writeFont(node, "font", font_);
    xml::writeColour(node, "color", colour_);
}

void CGraphicLabel::readXml(wxXmlNode* node, IResourceInputStore* store) {
    CGraphicElement::readXml(node, store);
    xml::readString(node, "text", text_);
    xml::readFont(node, "font", font_);
    xml::readColour(node, "color", colour_);
}

} // namespace graphics
