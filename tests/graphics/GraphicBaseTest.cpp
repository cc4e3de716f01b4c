/*
 * Checks the geometry, state bits and change notices that elements share, using CGraphicRectangle
 * as the concrete kind. The geometry tests build a rectangle through boxOf, then compare its
 * turned extent, bounding box, corners or fitted size with values worked out by hand. Trigonometry
 * leaves small rounding errors, so those results are compared with a tolerance, while the clamped
 * sizes are compared exactly. The last test counts notices through CountingListener.
 */
#include "graphics/document/IGraphicListener.h"
#include "graphics/elements/CGraphicRectangle.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace graphics;

namespace {

class CountingListener : public IGraphicListener {
public:
    void graphicChanged(CGraphicBase*) override { ++calls; }
    int calls = 0;
};

// The size is applied after the centre and leaves the centre where it is: centre 10 with width 4
// puts the left edge at 8. The rotation goes through setRotation, so it is cut to whole degrees
// like any other.
tavo::P<CGraphicRectangle> boxOf(CDoublePoint centre, CDoublePoint size, double rotation = 0) {
    tavo::P<CGraphicRectangle> element = CGraphicRectangle::create();
    element->setCenter(centre);
    element->setSize(size);
    element->setRotation(rotation);
    return element;
}

} // namespace

TEST(GraphicBase, RotationKeepsWholeDegreesWithinATurn) {
    const double inf = std::numeric_limits<double>::infinity();
    // The fraction is dropped toward zero before wrapping, so -30.7 becomes -30 and then 330. A
    // positive full turn stays 360 and 720 also ends there, but -360 gives 0. For 1e18 the
    // remainder after whole turns is 280, and its negative gives 360 - 280 = 80. Infinities and
    // NaN fall back to 0.
    for (auto [wanted, stored] : {std::pair{-30.7, 330.0},
                                  {725.0, 5.0},
                                  {360.0, 360.0},
                                  {720.0, 360.0},
                                  {45.9, 45.0},
                                  {-360.0, 0.0},
                                  {-0.5, 0.0},
                                  {1e18, 280.0},
                                  {-1e18, 80.0},
                                  {inf, 0.0},
                                  {-inf, 0.0},
                                  {std::nan(""), 0.0}}) {
        tavo::P<CGraphicRectangle> element = CGraphicRectangle::create();
        element->setRotation(wanted);
        EXPECT_DOUBLE_EQ(element->getRotation(), stored) << wanted;
        // -0.5 truncates to negative zero, which EXPECT_DOUBLE_EQ accepts as equal to 0, so the
        // sign needs its own check.
        EXPECT_FALSE(std::signbit(element->getRotation())) << wanted;
    }
}

TEST(GraphicBase, TurnedExtentsAndBoxes) {
    // A quarter turn swaps 10 x 20 into 20 x 10. Around the centre (10, 10) the box then starts at
    // 10 - 20/2 = 0 and 10 - 10/2 = 5.
    tavo::P<CGraphicRectangle> upright = boxOf({10, 10}, {10, 20}, 90);
    CDoublePoint extent = upright->getRotatedExtent();
    EXPECT_NEAR(extent.x, 20, 1e-9);
    EXPECT_NEAR(extent.y, 10, 1e-9);
    CDoubleRect box = upright->getBoundingRect();
    EXPECT_NEAR(box.x, 0, 1e-9);
    EXPECT_NEAR(box.y, 5, 1e-9);
    // getTopLeft ignores the rotation: 10 - 4/2 = 8 at every angle here.
    for (double rotation : {0.0, 45.0, 90.0})
        EXPECT_NEAR(boxOf({10, 10}, {4, 6}, rotation)->getTopLeft().x, 8, 1e-12);
    EXPECT_NEAR(boxOf({10, 10}, {4, 6}, 45)->getTopLeft().y, 7, 1e-12);
    // The polygon does follow the turn, and keeps its corner names: the unturned top-left (-5,
    // -10) moves to (10, -5).
    CRectPolygon corners = boxOf({0, 0}, {10, 20}, 90)->getRotatedPolygon();
    EXPECT_NEAR(corners.point(CRectPolygon::TopLeft).x, 10, 1e-9);
    EXPECT_NEAR(corners.point(CRectPolygon::TopLeft).y, -5, 1e-9);
    EXPECT_TRUE(boxOf({0, 0}, {1, 1}, 30)->isObliquelyRotated());
    EXPECT_FALSE(boxOf({0, 0}, {1, 1}, 270)->isObliquelyRotated());
}

TEST(GraphicBase, FitsTheTurnedElementToAnExtent) {
    tavo::P<CGraphicRectangle> upright = boxOf({0, 0}, {5, 5}, 90);
    // setBounds takes the extent of the turned element, so at 90 degrees the wanted 30 x 10
    // becomes a size of 10 x 30.
    upright->setBounds({30, 10});
    EXPECT_NEAR(upright->getSize().x, 10, 1e-9);
    EXPECT_NEAR(upright->getSize().y, 30, 1e-9);

    tavo::P<CGraphicRectangle> oblique = boxOf({0, 0}, {10, 10}, 45);
    // No rectangle turned by 45 degrees has an extent of zero width and some height. The fit must
    // still leave each side at least 1 long.
    oblique->setBounds({0, 14.142135623730951});
    EXPECT_GE(oblique->getSize().x, 1.0);
    EXPECT_GE(oblique->getSize().y, 1.0);

    tavo::P<CGraphicRectangle> doubled = boxOf({0, 0}, {10, 10}, 45);
    CDoublePoint extent = doubled->getRotatedExtent();
    doubled->setBounds(extent * 2);
    EXPECT_NEAR(doubled->getSize().x, 20, 1e-9);
    EXPECT_NEAR(doubled->getSize().y, 20, 1e-9);

    // A size of zero offers no proportions to scale, so both sides end at exactly 1.
    tavo::P<CGraphicRectangle> flat = boxOf({0, 0}, {0, 0}, 30);
    flat->setBounds({10, 10});
    EXPECT_EQ(flat->getSize().x, 1.0);
    EXPECT_EQ(flat->getSize().y, 1.0);
}

TEST(GraphicBase, AppliesATransformToItsBox) {
    tavo::P<CGraphicRectangle> element = boxOf({5, 5}, {10, 10});
    // The left factor acts first: 5 * 2 + 1 = 11 and 5 * 3 + 1 = 16. The other order would give 12
    // and 18.
    element->applyTransform(multiply(CMatrix4::scaling(2, 3), CMatrix4::translation(1, 1)));
    EXPECT_NEAR(element->getCenter().x, 11, 1e-9);
    EXPECT_NEAR(element->getCenter().y, 16, 1e-9);
    EXPECT_NEAR(element->getSize().x, 20, 1e-9);
    EXPECT_NEAR(element->getSize().y, 30, 1e-9);
}

TEST(GraphicBase, SelectionAndFlags) {
    tavo::P<CGraphicRectangle> element = CGraphicRectangle::create();
    element->setState(1);
    element->setSelected(true);
    // Selection is a bit of the state: 1 with bit 2 added is 3, and deselecting leaves the 1
    // untouched.
    EXPECT_EQ(element->getState(), 3u);
    EXPECT_TRUE(element->isSelected());
    element->setSelected(false);
    EXPECT_EQ(element->getState(), 1u);
    EXPECT_TRUE(element->isVisible());
    EXPECT_FALSE(element->getFlag(ElementFlag::MirrorX));
    element->setFlag(ElementFlag::MirrorY, true);
    EXPECT_TRUE(element->getFlag(ElementFlag::MirrorY));
}

TEST(GraphicBase, ListenersHearChangesUntilRemoved) {
    tavo::P<CGraphicRectangle> element = CGraphicRectangle::create();
    CountingListener listener;
    element->addListener(&listener);
    // Registering twice is not folded into one: a single change brings two calls. The one removal
    // below must end both registrations.
    element->addListener(&listener);
    element->setCenter({1, 1});
    EXPECT_EQ(listener.calls, 2);
    // Name, state and flag changes send no notice, so the count stays at 2.
    element->setName("quiet");
    element->setState(0);
    element->setFlag(ElementFlag::MirrorX, true);
    EXPECT_EQ(listener.calls, 2);
    element->removeListener(&listener);
    element->setSize({3, 3});
    element->setVisible(false);
    EXPECT_EQ(listener.calls, 2);
}
