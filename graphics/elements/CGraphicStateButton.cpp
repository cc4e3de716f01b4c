/*
 * Paints a push button as a rounded rectangle with a centred caption, and copies and stores its
 * two texts. The state bits go through lookOf, whose colour pair draw uses for brush, pen and
 * caption. draw and getInkRect start from the same device box, make the same two size tests and
 * share captionFont, so a change to what one of them covers needs the matching change in the
 * other.
 */
#include "graphics/elements/CGraphicStateButton.h"
#include "core/object/InterfaceCast.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/FontFallback.h"
#include "graphics/drawing/InkRect.h"
#include "graphics/elements/DeviceBox.h"
#include "graphics/xml/XmlValues.h"
#include <algorithm>
#include <wx/cursor.h>

namespace graphics {

namespace {
constexpr double cornerRadius = 5.0;
constexpr int captionPointSize = 8;
constexpr unsigned char full = 255;
constexpr unsigned char greyLevel = 200;
const CDoublePoint initialSize{60, 20};
} // namespace

CGraphicStateButton::CGraphicStateButton() {
    // The bits are added to those the base class has set, not put in their place.
    state_ |= StateBit::OutlineShown | StateBit::Editable | StateButtonBit::Constructed;
    size_ = initialSize;
}

CGraphicStateButton::Look CGraphicStateButton::lookOf(std::uint32_t state, int decorationMode) {
    const bool lit = (state & StateButtonBit::Lit) != 0, alternate = (state & StateButtonBit::Alternate) != 0;
    const bool editing = decorationMode == decoration::editing || decorationMode == decoration::editingWithSlices;
    const wxColour white(full, full, full, full);
    // Both bits are tested before either alone, since the next test would also accept this state
    // and give green. In the two editing modes no test passes, so the button is grey with black
    // ink whatever its state.
    if (!editing && lit && alternate)
        return {wxColour(0, 0, full, full), white};
    if (!editing && lit)
        return {wxColour(0, full, 0, full), white};
    if (!editing && alternate)
        return {wxColour(full, 0, 0, full), white};
    return {wxColour(greyLevel, greyLevel, greyLevel, full), *wxBLACK};
}

void CGraphicStateButton::draw(CPaintContext& context) {
    const CDoubleRect r = transformRect(context.matrix, CDoubleRect::fromCenter(centre_, size_)).floorCeil();
    if (!hasDrawableSize(size_) || !isDrawableDeviceBox(r))
        return;
    wxDC& dc = *context.dc;
    const Look look = lookOf(state_, context.decorationMode);
    dc.SetBrush(wxBrush(look.face, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(look.ink, 1, wxPENSTYLE_SOLID));
    dc.SetTextForeground(look.ink);
    dc.DrawRoundedRectangle(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                            static_cast<int>(r.height), cornerRadius);
    if (label_.empty())
        return;
    dc.SetFont(captionFont());
    const wxSize extent = dc.GetTextExtent(label_);
    dc.DrawText(label_, centredTextOrigin(r, extent));
}

CDoubleRect CGraphicStateButton::getInkRect(const CPaintContext& context) const {
    const CDoubleRect r = transformRect(context.matrix, CDoubleRect::fromCenter(centre_, size_)).floorCeil();
    if (!hasDrawableSize(size_) || !isDrawableDeviceBox(r))
        return noInk();
    // Drawn unturned; a caption wider or taller than the button runs over both its sides.
    double over = 0.0;
    if (!label_.empty()) {
        const wxFont font = captionFont();
        wxCoord width = 0, height = 0;
        // The font is handed to the measurement, so the caption is measured in the font draw uses
        // without selecting it into the context's DC.
        context.dc->GetTextExtent(label_, &width, &height, nullptr, nullptr, &font);
        // Half of the excess shows on each side because the caption is centred. A caption 100
        // pixels wide on a button 60 wide gives 20, and the glyph overhang for its height is added
        // to that.
        over = std::max({0.0, (width - r.width) * 0.5, (height - r.height) * 0.5}) + height * glyphOverhang;
    }
    return grownByPixels(unite(getBoundingRect(), CDoubleRect::fromCenter(centre_, size_)), over + 1.0, context.matrix);
}

wxFont CGraphicStateButton::captionFont() {
    return withInstalledFace(wxFont(captionPointSize, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD,
                                    false, "Arial", wxFONTENCODING_DEFAULT));
}

int CGraphicStateButton::getCursor() const {
    return wxCURSOR_HAND;
}

void CGraphicStateButton::copyFrom(const tavo::IBase* other) {
    CGraphicElement::copyFrom(other);
    // Another kind of element passes on only what the base class copies; label and hint then stay
    // as they are.
    if (const auto* button = tavo::interfaceCast<const CGraphicStateButton>(other)) {
        label_ = button->label_;
        buttonHint_ = button->buttonHint_;
    }
}

void CGraphicStateButton::writeXml(wxXmlNode* node, IResourceOutputStore* store) {
    CGraphicElement::writeXml(node, store);
    if (!label_.empty())
        xml::writeString(node, "label", label_);
    if (!buttonHint_.empty())
        xml::writeString(node, "hint", buttonHint_);
}

void CGraphicStateButton::readXml(wxXmlNode* node, IResourceInputStore* store) {
    CGraphicElement::readXml(node, store);
    xml::readString(node, "label", label_);
    xml::readString(node, "hint", buttonHint_);
}

} // namespace graphics
