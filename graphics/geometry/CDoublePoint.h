#pragma once
#include <wx/gdicmn.h>

namespace graphics {

/// A position or an extent (x = width, y = height) in document units.
struct CDoublePoint {
    double x = 0.0;
    double y = 0.0;

    CDoublePoint() = default;
    CDoublePoint(double px, double py) : x(px), y(py) {}
    explicit CDoublePoint(const wxSize& size) : x(size.GetWidth()), y(size.GetHeight()) {}

    CDoublePoint operator*(double k) const { return {x * k, y * k}; }
    CDoublePoint operator+(const CDoublePoint& o) const { return {x + o.x, y + o.y}; }
    CDoublePoint operator-(const CDoublePoint& o) const { return {x - o.x, y - o.y}; }
    CDoublePoint operator+(double k) const { return {x + k, y + k}; }
    CDoublePoint operator-(double k) const { return {x - k, y - k}; }
    CDoublePoint operator-() const { return {-x, -y}; }

    void setZero() { x = y = 0.0; }
    /// Per component: a's value when a <= b.
    static CDoublePoint min(const CDoublePoint& a, const CDoublePoint& b);
    /// Per component: b's value when b > a.
    static CDoublePoint max(const CDoublePoint& a, const CDoublePoint& b);

    double length() const;
    /// The unit vector, or (0, 0) for a length below 0.0001.
    CDoublePoint normalize() const;
    CDoublePoint floor() const;
    /// Truncates each coordinate towards zero.
    wxPoint toWxPoint() const;
};

double length(CDoublePoint p);
CDoublePoint normalize(CDoublePoint p);

} // namespace graphics
