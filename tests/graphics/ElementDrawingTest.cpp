/*
 * Draws single elements through a plain memory DC onto a white bitmap and checks chosen pixels,
 * with the expected positions worked out by hand from the element's size and matrix. Much of it
 * concerns extreme input: coordinates, sizes and pen widths that are huge, negative, infinite or
 * not a number must neither overflow nor hide what should show. The helpers that cut segments and
 * boxes to the visible area, and those for margins, pen widths, greys and fonts, are also tested
 * directly.
 */
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/DrawingUtilities.h"
#include "graphics/drawing/VisibleParts.h"
#include "graphics/elements/CGraphicArrow.h"
#include "graphics/elements/CGraphicCircle.h"
#include "graphics/elements/CGraphicDimension.h"
#include "graphics/elements/CGraphicLine.h"
#include "graphics/elements/CGraphicPaper.h"
#include "graphics/elements/CGraphicRectangle.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>
#include <wx/dcmemory.h>
#include <wx/fontutil.h>
#include <wx/image.h>

#include <windows.h>

using namespace graphics;

namespace {

/// Draws one element onto white through a plain memory DC and gives back the pixels.
wxImage drawn(CGraphicElement& element, const CMatrix4& matrix, int width = 160, int height = 120,
              wxPoint deviceOrigin = {0, 0}) {
    wxBitmap bitmap(width, height, 24);
    {
        // The DC must release the bitmap before it is converted, hence the inner block.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetDeviceOrigin(deviceOrigin.x, deviceOrigin.y);
        CPaintContext context(&dc, 0);
        context.matrix = matrix;
        element.draw(context);
    }
    return bitmap.ConvertToImage();
}

// Between this limit of 60 and the 200 of isWhite lies a gap, so a mid-grey pixel is neither black
// nor white and fails expectInk whichever way it was expected.
bool isBlack(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) < 60 && image.GetGreen(x, y) < 60 && image.GetBlue(x, y) < 60;
}

bool isWhite(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) > 200 && image.GetGreen(x, y) > 200 && image.GetBlue(x, y) > 200;
}

void expectInk(const wxImage& image, std::initializer_list<std::tuple<int, int, bool>> pixels) {
    for (auto [x, y, ink] : pixels)
        EXPECT_EQ(ink ? isBlack(image, x, y) : isWhite(image, x, y), true) << x << "," << y << " ink=" << ink;
}

} // namespace

TEST(ElementDrawing, RectanglesCoverWholePixelsAndIgnoreTheirTurn) {
    tavo::P<CGraphicRectangle> rectangle = CGraphicRectangle::create();
    rectangle->setSize({10.5, 10.5});
    // A square really turned by 45 degrees would leave the corners (14, 14) and (24, 24) white and
    // reach past column 25.
    rectangle->setRotation(45);
    // floorCeil of (-5.25, -5.25, 10.5, 10.5) is (-6, -6, 11, 11); moved by (20, 20): pixels 14..24.
    wxImage image = drawn(*rectangle, CMatrix4::translation(20, 20));
    // The size is rounded up by itself, not the right edge: -6 + 11 ends at 5, so column 25 stays
    // white although the exact edge lies at 25.25.
    expectInk(image,
              {{14, 14, true}, {24, 24, true}, {24, 14, true}, {25, 20, false}, {13, 20, false}, {20, 25, false}});
}

TEST(ElementDrawing, PensOfAnyStoredWidthGiveMarginsThatFit) {
    constexpr int widest = std::numeric_limits<int>::max();
    EXPECT_EQ(penMargin(wxPen(*wxBLACK, 3)), 3 + frameMargin);
    // Adding frameMargin to the largest int would overflow, so the margin has to be limited; a
    // negative width, as in the next check, counts as 0.
    EXPECT_EQ(penMargin(wxPen(*wxBLACK, widest)), largestMargin);
    EXPECT_EQ(penMargin(wxPen(*wxBLACK, -7)), frameMargin);
    const wxRect area(0, 0, 160, 120);
    // Limits must hold for margins of either sign: a huge one widens the area by largestMargin at
    // most, and a negative one never shrinks it, so the cut still starts at or left of the area.
    for (int margin : {widest, -widest}) {
        const auto cut = rectangleWithin({-1e12, -1e12, 2e12, 2e12}, area, margin);
        // Stops the test before an empty result is dereferenced below.
        ASSERT_TRUE(cut);
        EXPECT_GE(cut->GetLeft(), -largestMargin) << margin;
        EXPECT_LE(cut->GetRight(), area.GetRight() + largestMargin) << margin;
        EXPECT_LE(cut->GetLeft(), area.GetLeft()) << margin;
    }
    // What a document's "pen" with such a width gives: the rectangle still draws, and its fill shows.
    for (int width : {widest, widest - 1, -widest}) {
        tavo::P<CGraphicRectangle> rectangle = CGraphicRectangle::create();
        rectangle->setCenter({80, 60});
        rectangle->setSize({40, 40});
        rectangle->setPen(wxPen(*wxBLACK, width));
        const wxImage image = drawn(*rectangle, CMatrix4());
        EXPECT_TRUE(isBlack(image, 80, 60)) << width;
        tavo::P<CGraphicLine> line = CGraphicLine::create();
        line->setPoints({10, 60}, {150, 60});
        line->setPen(wxPen(*wxBLACK, width));
        EXPECT_TRUE(isBlack(drawn(*line, CMatrix4()), 80, 60)) << "line " << width;
    }
}

TEST(ElementDrawing, CirclesTakeTheirDiameterFromTheWidth) {
    // Width 40 gives radius 20. The points 15 above and below the centre are inked, which a height
    // of 20, with radius 10, would not reach. (76, 76) is 22.6 from the centre: inside the
    // bounding square but outside the disc.
    tavo::P<CGraphicCircle> circle = CGraphicCircle::create();
    circle->setCenter({60, 60});
    circle->setSize({40, 20});
    wxImage image = drawn(*circle, CMatrix4());
    expectInk(image, {{60, 60, true},
                      {75, 60, true},
                      {60, 45, true},
                      {60, 75, true},
                      {83, 60, false},
                      {60, 83, false},
                      {76, 76, false}});
}

TEST(ElementDrawing, HugeCirclesDrawWhatShowsAndBadOnesNothing) {
    // A picture of 160 x 120 with its middle at (80, 60); a circle of radius 1e7 whose edge passes x = 80.
    constexpr double radius = 1e7;
    const double nan = std::nan("");
    // The rows are: centre in the picture, right edge at x = 80, left edge at x = 80, and a circle
    // starting 2e7 to the right. The last three draw nothing: a diameter of 1e13, which would
    // cover the picture, and a size or centre that is not a number.
    for (auto [centre, diameter, left, middle, right] :
         {std::tuple{CDoublePoint(80, 60), 2 * radius, true, true, true},
          {CDoublePoint(80 - radius, 60), 2 * radius, true, true, false},
          {CDoublePoint(80 + radius, 60), 2 * radius, false, true, true},
          {CDoublePoint(80 + 3 * radius, 60), 2 * radius, false, false, false},
          {CDoublePoint(80, 60), 1e13, false, false, false},
          {CDoublePoint(80, 60), nan, false, false, false},
          {CDoublePoint(nan, 60), 40.0, false, false, false}}) {
        tavo::P<CGraphicCircle> circle = CGraphicCircle::create();
        circle->setCenter(centre);
        circle->setSize({diameter, diameter});
        wxImage image = drawn(*circle, CMatrix4());
        SCOPED_TRACE(testing::Message() << centre.x << " " << diameter);
        // At this radius the edge is practically straight: 55 rows from the middle it moves by 55
        // * 55 / 2e7, about 0.00015 pixels. So the probes near the top and bottom must agree with
        // the one at the centre row.
        expectInk(image, {{70, 60, left}, {70, 5, left}, {70, 115, left}, {90, 60, right}, {90, 5, right}});
        // Where the edge runs through x = 80, rounding may move it by a pixel, so a black pixel at
        // 79, 80 or 81 will do.
        if (middle != left || middle != right)
            EXPECT_TRUE(isBlack(image, 80, 60) || isBlack(image, 79, 60) || isBlack(image, 81, 60));
        else
            EXPECT_EQ(isBlack(image, 80, 60), middle);
    }
}

TEST(ElementDrawing, HugeBoxesDrawWhatShowsAndBadOnesNothing) {
    // A box whose left edge lies at x = 10 of the picture and whose other edges lie far outside it.
    constexpr double huge = 1e9;
    const double nan = std::nan("");
    // The second row has its left edge at -990 and a device origin of 1000, so it also lands on
    // column 10. It fails if the box is cut to the visible area without counting the device
    // origin.
    for (auto [centreX, side, origin, inked] : {std::tuple{10 + huge / 2, huge, 0, true},
                                                {-990 + huge / 2, huge, 1000, true},
                                                {nan, 10.0, 0, false},
                                                {80.0, std::numeric_limits<double>::infinity(), 0, false}}) {
        tavo::P<CGraphicRectangle> rectangle = CGraphicRectangle::create();
        tavo::P<CGraphicPaper> paper = CGraphicPaper::create();
        for (CGraphicElement* element : std::initializer_list<CGraphicElement*>{rectangle.get(), paper.get()}) {
            element->setCenter({centreX, 60});
            element->setSize({side, side});
            wxImage image = drawn(*element, CMatrix4(), 160, 120, {origin, 0});
            SCOPED_TRACE(testing::Message() << static_cast<int>(element->getType()) << " " << centreX);
            // Paper is grey rather than black, so any change from white counts as paint.
            auto painted = [&](int x) { return image.GetRed(x, 60) != 255 || image.GetBlue(x, 60) != 255; };
            EXPECT_FALSE(painted(9));
            EXPECT_EQ(painted(10), inked);
            EXPECT_EQ(painted(100), inked);
        }
    }
}

TEST(ElementDrawing, PaperHasABorderAndAShadow) {
    tavo::P<CGraphicPaper> paper = CGraphicPaper::create();
    paper->setTopLeft(0, 0);
    paper->setSize({99.5, 49.5});
    // Set again after the size, so that the corner is at (0, 0) whatever the resizing did to it.
    paper->setTopLeft(0, 0);
    // The box covers (0, 0, 100, 50): border grey, sheet light grey, shadow at y = 50 from x = 2 and at x = 100.
    wxImage image = drawn(*paper, CMatrix4::translation(10, 10));
    // Exact values are needed here: 100 is neither black nor white to the helpers, and 240 would
    // pass as white.
    EXPECT_EQ(image.GetRed(10, 30), 100);
    EXPECT_EQ(image.GetRed(50, 30), 240);
    // Moved by 10, the bottom shadow is row 60 from x = 12 and the right one column 110. (11, 60)
    // and (110, 10) are white because the shadow starts a little in from the corners.
    expectInk(image, {{50, 60, true}, {11, 60, false}, {110, 30, true}, {110, 10, false}, {112, 30, false}});
}

TEST(ElementDrawing, LinesUseThePenOrItsWidthInMillimetres) {
    // 1 mm at 96 dots per inch is 96 / 25.4 = 3.78 pixels, rounded to 4; 0.1 mm is 0.38 and rounds
    // to 0.
    EXPECT_EQ(penPixelsFromMm(1, 96), 4);
    EXPECT_EQ(penPixelsFromMm(0.1, 96), 0);
    tavo::P<CGraphicLine> line = CGraphicLine::create();
    line->setPoints({10, 20}, {150, 20});
    wxImage thin = drawn(*line, CMatrix4());
    expectInk(thin, {{80, 20, true}, {80, 21, false}, {80, 19, false}});
    wxMemoryDC screen;
    // The millimetres that make 7 pixels at whatever resolution this machine's DC reports, so the
    // row count below holds everywhere.
    line->setPenWidth(25.4 * 7 / screen.GetPPI().x);
    wxImage wide = drawn(*line, CMatrix4());
    int rows = 0;
    for (int y = 10; y < 30; ++y)
        rows += isBlack(wide, 80, y);
    EXPECT_EQ(rows, 7);
    // A wide line running far beyond the picture is drawn where it crosses it; one far away or at no number
    // draws nothing.
    line->setPoints({-1e8, 20}, {1e8, 20});
    expectInk(drawn(*line, CMatrix4()), {{0, 20, true}, {80, 20, true}, {159, 20, true}, {80, 40, false}});
    // The first line lies at y = 200, below the 120 rows of the picture. The second would cross
    // (80, 20) if its missing x were ignored.
    for (CDoublePoint missing : {CDoublePoint(-1e8, 200), CDoublePoint(std::nan(""), 20)}) {
        line->setPoints(missing, {1e8, missing.y});
        expectInk(drawn(*line, CMatrix4()), {{80, 20, false}, {80, 119, false}});
    }
}

TEST(VisibleParts, SegmentsAreCutToTheArea) {
    const wxRect area(0, 0, 100, 50); // x 0..100, y 0..50 at the far edges of the last pixels
    using Segment = std::pair<CDoublePoint, CDoublePoint>;
    // Example: from x = -100 to 300 the area begins a quarter of the way along and ends halfway,
    // giving x = 0 and 100. The diagonal to (60, 60) leaves at the bottom first, so it ends at
    // (50, 50). The last three pass below, lie to the right, or have no number, and give no
    // segment.
    for (auto [from, to, expected] :
         {std::tuple{CDoublePoint(10, 10), CDoublePoint(90, 40), std::optional<Segment>({{10, 10}, {90, 40}})},
          {CDoublePoint(-100, 25), CDoublePoint(300, 25), std::optional<Segment>({{0, 25}, {100, 25}})},
          {CDoublePoint(50, -50), CDoublePoint(50, 150), std::optional<Segment>({{50, 0}, {50, 50}})},
          {CDoublePoint(-10, -10), CDoublePoint(60, 60), std::optional<Segment>({{0, 0}, {50, 50}})},
          {CDoublePoint(-10, 60), CDoublePoint(200, 60), std::optional<Segment>()},
          {CDoublePoint(200, 0), CDoublePoint(300, 50), std::optional<Segment>()},
          {CDoublePoint(0, std::nan("")), CDoublePoint(10, 10), std::optional<Segment>()}}) {
        auto cut = segmentWithin(from, to, area);
        ASSERT_EQ(cut.has_value(), expected.has_value()) << from.x << "," << from.y;
        // The assertion above makes sure that expected holds a segment whenever cut does.
        if (cut) {
            EXPECT_NEAR(cut->first.x, expected->first.x, 1e-9);
            EXPECT_NEAR(cut->first.y, expected->first.y, 1e-9);
            EXPECT_NEAR(cut->second.x, expected->second.x, 1e-9);
            EXPECT_NEAR(cut->second.y, expected->second.y, 1e-9);
        }
    }
}

TEST(ElementDrawing, ArrowHeadsPointAtTheEnd) {
    tavo::P<CGraphicArrow> arrow = CGraphicArrow::create();
    arrow->setPoints({0, 0}, {100, 0});
    // Moved by (10, 20): the shaft on y = 20, the head (110, 20), (102, 25), (102, 15).
    wxImage image = drawn(*arrow, CMatrix4::translation(10, 20));
    // At x = 104 the head reaches 5 * 6 / 8 = 3.75 to each side, so rows 18 and 22 are inked and
    // 27 is not. (50, 22) shows that the shaft is thin, (98, 23) that the head starts at 102, and
    // (112, 20) that nothing goes past the tip.
    expectInk(image, {{50, 20, true},
                      {104, 22, true},
                      {104, 18, true},
                      {50, 22, false},
                      {104, 27, false},
                      {98, 23, false},
                      {112, 20, false}});
}

TEST(ElementDrawing, ArrowsAndDimensionsWithoutPixelPointsDrawNothing) {
    const double nan = std::nan("");
    tavo::P<CGraphicArrow> arrow = CGraphicArrow::create();
    tavo::P<CGraphicDimension> dimension = CGraphicDimension::create();
    // Both lines would cross the picture at y = 60. Unlike a plain line, which is cut to what
    // shows, an arrow or dimension with an end this far out is left out whole, including the head
    // or tick at the end that is in the picture.
    for (auto [from, to] :
         {std::pair{CDoublePoint(nan, 60), CDoublePoint(150, 60)}, {CDoublePoint(-1e12, 60), CDoublePoint(150, 60)}}) {
        arrow->setPoints(from, to);
        dimension->setPoints(from, to);
        SCOPED_TRACE(testing::Message() << from.x);
        expectInk(drawn(*arrow, CMatrix4()), {{80, 60, false}, {149, 60, false}});
        expectInk(drawn(*dimension, CMatrix4()), {{80, 60, false}, {150, 57, false}});
    }
}

TEST(ElementDrawing, DimensionTicksAreThreeUnitsEachWay) {
    tavo::P<CGraphicDimension> dimension = CGraphicDimension::create();
    dimension->setPoints({0, 0}, {50, 0});
    // Scaling comes first, then the move: the ends land at (10, 20) and (110, 20), and 3 units
    // become 6 pixels.
    wxImage image = drawn(*dimension, multiply(CMatrix4::scaling(2, 2), CMatrix4::translation(10, 20)));
    // Rows 15 and 25 are 5 pixels from the line, which ticks of 3 unscaled pixels would not reach;
    // row 12 is 8 away and beyond them. (60, 15) shows that there is no tick between the ends.
    expectInk(image, {{60, 20, true},
                      {10, 15, true},
                      {10, 25, true},
                      {10, 12, false},
                      {110, 15, true},
                      {110, 12, false},
                      {60, 15, false}});
}

TEST(DrawingUtilities, GreyAlphaAndQuality) {
    wxColour grey = toGrey(wxColour(255, 0, 0), greyWeights::red, greyWeights::green, greyWeights::blue, 255);
    EXPECT_EQ(grey, wxColour(76, 76, 76, 255));
    wxImage picture(4, 2);
    picture.SetRGB(wxRect(0, 0, 4, 2), 10, 20, 30);
    wxImage white(4, 2), black(4, 2);
    white.SetRGB(wxRect(0, 0, 4, 2), 255, 255, 255);
    // The alpha passed in, 128, is reached where the mask's red is 255; red 0 gives alpha 0. The
    // black mask needs no filling, since a new wxImage starts out black.
    for (auto [mask, alpha] : {std::pair{&white, 128}, {&black, 0}}) {
        // The caller owns the returned bitmap, so the unique_ptr frees it.
        std::unique_ptr<wxBitmap> result(alphaFromRedChannel(wxBitmap(picture), wxBitmap(*mask), 128));
        wxImage image = result->ConvertToImage();
        ASSERT_TRUE(image.HasAlpha());
        EXPECT_EQ(image.GetAlpha(3, 1), alpha);
    }
    wxPen pen(*wxRED, 2, wxPENSTYLE_DOT);
    wxMemoryDC dc;
    // A width of 0 mm, or one too small to matter, keeps the pen's own width of 2.
    EXPECT_EQ(penWidthFromMm(dc, pen, 0).GetWidth(), 2);
    EXPECT_EQ(penWidthFromMm(dc, pen, 0.00005).GetWidth(), 2);
    // One inch replaces the width, but the dotted style has to survive.
    EXPECT_EQ(penWidthFromMm(dc, pen, 25.4).GetStyle(), wxPENSTYLE_DOT);
    wxFont font(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    // Read from the native Windows font description, as wxFont has no quality property of its own;
    // the copy keeps the point size.
    EXPECT_EQ(copyFontWithQuality(font).GetNativeFontInfo()->lf.lfQuality, NONANTIALIASED_QUALITY);
    EXPECT_EQ(copyFontWithQuality(font).GetPointSize(), 10);
}
