#include "graphics/elements/DeviceBox.h"
#include <cmath>

namespace graphics {

namespace {
/// 2^24: beyond it single-precision coordinates skip whole pixels.
constexpr double exactCoordinateLimit = 16777216.0;

bool isExact(double value) {
    return std::isfinite(value) && std::fabs(value) <= exactCoordinateLimit;
}
} // namespace

bool isDrawableDeviceBox(const CDoubleRect& box) {
    return isExact(box.x) && isExact(box.y) && isExact(box.x + box.width) && isExact(box.y + box.height) &&
           box.width > 0.0 && box.height > 0.0;
}

bool hasDrawableSize(const CDoublePoint& size) {
    return std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0.0 && size.y > 0.0;
}

wxPoint centredTextOrigin(const CDoubleRect& box, const wxSize& extent) {
    // Floored, not truncated: the two agree wherever the text starts inside the picture, but a box that the
    // picture's top or left edge cuts (a tile seam) would otherwise be drawn a pixel further in than in the
    // neighbouring picture, which shows a row and a column of the text twice across the seam.
    // NOLINTBEGIN(bugprone-integer-division): half the extent is taken in whole pixels on purpose
    return wxPoint(devicePixel(box.x + box.width * 0.5 - extent.GetWidth() / 2),
                   devicePixel(box.y + box.height * 0.5 - extent.GetHeight() / 2));
    // NOLINTEND(bugprone-integer-division)
}

} // namespace graphics
