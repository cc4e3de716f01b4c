/*
 * Stores a rectangle's nine points as two coordinate arrays; both constructors that take a
 * rectangle's measures go through build, which fixes the order.
 */
#include "graphics/geometry/CRectPolygon.h"
#include <algorithm>
#include <iterator>

namespace graphics {

CRectPolygon::CRectPolygon(const CDoublePoint& centre, const CDoublePoint& size) {
    build(centre.x - size.x * 0.5, centre.y - size.y * 0.5, size.x, size.y);
}

CRectPolygon::CRectPolygon(const CDoubleRect& rect) {
    build(rect.x, rect.y, rect.width, rect.height);
}

// Copies all nine points whatever count is; a smaller count only limits what offset moves.
CRectPolygon::CRectPolygon(const CRectPolygon& other, int count) : CRectPolygon(other) {
    count_ = count;
}

CRectPolygon::CRectPolygon(int count) : count_(count) {}

// Entry i of xs and ys together is point i of the enumeration: with left 10 and w 4, Centre gets x
// = 12.
void CRectPolygon::build(double left, double top, double w, double h) {
    const double xs[maxPoints] = {left, left + w,       left + w, left,          left + w * 0.5,
                                  left, left + w * 0.5, left + w, left + w * 0.5};
    const double ys[maxPoints] = {top,           top, top + h,       top + h, top + h * 0.5,
                                  top + h * 0.5, top, top + h * 0.5, top + h};
    std::copy(std::begin(xs), std::end(xs), xs_);
    std::copy(std::begin(ys), std::end(ys), ys_);
    count_ = maxPoints;
}

void CRectPolygon::offset(double dx, double dy) {
    for (int i = 0; i < count_ && i < maxPoints; ++i) {
        xs_[i] += dx;
        ys_[i] += dy;
    }
}

CDoubleRect CRectPolygon::boundingBox() const {
    // Centre is index 4, so five points are read, regardless of count_. A negative width still
    // gives a positive extent here.
    constexpr int boxPoints = Centre + 1;
    auto [minX, maxX] = std::minmax_element(xs_, xs_ + boxPoints);
    auto [minY, maxY] = std::minmax_element(ys_, ys_ + boxPoints);
    return {*minX, *minY, *maxX - *minX, *maxY - *minY};
}

} // namespace graphics
