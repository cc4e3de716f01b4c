#include "graphics/elements/CGraphicLabel.h"
#include "core/object/InterfaceCast.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/FontFallback.h"
#include "graphics/drawing/InkRect.h"
#include "graphics/elements/DeviceBox.h"
#include "graphics/xml/XmlValues.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace graphics {

namespace {
/// The label's font shrinks no further than this.
constexpr int smallestPointSize = 4;
/// It shrinks one point at a time for this many steps at the most, which covers every sensible size.
constexpr int longestShrinkRun = 100;

constexpr double pointsPerInch = 72.0;

/// The largest point size whose em (a point size in pixels) is no taller than the box, and at least the smallest.
int largestFittingPointSize(double boxHeight, int pixelsPerInch) {
    const double points = std::floor(boxHeight * pointsPerInch / std::max(pixelsPerInch, 1)) + 1;
    return static_cast<int>(std::clamp(points, double(smallestPointSize), double(std::numeric_limits<short>::max())));
}

/// The text with each line break, CR LF or a lone CR, as the line feed that the toolkit breaks lines at.
wxString withLineFeeds(const wxString& text) {
    if (text.find('\r') == wxString::npos)
        return text;
    wxString result = text;
    result.Replace(wxT("\r\n"), wxT("\n"));
    result.Replace(wxT("\r"), wxT("\n"));
    return result;
}

bool fits(const wxSize& extent, const CDoubleRect& box) {
    return extent.GetWidth() <= box.width && extent.GetHeight() <= box.height;
}
} // namespace

CGraphicLabel::CGraphicLabel() : font_(*wxNORMAL_FONT), colour_(*wxBLACK) {
    state_ |= StateBit::OutlineShown | StateBit::Editable;
}

CDoubleRect CGraphicLabel::deviceBox(const CPaintContext& context) const {
    return transformRect(context.matrix, CDoubleRect::fromCenter(centre_, getRotatedExtent())).floorCeil();
}

wxSize CGraphicLabel::fittedExtent(wxDC& dc, wxFont& font, const CDoubleRect& r) const {
    const wxString text = withLineFeeds(text_);
    auto extentAt = [&](int points) {
        font.SetPointSize(points);
        const wxFont installed = withInstalledFace(font);
        wxCoord width = 0, height = 0;
        dc.GetTextExtent(text, &width, &height, nullptr, nullptr, &installed);
        return wxSize(width, height);
    };
    // No size whose em is taller than the box can fit, and past it the font's own height stops being
    // measurable (it wraps), so the shrinking starts at the largest size that could fit.
    const int couldFit = largestFittingPointSize(r.height, dc.GetPPI().y);
    if (!text_.empty() && font.GetPointSize() > couldFit)
        font.SetPointSize(couldFit);
    int size = font.GetPointSize();
    wxSize extent = extentAt(size);
    for (int steps = 0; !fits(extent, r) && size > smallestPointSize; ++steps) {
        if (steps == longestShrinkRun) {
            // Only an absurd size gets here: the largest size that fits, or the smallest, is found by halving.
            int low = smallestPointSize, high = size - 1;
            while (low < high) {
                const int middle = low + (high - low + 1) / 2;
                if (fits(extentAt(middle), r))
                    low = middle;
                else
                    high = middle - 1;
            }
            return extentAt(low);
        }
        extent = extentAt(--size);
    }
    return extent;
}

void CGraphicLabel::draw(CPaintContext& context) {
    const CDoubleRect r = deviceBox(context);
    if (!hasDrawableSize(size_) || !isDrawableDeviceBox(r) || !font_.IsOk())
        return;
    wxDC& dc = *context.dc;
    const wxSize extent = fittedExtent(dc, font_, r);
    dc.SetFont(withInstalledFace(font_));
    dc.SetTextForeground(colour_);
    const wxString text = withLineFeeds(text_);
    if (fits(extent, r))
        dc.DrawText(text, centredTextOrigin(r, extent));
    else
        dc.DrawText(text, static_cast<int>(r.x), static_cast<int>(r.y));
}

CDoubleRect CGraphicLabel::getInkRect(const CPaintContext& context) const {
    const CDoubleRect r = deviceBox(context);
    if (!hasDrawableSize(size_) || !isDrawableDeviceBox(r) || !font_.IsOk())
        return noInk();
    // Text that does not fit at the smallest size runs on from the box's top-left corner; glyphs may reach a little
    // beyond their cell.
    wxFont font = font_;
    const wxSize extent = fittedExtent(*context.dc, font, r);
    const double over = std::max({0.0, extent.GetWidth() - r.width, extent.GetHeight() - r.height});
    return grownByPixels(getBoundingRect(), over + extent.GetHeight() * glyphOverhang, context.matrix);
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
