#pragma once
#include "graphics/geometry/CDoubleRect.h"

namespace graphics {

/// The nine characteristic points of a rectangle, in a fixed order that a transform keeps.
class CRectPolygon {
public:
    enum Point { TopLeft, TopRight, BottomRight, BottomLeft, Centre, LeftMiddle, TopMiddle, RightMiddle, BottomMiddle };
    static constexpr int maxPoints = 9;

    CRectPolygon(const CDoublePoint& centre, const CDoublePoint& size);
    explicit CRectPolygon(const CDoubleRect& rect);
    CRectPolygon(const CRectPolygon& other, int count);
    /// All points at (0, 0).
    explicit CRectPolygon(int count);

    int count() const { return count_; }
    CDoublePoint point(int i) const { return {xs_[i], ys_[i]}; }
    void setPoint(int i, const CDoublePoint& p) {
        xs_[i] = p.x;
        ys_[i] = p.y;
    }
    void offset(double dx, double dy);
    /// The box around the four corners and the centre.
    CDoubleRect boundingBox() const;

private:
    void build(double left, double top, double w, double h);

    double xs_[maxPoints] = {};
    double ys_[maxPoints] = {};
    int count_ = maxPoints;
};

} // namespace graphics
