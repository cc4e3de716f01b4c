/*
 * Builds rectangles from corners or a centre and compares, tests and rounds them, taking width and
 * height with their sign.
 */
#include "graphics/geometry/CDoubleRect.h"
#include <algorithm>
#include <cmath>

namespace graphics {

// The corners are not sorted: (30, 10) and (10, 40) give a width of -20, which keeps the direction
// from p1 to p2.
CDoubleRect CDoubleRect::fromCorners(const CDoublePoint& p1, const CDoublePoint& p2) {
    return {p1.x, p1.y, p2.x - p1.x, p2.y - p1.y};
}

CDoubleRect CDoubleRect::fromCenter(const CDoublePoint& centre, const CDoublePoint& size) {
    return {centre.x - size.x * 0.5, centre.y - size.y * 0.5, size.x, size.y};
}

bool CDoubleRect::equals(const CDoubleRect& o, double tol) const {
    return std::fabs(x - o.x) < tol && std::fabs(y - o.y) < tol && std::fabs(width - o.width) < tol &&
           std::fabs(height - o.height) < tol;
}

bool CDoubleRect::contains(double px, double py) const {
    // The right and bottom edges are excluded, so a point on the border of two adjoining
    // rectangles belongs to one of them.
    return x <= px && y <= py && px < x + width && py < y + height;
}

bool CDoubleRect::intersects(const CDoubleRect& o) const {
    // The overlap must be positive, so rectangles that merely touch do not intersect.
    return std::min(right(), o.right()) - std::max(x, o.x) > 0.0 &&
           std::min(bottom(), o.bottom()) - std::max(y, o.y) > 0.0;
}

CDoublePoint CDoubleRect::anchor(int n) const {
    switch (n) {
    case 0:
        return {x, y};
    case 1:
        return {x + width, y + height};
    default:
        return center();
    }
}

CDoubleRect CDoubleRect::floorCeil() const {
    // Whole sizes grow as well: 10 and 10.5 both become 11.
    return {std::floor(x), std::floor(y), std::floor(width) + 1.0, std::floor(height) + 1.0};
}

bool CDoubleRect::isZero() const {
    return equals(CDoubleRect(), tolerance);
}

} // namespace graphics
