/*
 * Computes bounds, length, direction and rounding of points, returning new values and leaving the
 * operands as they are; the free functions forward to the members.
 */
#include "graphics/geometry/CDoublePoint.h"
#include <cmath>

namespace graphics {

namespace {
constexpr double shortestDirection = 0.0001;
}

CDoublePoint CDoublePoint::min(const CDoublePoint& a, const CDoublePoint& b) {
    return {a.x <= b.x ? a.x : b.x, a.y <= b.y ? a.y : b.y};
}

CDoublePoint CDoublePoint::max(const CDoublePoint& a, const CDoublePoint& b) {
    return {b.x > a.x ? b.x : a.x, b.y > a.y ? b.y : a.y};
}

double CDoublePoint::length() const {
    return std::sqrt(x * x + y * y);
}

CDoublePoint CDoublePoint::normalize() const {
    double len = length();
    // Avoids dividing by a length near 0: (3, 4) gives (0.6, 0.8), while (0.00003, 0.00004), of
    // length 0.00005, gives (0, 0).
    if (len < shortestDirection)
        return {};
    return {x / len, y / len};
}

CDoublePoint CDoublePoint::floor() const {
    return {std::floor(x), std::floor(y)};
}

wxPoint CDoublePoint::toWxPoint() const {
    return wxPoint(static_cast<int>(x), static_cast<int>(y));
}

double length(CDoublePoint p) {
    return p.length();
}

CDoublePoint normalize(CDoublePoint p) {
    return p.normalize();
}

} // namespace graphics
