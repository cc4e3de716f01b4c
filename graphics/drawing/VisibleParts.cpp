/*
 * Reduces shapes to what can show on a surface, so that drawing them costs no more than the
 * surface's own size requires. surfaceArea and penMargin produce the kind of area and margin that
 * rectangleWithin takes; segments and discs are cut to the area without a margin. The functions
 * share no state.
 */
#include "graphics/drawing/VisibleParts.h"
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace graphics {

wxRect surfaceArea(const wxDC& dc) {
    const wxSize size = dc.GetSize();
    // Both corners are converted and then sorted, because a mirrored axis maps device 0 to the
    // larger logical value.
    const wxPoint a(dc.DeviceToLogicalX(0), dc.DeviceToLogicalY(0));
    const wxPoint b(dc.DeviceToLogicalX(size.x), dc.DeviceToLogicalY(size.y));
    return wxRect(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)), wxPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
}

int penMargin(const wxPen& pen) {
    const int width = pen.IsOk() ? pen.GetWidth() : 1;
    // The frame margin is taken off the upper limit before it is added back, so the sum cannot
    // pass the largest margin. Width 5 gives 7, a negative width gives 2.
    return std::clamp(width, 0, largestMargin - frameMargin) + frameMargin;
}

std::optional<wxRect> rectangleWithin(const CDoubleRect& rect, const wxRect& area, int margin) {
    margin = std::clamp(margin, 0, largestMargin);
    constexpr double largest = 1e15; // well inside 64 bits, whatever the sum of two values
    for (double value : {rect.x, rect.y, rect.width, rect.height})
        if (!std::isfinite(value) || std::fabs(value) > largest)
            return std::nullopt;
    // Position and size are truncated separately, before they are added: x 10.7 with width 5.6
    // ends at 10 + 5 = 15, not at 16.
    const auto x = static_cast<std::int64_t>(rect.x), y = static_cast<std::int64_t>(rect.y);
    const auto right = x + static_cast<std::int64_t>(rect.width), bottom = y + static_cast<std::int64_t>(rect.height);
    auto within = [margin](std::int64_t value, int from, int to) {
        // The clamp runs in 64 bits, before the narrowing to int. With an area from 0 to 100 and
        // margin 2, an edge at 5000000000 moves to 102 and one at 50 stays.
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
    // A point is inside a side when p * t <= q: negative p raises the start, positive p lowers the
    // end, and zero p means parallel, so q alone decides. For x from -50 to 150 and pixels 0 to
    // 99, t narrows to 0.25 and 0.75.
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
    // Uncut ends are returned as given, free of rounding from a + d * t.
    return std::pair{from > 0.0 ? a + d * from : a, to < 1.0 ? a + d * to : b};
}

std::vector<wxPoint> discWithin(double centreX, double centreY, double radius, const wxRect& area) {
    std::vector<wxPoint> left, right;
    for (int row = area.GetTop(); row <= area.GetBottom(); ++row) {
        // Each row is measured at its pixel centre. For centre (10, 10), radius 5 and row 10, half
        // is about 4.97, and rounding outwards gives 5 and 15. A radius of zero or less skips
        // every row.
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
