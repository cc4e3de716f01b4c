/*
 * Offers angle conversion, tolerance comparisons and hit tests on circles and rectangles, with the
 * rectangle tests reduced to the half-open contains or the strict intersects of CDoubleRect.
 */
#include "graphics/geometry/Geometry.h"
#include "graphics/geometry/CMatrixStack.h"
#include <algorithm>
#include <cmath>

namespace graphics {

namespace {
constexpr double radiansPerDegree = 0.017453292519943295;
constexpr double degreesPerRadian = 57.29577951308232;
constexpr double quarterTurn = 1.5707963267948966;
} // namespace

double degToRad(double degrees) {
    return degrees * radiansPerDegree;
}

double radToDeg(double radians) {
    return radians * degreesPerRadian;
}

bool nearlyEqual(double a, double b, double tol) {
    // Strict, so a tolerance of 0 rejects even equal values, and a NaN compares as not equal.
    return tol > std::fabs(a - b);
}

bool nearlyZero(double a, double tol) {
    return tol > std::fabs(a);
}

CDoublePoint perpendicular(const CDoublePoint& p) {
    double c = std::cos(quarterTurn), s = std::sin(quarterTurn);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

bool hitCircles(const CDoublePoint& c1, const CDoublePoint& c2, double d1, double d2) {
    // Circles that only touch do not hit: diameters 4 and 6 need a distance below 5.
    return length(c1 - c2) < d1 * 0.5 + d2 * 0.5;
}

bool hitCircleRect(const CDoubleRect& rect, const CDoublePoint& centre, double diameter) {
    double r = diameter * 0.5;
    return CDoubleRect(rect.x - r, rect.y - r, rect.width + diameter, rect.height + diameter).contains(centre);
}

// Turns the point back instead of turning the rectangle. The matrix pushed last acts first, so the
// point is moved to make the centre the origin, turned by the opposite angle, then moved back;
// another push order would turn it about the wrong place.
bool hitRotatedRect(const CDoubleRect& rect, double degrees, const CDoublePoint& p) {
    CDoublePoint centre = rect.center();
    CMatrixStack stack;
    stack.push(CMatrix4::translation(centre));
    stack.push(CMatrix4::rotationZ(degrees * -radiansPerDegree));
    stack.push(CMatrix4::translation(-centre));
    return rect.contains(transformPoint(stack.current(), p));
}

bool hitBoxes(const CDoubleRect& a, const CDoubleRect& b) {
    return a.intersects(b);
}

bool hasPixelForm(const CDoublePoint& p) {
    constexpr double largestCoordinate = 1e9; // leaves room below 2^31 for what drawing adds
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < largestCoordinate &&
           std::fabs(p.y) < largestCoordinate;
}

} // namespace graphics
