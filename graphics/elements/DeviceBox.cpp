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

} // namespace graphics
