#include "DocumentXml.h"
#include "ErrorText.h"
#include "core/services/Services.h"
#include "graphics/document/CSheetItemFormat.h"
#include "graphics/elements/CFreeFormManager.h"
#include "graphics/elements/CGraphicShape.h"
#include "tests/graphics/DrawnElement.h"
#include "wxutil/src/wxutil/CWXError.h"
#include <gtest/gtest.h>
#include <limits>

using namespace graphics;
using namespace graphics::testing;
using namespace picture_testing;

namespace {

const Pixel opaqueBlack{0, 0, 0, 255}, opaqueRed{255, 0, 0, 255}, opaqueBlue{0, 0, 255, 255}, clear{0, 0, 0, 0};

tavo::P<CGraphicShape> shapeAt(double x, double y, double width, double height) {
    tavo::P<CGraphicShape> shape = CGraphicShape::create();
    shape->setCenter({x, y});
    shape->setSize({width, height});
    shape->setPen(*wxTRANSPARENT_PEN);
    return shape;
}

// A horizontal red-to-blue gradient over (10, 40, 80, 20); its brush is green, which must not show.
tavo::P<CGraphicShape> gradientShape() {
    tavo::P<CGraphicShape> shape = shapeAt(50, 50, 80, 20);
    shape->setBrush(*wxGREEN_BRUSH);
    shape->setGradient({wxColour(255, 0, 0, 255), wxColour(0, 0, 255, 255), true});
    return shape;
}

tavo::P<CGraphicShape> readBack(const tavo::P<CGraphicShape>& shape) {
    tavo::P<CGraphicDocument> read = roundTrip(*documentOf(shape));
    if (!read || read->count() != 1)
        return nullptr;
    return tavo::P<CGraphicShape>(dynamic_cast<CGraphicShape*>(read->elementAt(0).get()));
}

} // namespace

TEST(ShapeType, NamesConvertBothWaysAndUnknownsRaise) {
    EXPECT_EQ(ShapeTypeFromXml("ELLIPSE"), CGraphicShape::Ellipse);
    EXPECT_EQ(ShapeTypeFromXml("Free-Form"), CGraphicShape::FreeForm);
    EXPECT_EQ(ShapeTypeToXml(CGraphicShape::RoundedRectangle), "rounded-rectangle");
    EXPECT_EQ(errorOf([] { ShapeTypeFromXml("circle"); }), "ShapeTypeFromXml. Unknwown type:circle");
    for (int outside : {4, -1})
        EXPECT_EQ(errorOf([&] { ShapeTypeToXml(outside); }), "ShapeTypeToXml. Unknwown type");
}

TEST(ShapeElement, DisplayNameIsTheNameTheFreeFormOrTheShapeType) {
    tavo::P<CGraphicShape> shape = CGraphicShape::create();
    EXPECT_EQ(shape->getDisplayName(), "Rectangle");
    shape->setShapeType(CGraphicShape::RoundedRectangle);
    EXPECT_EQ(shape->getDisplayName(), "Rounded Rectangle");
    shape->setShapeType(CGraphicShape::FreeForm);
    EXPECT_EQ(shape->getDisplayName(), "Free form");
    shape->setFreeForm(getFreeFormManager()->findClone("freeform.star"));
    EXPECT_EQ(shape->getDisplayName(), "Star");
    shape->setName("badge");
    EXPECT_EQ(shape->getDisplayName(), "badge");
}

TEST(ShapeElement, ReadsBackItsFigureFillAndStoredOutline) {
    tavo::P<CGraphicShape> shape = CGraphicShape::create();
    EXPECT_EQ(shape->getState(), 0x31u);
    shape->setShapeType(CGraphicShape::FreeForm);
    shape->setGradient({wxColour(10, 20, 30, 255), wxColour(40, 50, 60, 128), true});
    shape->setBrush(wxBrush(wxColour(1, 2, 3, 255)));
    shape->setPen(wxPen(wxColour(7, 8, 9, 255), 3));
    shape->setPenWidth(2.0);
    shape->setCornerRadius(2.5);
    shape->setFreeForm(getFreeFormManager()->findClone("freeform.triangle"));
    // The stored outline, not the built-in one, comes back: move the apex.
    shape->getFreeForm()->getDocument()->elementAt(0)->setCenter({0.5, -1});

    tavo::P<CGraphicShape> read = readBack(shape);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getShapeType(), CGraphicShape::FreeForm);
    EXPECT_TRUE(read->getGradient().ok);
    EXPECT_EQ(read->getGradient().start, wxColour(10, 20, 30, 255));
    EXPECT_EQ(read->getGradient().end, wxColour(40, 50, 60, 128));
    EXPECT_EQ(read->getBrush().GetColour(), wxColour(1, 2, 3, 255));
    EXPECT_EQ(read->getPen().GetColour(), wxColour(7, 8, 9, 255));
    EXPECT_EQ(read->getPen().GetWidth(), 3);
    EXPECT_EQ(read->getPenWidth(), 0.0); // not stored
    EXPECT_EQ(read->getCornerRadius(), 2.5);
    EXPECT_EQ(read->getState(), 0x31u);
    ASSERT_TRUE(read->getFreeForm());
    EXPECT_EQ(read->getFreeForm()->getName(), "freeform.triangle");
    EXPECT_EQ(read->getDisplayName(), "Triangle");
    tavo::P<CGraphicDocument> outline = read->getFreeForm()->getDocument();
    ASSERT_EQ(outline->count(), 4);
    EXPECT_NEAR(outline->elementAt(0)->getCenter().x, 0.5, 1e-9);
}

TEST(ShapeElement, ReadingKeepsWhatIsMissingAndRaisesOnAnUnknownFigure) {
    std::unique_ptr<wxXmlDocument> xml = parseXml("<document><shape><Free-Form name='freeform.none'/></shape>"
                                                  "<shape shape='ellipse'/></document>");
    ASSERT_TRUE(xml);
    tavo::P<CGraphicDocument> document = readDocument(*xml);
    ASSERT_EQ(document->count(), 2);
    auto* unknownForm = dynamic_cast<CGraphicShape*>(document->elementAt(0).get());
    auto* ellipse = dynamic_cast<CGraphicShape*>(document->elementAt(1).get());
    ASSERT_TRUE(unknownForm && ellipse);
    EXPECT_FALSE(unknownForm->getFreeForm());
    EXPECT_EQ(unknownForm->getShapeType(), CGraphicShape::Rectangle);
    EXPECT_EQ(ellipse->getShapeType(), CGraphicShape::Ellipse);
    EXPECT_EQ(ellipse->getCornerRadius(), 5.0);
    EXPECT_EQ(ellipse->getBrush().GetColour(), *wxBLACK);

    std::unique_ptr<wxXmlDocument> bad = parseXml("<document><shape shape='circle'/></document>");
    ASSERT_TRUE(bad);
    EXPECT_EQ(errorOf([&] { readDocument(*bad); }), "ShapeTypeFromXml. Unknwown type:circle");
}

TEST(ShapeElement, ClonesShareTheFreeFormAndCopyTheRest) {
    tavo::P<CGraphicShape> shape = shapeAt(5, 6, 7, 8);
    shape->setShapeType(CGraphicShape::FreeForm);
    shape->setFreeForm(getFreeFormManager()->findClone("freeform.star"));
    shape->setPenWidth(1.5);
    shape->setCornerRadius(1);
    tavo::P<CGraphicElement> copy = shape->clone();
    auto* clone = dynamic_cast<CGraphicShape*>(copy.get());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->getFreeForm().get(), shape->getFreeForm().get());
    EXPECT_EQ(clone->getPenWidth(), 1.5);
    EXPECT_EQ(clone->getCornerRadius(), 1.0);
    EXPECT_EQ(clone->getSize().x, 7.0);
    EXPECT_NE(clone->getUniqueId(), shape->getUniqueId());
    EXPECT_EQ(CSheetItemFormat::NewInstance("shape")->getType(), GraphicElementType::Shape);
}

TEST(ShapeElement, CornerRadiusScalesAndStaysWithinHalfTheShorterSide) {
    const CDoubleRect wide(0, 0, 100, 20);
    for (auto [radius, scale, expected] :
         {std::tuple{5.0, 1.0, 5.0}, {50.0, 1.0, 10.0}, {5.0, 3.0, 10.0}, {2.0, 2.0, 4.0}, {-3.0, 1.0, 0.0}})
        EXPECT_EQ(CGraphicShape::deviceCornerRadius(radius, CMatrix4::scaling(scale, scale), wide), expected)
            << radius << " at " << scale;
}

TEST(ShapeElement, ANewShapeFillsItsBoxBlackAndOpaque) {
    tavo::P<CGraphicShape> shape = shapeAt(50, 50, 40, 20);
    wxBitmap picture = drawnElement(*shape, CMatrix4());
    const wxRect ink = inkBox(picture);
    EXPECT_NEAR(ink.x, 30, 1);
    EXPECT_NEAR(ink.y, 40, 1);
    EXPECT_NEAR(ink.GetRight(), 69, 1);
    EXPECT_NEAR(ink.GetBottom(), 59, 1);
    EXPECT_EQ(pixelAt(picture, 31, 41), opaqueBlack);
    EXPECT_EQ(pixelAt(picture, 68, 58), opaqueBlack);
    EXPECT_EQ(invalidPremultipliedPixels(picture), 0);
}

TEST(ShapeElement, OutlineIsDrawnWithThePenAroundTheFill) {
    tavo::P<CGraphicShape> shape = shapeAt(50, 50, 40, 40);
    shape->setPen(wxPen(wxColour(255, 0, 0, 255), 4));
    shape->setBrush(wxBrush(wxColour(0, 0, 255, 255)));
    wxBitmap picture = drawnElement(*shape, CMatrix4());
    // The pen straddles the edges at 30 and 70.
    for (auto [x, y] : {std::pair{30, 50}, {69, 50}, {50, 30}, {50, 69}})
        EXPECT_EQ(pixelAt(picture, x, y), opaqueRed) << x << "," << y;
    EXPECT_EQ(pixelAt(picture, 50, 50), opaqueBlue);
    EXPECT_EQ(pixelAt(picture, 26, 50), clear);
}

TEST(ShapeElement, GradientRunsFromLeftToRightAndMirrorsOnlyLeftToRight) {
    for (auto [mirrorX, mirrorY, reversed] :
         {std::tuple{false, false, false}, {true, false, false}, {false, true, true}, {true, true, true}}) {
        tavo::P<CGraphicShape> shape = gradientShape();
        shape->setFlag(ElementFlag::MirrorX, mirrorX);
        shape->setFlag(ElementFlag::MirrorY, mirrorY);
        wxBitmap picture = drawnElement(*shape, CMatrix4());
        const Pixel left = pixelAt(picture, 12, 50), right = pixelAt(picture, 87, 50);
        EXPECT_TRUE(near(left, reversed ? opaqueBlue : opaqueRed, 16)) << mirrorX << mirrorY;
        EXPECT_TRUE(near(right, reversed ? opaqueRed : opaqueBlue, 16)) << mirrorX << mirrorY;
        const Pixel middle = pixelAt(picture, 50, 50);
        EXPECT_NEAR(middle[0], 128, 16);
        EXPECT_NEAR(middle[2], 128, 16);
        int green = 0;
        forEachPixel(picture, [&](int, int, const Pixel& p) { green += p[1] > 0; });
        EXPECT_EQ(green, 0);
        EXPECT_EQ(invalidPremultipliedPixels(picture), 0);
    }
}

TEST(ShapeElement, TurnsAboutItsCentreAtTheContextsScale) {
    tavo::P<CGraphicShape> shape = shapeAt(25, 25, 20, 5);
    shape->setRotation(90);
    // Doubled: a 10 x 40 device box standing upright around (50, 50).
    wxBitmap picture = drawnElement(*shape, CMatrix4::scaling(2, 2));
    const wxRect ink = inkBox(picture);
    EXPECT_NEAR(ink.x, 45, 1);
    EXPECT_NEAR(ink.width, 10, 1);
    EXPECT_NEAR(ink.y, 30, 1);
    EXPECT_NEAR(ink.height, 40, 1);
}

TEST(ShapeElement, FiguresLeaveTheirCornersEmpty) {
    struct Case {
        int type;
        Pixel atCorner;
    };
    for (auto [type, atCorner] : {Case{CGraphicShape::Rectangle, opaqueBlack},
                                  {CGraphicShape::RoundedRectangle, clear},
                                  {CGraphicShape::Ellipse, clear},
                                  {CGraphicShape::FreeForm, clear}}) {
        tavo::P<CGraphicShape> shape = shapeAt(50, 50, 40, 40);
        shape->setShapeType(type);
        shape->setCornerRadius(15); // Wine rounds corners tighter than asked: a large radius leaves (31, 31) clear
        shape->setFreeForm(getFreeFormManager()->findClone("freeform.triangle"));
        wxBitmap picture = drawnElement(*shape, CMatrix4());
        if (type == CGraphicShape::FreeForm) {
            EXPECT_EQ(pixelAt(picture, 34, 67), opaqueBlack);
        }
        EXPECT_EQ(pixelAt(picture, 31, 31), atCorner) << type;
        EXPECT_EQ(pixelAt(picture, 50, 50), opaqueBlack) << type;
    }
}

TEST(ShapeElement, TheTriangleFormPointsUpAndFollowsTheBox) {
    tavo::P<CGraphicShape> shape = shapeAt(50, 50, 40, 40);
    shape->setShapeType(CGraphicShape::FreeForm);
    shape->setFreeForm(getFreeFormManager()->findClone("freeform.triangle"));
    wxBitmap picture = drawnElement(*shape, CMatrix4());
    // Apex at (50, 30), base from (30, 70) to (70, 70): at y = 40 the triangle is 10 wide.
    for (auto [x, y, inside] : {std::tuple{50, 40, true},
                                {46, 40, true},
                                {40, 40, false},
                                {60, 40, false},
                                {35, 66, true},
                                {65, 66, true},
                                {50, 72, false}})
        EXPECT_EQ(pixelAt(picture, x, y)[3] == 255, inside) << x << "," << y;
    shape->setFlag(ElementFlag::MirrorX, true); // top to bottom: the apex goes down
    wxBitmap flipped = drawnElement(*shape, CMatrix4());
    EXPECT_EQ(pixelAt(flipped, 50, 60)[3], 255);
    EXPECT_EQ(pixelAt(flipped, 40, 60)[3], 0);
    EXPECT_EQ(pixelAt(flipped, 35, 34)[3], 255);
}

TEST(ShapeElement, DegenerateBoxesAndFormsDrawNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (auto [width, height] :
         {std::pair{0.0, 10.0}, {10.0, 0.0}, {-10.0, 10.0}, {nan, 10.0}, {10.0, inf}, {1e30, 10.0}}) {
        tavo::P<CGraphicShape> shape = shapeAt(50, 50, 10, 10);
        shape->setSize({width, height});
        wxBitmap picture = drawnElement(*shape, CMatrix4());
        EXPECT_EQ(inkBox(picture), wxRect()) << width << " x " << height;
    }
    tavo::P<CGraphicShape> withoutForm = shapeAt(50, 50, 10, 10);
    withoutForm->setShapeType(CGraphicShape::FreeForm);
    wxBitmap none = drawnElement(*withoutForm, CMatrix4());
    EXPECT_EQ(inkBox(none), wxRect());

    tavo::P<CGraphicShape> flat = shapeAt(50, 50, 10, 10);
    flat->setShapeType(CGraphicShape::FreeForm);
    flat->setFreeForm(getFreeFormManager()->findClone("freeform.triangle"));
    tavo::P<CGraphicDocument> outline = flat->getFreeForm()->getDocument();
    for (int i = 0; i < outline->count(); ++i)
        outline->elementAt(i)->setCenter({outline->elementAt(i)->getCenter().x, 0});
    wxBitmap flatPicture = drawnElement(*flat, CMatrix4());
    EXPECT_EQ(inkBox(flatPicture), wxRect());
}

TEST(ShapeElement, HitTestsSeeTheTurnedFigure) {
    tavo::P<CGraphicShape> shape = shapeAt(50, 50, 40, 10);
    shape->setShapeType(CGraphicShape::Ellipse);
    shape->setRotation(90);
    wxBitmap target = transparentPicture(10, 10);
    wxMemoryDC dc(target);
    CPaintContext context(&dc, 0);
    context.matrix = CMatrix4();
    EXPECT_FALSE(shape->isTransparentAt(50, 50, context));
    EXPECT_FALSE(shape->isTransparentAt(50, 66, context)); // standing upright: 40 high
    EXPECT_TRUE(shape->isTransparentAt(66, 50, context));  // and 10 wide
    EXPECT_TRUE(shape->isTransparentAt(46, 31, context));  // the ellipse leaves the box's corners
    EXPECT_TRUE(shape->containsPoint(50, 66));
    EXPECT_FALSE(shape->containsPoint(66, 50));
}
