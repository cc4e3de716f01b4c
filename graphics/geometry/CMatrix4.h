#pragma once
#include "graphics/geometry/CRectPolygon.h"

namespace graphics {

/// A 4x4 transform in the row-vector convention: (x, y, 1, 1) times the matrix, translation in the last row.
struct CMatrix4 {
    double m[4][4];

    /// The identity.
    CMatrix4();
    struct Zero {};
    explicit CMatrix4(Zero);

    static CMatrix4 identity() { return {}; }
    static CMatrix4 zero() { return CMatrix4(Zero{}); }
    static CMatrix4 translation(double tx, double ty);
    static CMatrix4 translation(const CDoublePoint& t) { return translation(t.x, t.y); }
    static CMatrix4 scaling(double sx, double sy);
    /// x' = x cos a - y sin a, y' = x sin a + y cos a; a in radians.
    static CMatrix4 rotationZ(double radians);

    double scaleX() const { return m[0][0]; }
    double scaleY() const { return m[1][1]; }
};

/// A x B: applied to a point, A acts first.
CMatrix4 multiply(const CMatrix4& a, const CMatrix4& b);
CDoublePoint transformPoint(const CMatrix4& m, const CDoublePoint& p);
/// Ignores the translation row.
CDoublePoint transformVector(const CMatrix4& m, const CDoublePoint& v);
/// Transforms only the top-left and bottom-right corners: under a turn or mirror this is no bounding box. The
/// extent comes from the size alone, so a rectangle moved by whole pixels keeps it to the last bit.
CDoubleRect transformRect(const CMatrix4& m, const CDoubleRect& r);
CRectPolygon transformPolygon(const CMatrix4& m, const CRectPolygon& polygon);
inline double scaleX(const CMatrix4& m) {
    return m.scaleX();
}
inline double scaleY(const CMatrix4& m) {
    return m.scaleY();
}

} // namespace graphics
