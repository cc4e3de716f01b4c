#include "graphics/geometry/CMatrix4.h"
#include <cmath>

namespace graphics {

CMatrix4::CMatrix4() : CMatrix4(Zero{}) {
    for (int i = 0; i < 4; ++i)
        m[i][i] = 1.0;
}

CMatrix4::CMatrix4(Zero) : m{} {}

CMatrix4 CMatrix4::translation(double tx, double ty) {
    CMatrix4 result;
    result.m[3][0] = tx;
    result.m[3][1] = ty;
    return result;
}

CMatrix4 CMatrix4::scaling(double sx, double sy) {
    CMatrix4 result;
    result.m[0][0] = sx;
    result.m[1][1] = sy;
    return result;
}

CMatrix4 CMatrix4::rotationZ(double a) {
    CMatrix4 result;
    double c = std::cos(a), s = std::sin(a);
    result.m[0][0] = c;
    result.m[0][1] = s;
    result.m[1][0] = -s;
    result.m[1][1] = c;
    return result;
}

CMatrix4 multiply(const CMatrix4& a, const CMatrix4& b) {
    CMatrix4 result = CMatrix4::zero();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i][k] * b.m[k][j];
            result.m[i][j] = sum;
        }
    return result;
}

CDoublePoint transformPoint(const CMatrix4& t, const CDoublePoint& p) {
    const auto& m = t.m;
    return {p.x * m[0][0] + p.y * m[1][0] + m[2][0] + m[3][0], p.x * m[0][1] + p.y * m[1][1] + m[2][1] + m[3][1]};
}

CDoublePoint transformVector(const CMatrix4& t, const CDoublePoint& v) {
    const auto& m = t.m;
    return {v.x * m[0][0] + v.y * m[1][0] + m[2][0], v.x * m[0][1] + v.y * m[1][1] + m[2][1]};
}

CDoubleRect transformRect(const CMatrix4& t, const CDoubleRect& r) {
    // The far corner less the near one, without taking the difference of two positions: that difference rounds
    // by where the rectangle lies, and a width of whole pixels could come out a shade under them in one tile and
    // not in the next, which floorCeil turns into a pixel of width and half a pixel of centre.
    const auto& m = t.m;
    const CDoublePoint origin = transformPoint(t, r.anchor(0));
    return {origin.x, origin.y, r.width * m[0][0] + r.height * m[1][0], r.width * m[0][1] + r.height * m[1][1]};
}

CRectPolygon transformPolygon(const CMatrix4& m, const CRectPolygon& polygon) {
    CRectPolygon result(polygon, CRectPolygon::maxPoints);
    for (int i = 0; i < CRectPolygon::maxPoints; ++i)
        result.setPoint(i, transformPoint(m, polygon.point(i)));
    return result;
}

} // namespace graphics
