#pragma once
#include "graphics/geometry/CMatrix4.h"

namespace graphics {

double degToRad(double degrees);
double radToDeg(double radians);
bool nearlyEqual(double a, double b, double tol);
bool nearlyZero(double a, double tol);
/// p turned by +90 degrees: (-y, x) up to rounding.
CDoublePoint perpendicular(const CDoublePoint& p);

/// Two circles given by centre and diameter overlap.
bool hitCircles(const CDoublePoint& c1, const CDoublePoint& c2, double d1, double d2);
/// The rectangle grown by half the diameter contains the centre (the corners are not rounded).
bool hitCircleRect(const CDoubleRect& rect, const CDoublePoint& centre, double diameter);
/// The point lies in the rectangle turned by the angle (degrees) about its centre.
bool hitRotatedRect(const CDoubleRect& rect, double degrees, const CDoublePoint& p);
bool hitBoxes(const CDoubleRect& a, const CDoubleRect& b);
/// Both coordinates are finite and well inside the range of device integers.
bool hasPixelForm(const CDoublePoint& p);

} // namespace graphics
