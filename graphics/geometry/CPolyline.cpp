/*
 * Gathers outline points in two parallel fixed arrays, exact and integer, filled together so that
 * one index serves both.
 */
#include "graphics/geometry/CPolyline.h"
#include <initializer_list>

namespace graphics {

CPolyline CPolyline::fromPolygon(const CRectPolygon& polygon) {
    CPolyline line;
    for (int i : {CRectPolygon::TopLeft, CRectPolygon::TopRight, CRectPolygon::BottomRight, CRectPolygon::BottomLeft,
                  CRectPolygon::TopLeft})
        line.add(polygon.point(i));
    return line;
}

// A point beyond the twentieth is dropped silently, which keeps count_ within both arrays.
void CPolyline::add(const CDoublePoint& p) {
    if (count_ >= capacity)
        return;
    exact_[count_] = p;
    device_[count_] = p.toWxPoint();
    ++count_;
}

} // namespace graphics
