/*
 * Checks points, rectangles, matrices, polygons and hit tests against values worked out by hand.
 * Each test builds its own data, so they can run in any order. The edge cases matter most here:
 * which borders count as inside, how large a difference still counts as equal, and which of two
 * combined matrices acts first. Matrix rotations are given in radians, through degToRad where the
 * test starts from degrees, while hitRotatedRect takes degrees.
 */
#include "graphics/geometry/Geometry.h"
#include "graphics/geometry/CMatrixStack.h"
#include "graphics/geometry/CPolyline.h"
#include <gtest/gtest.h>
#include <tuple>

using namespace graphics;

namespace {

// The absolute tolerance is needed for turned points: the cosine of 90 degrees comes out near
// 6e-17 instead of 0.
void expectPoint(const CDoublePoint& p, double x, double y, const char* what) {
    EXPECT_NEAR(p.x, x, 1e-9) << what;
    EXPECT_NEAR(p.y, y, 1e-9) << what;
}

// Allows only a few units in the last place, which near zero is almost nothing, so it suits exact
// results and not rotated ones.
void expectRect(const CDoubleRect& r, double x, double y, double w, double h) {
    EXPECT_DOUBLE_EQ(r.x, x);
    EXPECT_DOUBLE_EQ(r.y, y);
    EXPECT_DOUBLE_EQ(r.width, w);
    EXPECT_DOUBLE_EQ(r.height, h);
}

} // namespace

// With the right and bottom edges left out, a point on the border of two adjoining rectangles
// belongs to one of them: (10, 5) is outside this one but inside one that starts at x = 10.
TEST(Rect, ContainsTheLeftAndTopEdgesOnly) {
    const CDoubleRect r(0, 0, 10, 10);
    for (auto [x, y, inside] : {std::tuple{0.0, 0.0, true},
                                {9.999, 9.999, true},
                                {10.0, 5.0, false},
                                {5.0, 10.0, false},
                                {-0.001, 5.0, false},
                                {5.0, 5.0, true}})
        EXPECT_EQ(r.contains(x, y), inside) << x << "," << y;
}

TEST(Rect, IntersectsOnlyWhenTheyOverlapStrictly) {
    const CDoubleRect r(0, 0, 10, 10);
    for (auto [other, meets] : {std::pair{CDoubleRect(10, 0, 5, 5), false},
                                {CDoubleRect(9.999, 0.0, 5.0, 5.0), true},
                                {CDoubleRect(10, 10, 5, 5), false},
                                {CDoubleRect(-5, -5, 5, 20), false},
                                {CDoubleRect(2, 2, 1, 1), true},
                                {CDoubleRect(-5, -5, 30, 30), true}})
        EXPECT_EQ(r.intersects(other), meets) << other.x << "," << other.y;
}

TEST(Rect, EqualityToleratesLessThanAThousandth) {
    const CDoubleRect r(0, 0, 10, 10);
    for (auto [other, equal] : {std::pair{CDoubleRect(0.0009, 0.0, 10.0, 10.0), true},
                                {CDoubleRect(0.001, 0.0, 10.0, 10.0), false},
                                {CDoubleRect(0.0, 0.0, 10.0, 9.9995), true},
                                {CDoubleRect(0.0, 0.0, 10.0, 10.01), false}})
        EXPECT_EQ(r == other, equal) << other.x << " " << other.height;
    EXPECT_TRUE(CDoubleRect(0.0005, 0.0, 0.0, -0.0009).isZero());
    EXPECT_FALSE(CDoubleRect(0.0, 0.0, 0.001, 0.0).isZero());
}

TEST(Rect, BuildsFromCornersCentresAndCoveringWholeUnits) {
    // The corners are taken in the order given and not sorted, so the size is 10 - 30 = -20 by 10
    // - 20 = -10.
    expectRect(CDoubleRect::fromCorners({30, 20}, {10, 10}), 30, 20, -20, -10);
    expectRect(CDoubleRect::fromCenter({10, 10}, {4, 6}), 8, 7, 4, 6);
    expectRect(CDoubleRect(1.5, -0.5, 2.2, 3.0).floorCeil(), 1, -1, 3, 4);
    expectRect(CDoubleRect(-5.25, -5.25, 10.5, 10.5).floorCeil(), -6, -6, 11, 11);
    const CDoubleRect r(1, 2, 4, 6);
    expectPoint(r.anchor(0), 1, 2, "anchor 0");
    expectPoint(r.anchor(1), 5, 8, "anchor 1");
    // An index other than 0 or 1, here 7, gives the centre: 1 + 4 / 2 = 3 and 2 + 6 / 2 = 5.
    expectPoint(r.anchor(7), 3, 5, "other anchor");
}

TEST(Point, MinMaxNormalizeAndTruncation) {
    expectPoint(CDoublePoint::min({1, 5}, {3, 2}), 1, 2, "min");
    expectPoint(CDoublePoint::max({1, 5}, {3, 2}), 3, 5, "max");
    // A vector this short becomes zero instead of being stretched to length one.
    expectPoint(normalize({0.00005, 0}), 0, 0, "short");
    expectPoint(normalize({3, 4}), 0.6, 0.8, "3-4-5");
    expectPoint(CDoublePoint(-1.5, 2.5).floor(), -2, 2, "floor");
    // The conversion cuts towards zero, unlike floor: -1.7 becomes -1, where floor would give -2.
    wxPoint p = CDoublePoint(-1.7, 2.7).toWxPoint();
    EXPECT_EQ(p.x, -1);
    EXPECT_EQ(p.y, 2);
    expectPoint(perpendicular({1, 0}), 0, 1, "perpendicular");
}

TEST(Matrix, MapsPointsVectorsAndRects) {
    const CMatrix4 turn = CMatrix4::rotationZ(degToRad(90));
    expectPoint(transformPoint(turn, {1, 0}), 0, 1, "turned x axis");
    expectPoint(transformPoint(CMatrix4::translation(3, 4), {1, 1}), 4, 5, "moved");
    expectPoint(transformVector(CMatrix4::translation(3, 4), {1, 1}), 1, 1, "vector ignores translation");
    // The first argument acts first: (1, 1) is scaled to (2, 3) and then moved to (3, 4). The
    // other way round would give (4, 6).
    expectPoint(transformPoint(multiply(CMatrix4::scaling(2, 3), CMatrix4::translation(1, 1)), {1, 1}), 3, 4,
                "scale acts first");
    // Mirroring keeps the sign in the width, so callers can get a negative one.
    expectRect(transformRect(CMatrix4::scaling(-1, 1), CDoubleRect(0, 0, 10, 5)), 0, 0, -10, 5);
    // A rectangle of whole pixels stays as wide wherever a translation puts it: its corners' difference would be a
    // shade under 22 at -40 and come out 21 wide after floorCeil there, its centre half a pixel off.
    for (double tx : {0.0, -40.0, 1000.0}) {
        const CDoubleRect r = transformRect(multiply(CMatrix4::scaling(2, 2), CMatrix4::translation(tx, 0)),
                                            CDoubleRect(0.1, 8.3, 11, 5.5));
        EXPECT_EQ(r.width, 22) << tx;
        EXPECT_EQ(r.height, 11) << tx;
        EXPECT_EQ(r.floorCeil().center().x, tx + 11.5) << tx;
    }
    const CMatrix4 product = multiply(CMatrix4::rotationZ(0.3), CMatrix4::rotationZ(-0.3));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(product.m[i][j], i == j ? 1.0 : 0.0, 1e-12);
}

TEST(MatrixStack, PushedLastActsFirst) {
    // The reverse of multiply's reading order: (6, 5) is first moved to (1, 0) and then scaled to
    // (2, 0). Scaling first would give (7, 5).
    CMatrixStack stack;
    stack.push(CMatrix4::scaling(2, 2));
    stack.push(CMatrix4::translation(-5, -5));
    expectPoint(transformPoint(stack.current(), {5, 5}), 0, 0, "origin");
    expectPoint(transformPoint(stack.current(), {6, 5}), 2, 0, "one unit right");
}

TEST(Polygon, NinePointsAndTheirBox) {
    const CRectPolygon polygon(CDoublePoint(10, 10), CDoublePoint(4, 6));
    // Corners clockwise from the top left, then the centre, then the middles of the left, top,
    // right and bottom edges.
    const double expected[9][2] = {{8, 7}, {12, 7}, {12, 13}, {8, 13}, {10, 10}, {8, 10}, {10, 7}, {12, 10}, {10, 13}};
    for (int i = 0; i < 9; ++i)
        expectPoint(polygon.point(i), expected[i][0], expected[i][1], "polygon point");
    const CRectPolygon turned =
        transformPolygon(CMatrix4::rotationZ(degToRad(45)), CRectPolygon(CDoubleRect(-1, -1, 2, 2)));
    const CDoubleRect box = turned.boundingBox();
    EXPECT_NEAR(box.width, 2 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(box.x, -std::sqrt(2.0), 1e-9);
    const CPolyline outline = CPolyline::fromPolygon(polygon);
    // The four corners plus the first one again, which closes the outline.
    ASSERT_EQ(outline.count(), 5);
    EXPECT_EQ(outline.points()[0], outline.points()[4]);
    EXPECT_EQ(outline.points()[2], wxPoint(12, 13));
}

TEST(HitTests, CirclesRectsAndTurnedRects) {
    // The last two arguments act as diameters: two circles of 10 touch at a distance of 5 + 5 =
    // 10, and touching is no hit.
    EXPECT_TRUE(hitCircles({0, 0}, {9.9, 0}, 10, 10));
    EXPECT_FALSE(hitCircles({0, 0}, {10, 0}, 10, 10));
    // The circle's radius of 5 reaches from -4.9 to 0.1, just past the left edge.
    EXPECT_TRUE(hitCircleRect(CDoubleRect(0, 0, 10, 10), {-4.9, 5}, 10));
    EXPECT_FALSE(hitCircleRect(CDoubleRect(0, 0, 10, 10), {15, 5}, 10));
    // A 20x2 bar turned upright at 90 degrees covers (10, 1 +- 9) but no longer (1, 1).
    const CDoubleRect bar(0, 0, 20, 2);
    for (auto [x, y, inside] : {std::tuple{10.0, 9.0, true}, {10.0, -7.0, true}, {1.0, 1.0, false}, {19.0, 1.0, false}})
        EXPECT_EQ(hitRotatedRect(bar, 90, {x, y}), inside) << x << "," << y;
    // The same point that the upright bar missed, so the angle alone makes the difference.
    EXPECT_TRUE(hitRotatedRect(bar, 0, {1, 1}));
    EXPECT_TRUE(hitBoxes(CDoubleRect(0, 0, 2, 2), CDoubleRect(1, 1, 2, 2)));
}
