#include "graphics/drawing/DrawingUtilities.h"
#include "core/services/Services.h"
#include "graphics/skin/CSkinManager.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <wx/fontutil.h>
#include <wx/image.h>

#include <windows.h>

namespace graphics {

namespace {
constexpr double inchesPerMm = 0.03937007874015748;
constexpr double thinnestMm = 0.0001;
} // namespace

wxColour toGrey(const wxColour& colour, double wr, double wg, double wb, unsigned char alpha) {
    auto g = static_cast<unsigned char>(
        static_cast<int>(colour.Red() * wr + colour.Green() * wg + colour.Blue() * wb + 0.5));
    return wxColour(g, g, g, alpha);
}

wxBitmap* alphaFromRedChannel(const wxBitmap& picture, const wxBitmap& mask, int maximum) {
    wxImage image = picture.ConvertToImage();
    wxImage maskImage = mask.ConvertToImage();
    if (!image.IsOk())
        return new wxBitmap();
    image.SetAlpha();
    unsigned char* alpha = image.GetAlpha();
    const int width = image.GetWidth(), height = image.GetHeight();
    const bool maskOk = maskImage.IsOk();
    const int maskWidth = maskOk ? maskImage.GetWidth() : 0, maskHeight = maskOk ? maskImage.GetHeight() : 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int red = x < maskWidth && y < maskHeight ? maskImage.GetRed(x, y) : 0;
            alpha[y * width + x] = static_cast<unsigned char>(red < maximum ? red : maximum);
        }
    return new wxBitmap(image, -1);
}

wxFont copyFontWithQuality(const wxFont& font) {
    wxFont copy(font);
    if (!copy.IsOk())
        return copy;
    wxNativeFontInfo info = *copy.GetNativeFontInfo();
    info.lf.lfQuality = NONANTIALIASED_QUALITY;
    copy.SetNativeFontInfo(info);
    return copy;
}

int penPixelsFromMm(double widthMm, int pixelsPerInch) {
    return static_cast<int>(std::floor(pixelsPerInch * inchesPerMm * widthMm + 0.5));
}

wxPen penWidthFromMm(const wxDC& dc, const wxPen& pen, double widthMm) {
    if (std::fabs(widthMm) < thinnestMm || !pen.IsOk())
        return pen;
    return wxPen(pen.GetColour(), penPixelsFromMm(widthMm, dc.GetPPI().x), pen.GetStyle());
}

void drawCenteredBitmapLabel(wxDC& dc, const wxString& text, const CDoubleRect& rect, bool secondStyle,
                             const wxBitmap* icon) {
    const CDoublePoint c = rect.center();
    const wxBitmap* label = getSkinManager()->GetStyledText(
        text, secondStyle ? CSkinManager::LabelHighlighted : CSkinManager::LabelNormal, static_cast<int>(rect.width));
    const bool labelOk = label && label->IsOk();
    const double labelWidth = labelOk ? label->GetWidth() : 0.0, labelHeight = labelOk ? label->GetHeight() : 0.0;
    const double iconHeight = icon && icon->IsOk() ? icon->GetHeight() : 0.0;
    const bool showIcon = icon && icon->IsOk() && rect.height > labelHeight + iconHeight;
    const bool showLabel = labelOk && !text.empty() && rect.height > labelHeight && rect.width > labelWidth;
    const double total = (showIcon ? iconHeight : 0.0) + (showLabel ? labelHeight : 0.0);
    int y = static_cast<int>(std::floor(c.y - total * 0.5));
    if (showIcon) {
        dc.DrawBitmap(*icon, static_cast<int>(c.x - icon->GetWidth() * 0.5), y, true);
        y += icon->GetHeight();
    }
    if (showLabel)
        dc.DrawBitmap(*label, static_cast<int>(c.x - label->GetWidth() / 2), y, true);
}

wxRect surfaceArea(const wxDC& dc) {
    const wxSize size = dc.GetSize();
    const wxPoint a(dc.DeviceToLogicalX(0), dc.DeviceToLogicalY(0));
    const wxPoint b(dc.DeviceToLogicalX(size.x), dc.DeviceToLogicalY(size.y));
    return wxRect(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)), wxPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
}

std::optional<wxRect> rectangleWithin(const CDoubleRect& rect, const wxRect& area, int margin) {
    constexpr double largest = 1e15; // well inside 64 bits, whatever the sum of two values
    for (double value : {rect.x, rect.y, rect.width, rect.height})
        if (!std::isfinite(value) || std::fabs(value) > largest)
            return std::nullopt;
    const auto x = static_cast<std::int64_t>(rect.x), y = static_cast<std::int64_t>(rect.y);
    const auto right = x + static_cast<std::int64_t>(rect.width), bottom = y + static_cast<std::int64_t>(rect.height);
    auto within = [margin](std::int64_t value, int from, int to) {
        return static_cast<int>(
            std::clamp<std::int64_t>(value, std::int64_t{from} - margin, std::int64_t{to} + margin));
    };
    const int left = within(x, area.GetLeft(), area.GetRight()), top = within(y, area.GetTop(), area.GetBottom());
    return wxRect(left, top, within(right, area.GetLeft(), area.GetRight()) - left,
                  within(bottom, area.GetTop(), area.GetBottom()) - top);
}

std::optional<std::pair<CDoublePoint, CDoublePoint>> segmentWithin(const CDoublePoint& a, const CDoublePoint& b,
                                                                   const wxRect& area) {
    for (double value : {a.x, a.y, b.x, b.y})
        if (!std::isfinite(value))
            return std::nullopt;
    // The segment as a + t (b - a) for t in [0, 1], narrowed by each side of the area in turn.
    const CDoublePoint d = b - a;
    double from = 0.0, to = 1.0;
    const double sides[4][2] = {{-d.x, a.x - area.GetLeft()},
                                {d.x, area.GetRight() + 1.0 - a.x},
                                {-d.y, a.y - area.GetTop()},
                                {d.y, area.GetBottom() + 1.0 - a.y}};
    for (const auto& [p, q] : sides) {
        if (p == 0.0) {
            if (q < 0.0)
                return std::nullopt;
            continue;
        }
        const double t = q / p;
        if (p < 0.0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
        if (from > to)
            return std::nullopt;
    }
    return std::pair{from > 0.0 ? a + d * from : a, to < 1.0 ? a + d * to : b};
}

std::vector<wxPoint> discWithin(double centreX, double centreY, double radius, const wxRect& area) {
    std::vector<wxPoint> left, right;
    for (int row = area.GetTop(); row <= area.GetBottom(); ++row) {
        const double dy = row + 0.5 - centreY;
        if (std::fabs(dy) >= radius)
            continue;
        const double half = std::sqrt(radius * radius - dy * dy);
        const double from = std::max(centreX - half, static_cast<double>(area.GetLeft()));
        const double to = std::min(centreX + half, static_cast<double>(area.GetRight() + 1));
        if (from >= to)
            continue;
        left.emplace_back(static_cast<int>(std::floor(from)), row);
        right.emplace_back(static_cast<int>(std::ceil(to)), row);
    }
    // The disc and the rectangle are convex: their common rows follow one another, left side down, right side up.
    left.insert(left.end(), right.rbegin(), right.rend());
    return left;
}

} // namespace graphics
