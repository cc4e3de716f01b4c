#pragma once
#include "graphics/geometry/CDoublePoint.h"
#include <concepts>

namespace graphics {

/// An axis-aligned rectangle in document units; width and height may be negative.
struct CDoubleRect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    /// The tolerance of == and isZero.
    static constexpr double tolerance = 0.001;

    CDoubleRect() = default;
    CDoubleRect(double px, double py, double w, double h) : x(px), y(py), width(w), height(h) {}
    /// From four 32-bit integers; mixed arguments take the double form.
    template <std::same_as<int> I>
    CDoubleRect(I px, I py, I w, I h) : x(px), y(py), width(w), height(h) {}

    /// Origin p1, extent p2 - p1, unsorted.
    static CDoubleRect fromCorners(const CDoublePoint& p1, const CDoublePoint& p2);
    static CDoubleRect fromCenter(const CDoublePoint& centre, const CDoublePoint& size);

    /// Each of the four values differs by less than 0.001.
    bool operator==(const CDoubleRect& other) const { return equals(other, tolerance); }
    bool equals(const CDoubleRect& other, double tol) const;

    /// The left and top edges belong to the rectangle, the right and bottom edges do not.
    bool contains(const CDoublePoint& p) const { return contains(p.x, p.y); }
    bool contains(double px, double py) const;
    /// Strict: rectangles that only touch do not intersect.
    bool intersects(const CDoubleRect& other) const;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    CDoublePoint center() const { return {x + width * 0.5, y + height * 0.5}; }
    /// 0: top-left, 1: bottom-right, anything else: the centre.
    CDoublePoint anchor(int n) const;
    CDoublePoint size() const { return {width, height}; }
    /// Whole units that cover the rectangle: floor of the origin, floor of the extent plus one.
    CDoubleRect floorCeil() const;
    bool isZero() const;
};

} // namespace graphics
