#include "graphics/drawing/InkRect.h"
#include <algorithm>
#include <cmath>

namespace graphics {

double pixelsInUnits(double pixels, const CMatrix4& matrix) {
    const double scale = std::min(std::fabs(scaleX(matrix)), std::fabs(scaleY(matrix)));
    if (!(scale > 0.0) || !std::isfinite(scale))
        return 0.0;
    return pixels / scale;
}

CDoubleRect grownBy(const CDoubleRect& rect, double units) {
    const double left = std::min(rect.x, rect.right()), top = std::min(rect.y, rect.bottom());
    const double width = std::fabs(rect.width), height = std::fabs(rect.height);
    const CDoubleRect grown(left - units, top - units, width + 2 * units, height + 2 * units);
    for (double value : {grown.x, grown.y, grown.width, grown.height})
        if (!std::isfinite(value))
            return noInk();
    return grown;
}

CDoubleRect grownByPixels(const CDoubleRect& rect, double pixels, const CMatrix4& matrix) {
    return grownBy(rect, pixelsInUnits(pixels + inkSlack, matrix));
}

CDoubleRect unite(const CDoubleRect& a, const CDoubleRect& b) {
    auto empty = [](const CDoubleRect& r) { return !(r.width > 0.0 && r.height > 0.0); };
    if (empty(a))
        return b;
    if (empty(b))
        return a;
    const double left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return CDoubleRect(left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top);
}

bool paints(const wxPen& pen) {
    return !pen.IsOk() || !pen.IsTransparent();
}

double strokeReach(const wxPen& pen) {
    if (!paints(pen))
        return 0.0;
    // A pen the DC does not take leaves the one selected before: at least one pixel.
    return pen.IsOk() ? std::max(1, pen.GetWidth()) : 1.0;
}

} // namespace graphics
