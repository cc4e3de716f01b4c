/*
 * Checks the geometry of picture painting, of the matrix that places a source on an element, of
 * the right-angle test and of text wrapping. The picture tests draw nothing: a painter subclass
 * overrides the two drawing calls and records each request, so that the rectangles computed by the
 * base class can be compared as plain values. The order of the recorded requests counts wherever
 * whole lists are compared. The wrapping test measures with a real font and derives its width
 * limit from that measurement.
 */
#include "graphics/drawing/CImagePainter.h"
#include "graphics/drawing/CPaintToDC.h"
#include "graphics/drawing/CTextWrapper.h"
#include "graphics/drawing/RightAngles.h"
#include "graphics/elements/CGraphicRectangle.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace graphics;

namespace {

// One drawing request of the painter: where, which part of the picture, at its own size or stretched.
struct Piece {
    wxRect dest;
    wxRect source;
    bool scaled;
    bool operator==(const Piece&) const = default;
};

// GoogleTest finds this operator through the type's namespace and uses it to print readable
// rectangles when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Piece& p) {
    return out << (p.scaled ? "scaled " : "unscaled ") << p.dest.x << "," << p.dest.y << " " << p.dest.width << "x"
               << p.dest.height << " from " << p.source.x << "," << p.source.y << " " << p.source.width << "x"
               << p.source.height;
}

class CRecordingPainter : public CImagePainter {
public:
    void drawUnscaled(const wxPoint& dest, const wxBitmap& bitmap, const wxRect* source, bool) override {
        // A null source stands for the whole bitmap. An unscaled request carries only a position,
        // so its target size is taken from the source part; both kinds of request then compare in
        // the same form.
        const wxRect part = source ? *source : wxRect(bitmap.GetSize());
        pieces.push_back({wxRect(dest, part.GetSize()), part, false});
    }
    void drawScaled(const wxRect& dest, const wxBitmap& bitmap, const wxRect* source, bool) override {
        pieces.push_back({dest, source ? *source : wxRect(bitmap.GetSize()), true});
    }
    std::vector<Piece> pieces;
};

// Every call uses a fresh painter, so the returned list holds the requests of this one paintRect
// call and nothing from an earlier one.
std::vector<Piece> painted(const wxBitmap& bitmap, const wxRect& dest, PixelMargins margins, int overlap = 0) {
    CRecordingPainter painter;
    painter.overlap = overlap;
    painter.paintRect(dest, bitmap, margins);
    return painter.pieces;
}

TEST(ImagePainter, DrawsPlainPicturesOnceUnscaledOrStretched) {
    const wxBitmap picture(40, 40);
    EXPECT_EQ(painted(picture, {10, 10, 40, 40}, {}), (std::vector<Piece>{{{10, 10, 40, 40}, {0, 0, 40, 40}, false}}));
    EXPECT_EQ(painted(picture, {10, 10, 80, 20}, {}), (std::vector<Piece>{{{10, 10, 80, 20}, {0, 0, 40, 40}, true}}));
}

TEST(ImagePainter, NineSlicesKeepTheCornersAndStretchEdgesAndCentre) {
    const wxBitmap picture(30, 30);
    // The order is corners clockwise from the top left, then left, right, top and bottom edge,
    // then the centre. With margins of 10 in a 100 x 50 target, the centre is 100 - 20 = 80 wide
    // and 50 - 20 = 30 high.
    const std::vector<Piece> expected = {
        {{0, 0, 10, 10}, {0, 0, 10, 10}, false},     {{90, 0, 10, 10}, {20, 0, 10, 10}, false},
        {{90, 40, 10, 10}, {20, 20, 10, 10}, false}, {{0, 40, 10, 10}, {0, 20, 10, 10}, false},
        {{0, 10, 10, 30}, {0, 10, 10, 10}, true},    {{90, 10, 10, 30}, {20, 10, 10, 10}, true},
        {{10, 0, 80, 10}, {10, 0, 10, 10}, true},    {{10, 40, 80, 10}, {10, 20, 10, 10}, true},
        {{10, 10, 80, 30}, {10, 10, 10, 10}, true}};
    EXPECT_EQ(painted(picture, {0, 0, 100, 50}, {10, 10, 10, 10}), expected);

    // Overlap lengthens an edge at both ends but leaves its thickness alone: the left edge goes
    // from y 10, height 30 to y 9, height 32. The centre grows on all four sides.
    const std::vector<Piece> overlapping = painted(picture, {0, 0, 100, 50}, {10, 10, 10, 10}, 1);
    ASSERT_EQ(overlapping.size(), 9u);
    EXPECT_EQ(overlapping[4].dest, wxRect(0, 9, 10, 32));
    EXPECT_EQ(overlapping[6].dest, wxRect(9, 0, 82, 10));
    EXPECT_EQ(overlapping[8].dest, wxRect(9, 9, 82, 32));

    // The second and fourth margins are top and bottom. With no side margins, corners and side
    // edges have no width and drop out, leaving three full-width strips.
    const std::vector<Piece> topAndBottom = painted(picture, {0, 0, 100, 50}, {0, 10, 0, 10});
    EXPECT_EQ(topAndBottom, (std::vector<Piece>{{{0, 0, 100, 10}, {0, 0, 30, 10}, true},
                                                {{0, 40, 100, 10}, {0, 20, 30, 10}, true},
                                                {{0, 10, 100, 30}, {0, 10, 30, 10}, true}}));
}

TEST(ImagePainter, PiecesWithoutSizeOrOutsideThePictureAreLeftOut) {
    const wxBitmap picture(30, 30);
    EXPECT_TRUE(painted(picture, {0, 0, 0, 50}, {}).empty());
    EXPECT_TRUE(painted(picture, {0, 0, -20, 50}, {10, 10, 10, 10}).empty());
    EXPECT_TRUE(painted(wxBitmap(), {0, 0, 20, 20}, {}).empty());
    // Margins wider than the picture: only the corners that lie inside it remain.
    for (const Piece& piece : painted(picture, {0, 0, 100, 100}, {25, 25, 25, 25}))
        EXPECT_TRUE(isInsidePicture(piece.source, picture.GetSize())) << piece;

    CRecordingPainter painter;
    painter.tileRect({0, 0, 50, 50}, wxBitmap());
    // NaN and 1e300 fit no int, and converting them would be undefined behaviour, so such a
    // rectangle has to be dropped before it becomes pixels.
    painter.paint({std::nan(""), 0, 10, 10}, picture, {}, 0);
    painter.paint({0, 0, 1e300, 10}, picture, {}, 0);
    EXPECT_TRUE(painter.pieces.empty());
}

TEST(ImagePainter, TilesAreCutAtTheRightAndBottom) {
    CRecordingPainter painter;
    // Columns start at 0, 30 and 60 and rows at 0 and 20, which leaves 10 pixels for the last of
    // each. Tiles there take a smaller source part instead of being squeezed.
    painter.tileRect({0, 0, 70, 30}, wxBitmap(30, 20));
    std::vector<std::string> sizes;
    for (const Piece& piece : painter.pieces)
        sizes.push_back(std::to_string(piece.dest.x) + "," + std::to_string(piece.dest.y) + ":" +
                        std::to_string(piece.source.width) + "x" + std::to_string(piece.source.height));
    EXPECT_EQ(sizes, (std::vector<std::string>{"0,0:30x20", "30,0:30x20", "60,0:10x20", "0,20:30x10", "30,20:30x10",
                                               "60,20:10x10"}));
}

TEST(ImagePainter, RepeatedEdgesKeepThePieceHeightAndCutTheLastOne) {
    CRecordingPainter painter;
    painter.edgeMode = CImagePainter::Repeated;
    painter.paintRect({0, 0, 45, 30}, wxBitmap(30, 30), {10, 10, 10, 10});
    // The top edge spans 45 - 20 = 25 pixels, hence 10 + 10 + 5. The x range from 10 up to 35
    // keeps the two top corners out of the list.
    std::vector<int> topWidths;
    for (const Piece& piece : painter.pieces)
        if (!piece.scaled && piece.dest.y == 0 && piece.dest.x >= 10 && piece.dest.x < 35)
            topWidths.push_back(piece.source.width);
    EXPECT_EQ(topWidths, (std::vector<int>{10, 10, 5}));
}

TEST(PaintToDC, PlacesTheSourceCentreOnTheTargetTurnedAndMirrored) {
    tavo::P<CGraphicRectangle> element = CGraphicRectangle::create();
    element->setRotation(90);
    element->setFlag(ElementFlag::MirrorY, true);
    // The target centre (20, 20) is doubled to (40, 40), and the offset of one becomes two, giving
    // (40, 38). The 4 x 4 source is not stretched to the 20 x 20 target. Mirroring has to come
    // before the turn; the other way round, y would be 42.
    CPaintToDC paint(nullptr, CMatrix4::scaling(2, 2), *element, {10, 10, 20, 20}, {0, 0, 4, 4});
    // Source (3, 2) is one right of the centre: mirrored left, turned a quarter clockwise: up.
    const CDoublePoint p = transformPoint(paint.getMatrix(), {3, 2});
    EXPECT_NEAR(p.x, 40, 1e-9);
    EXPECT_NEAR(p.y, 38, 1e-9);
}

TEST(RightAngles, TruncatedDegreesThatAreMultiplesOf90) {
    // The fraction is cut off before the test: 90.9 counts as 90 and passes, 89.9 counts as 89 and
    // fails.
    for (auto [degrees, expected] : {std::pair{-90.0, true},
                                     {0.0, true},
                                     {360.0, true},
                                     {-180.5, true},
                                     {90.9, true},
                                     {89.9, false},
                                     {45.0, false},
                                     {std::nan(""), false}})
        EXPECT_EQ(isMultipleOf90(degrees), expected) << degrees;
}

TEST(TextWrapper, BreaksBeforeTheWordThatWouldOverflow) {
    const wxFont font(wxFontInfo(12).FaceName("Arial"));
    tavo::P<CTextWrapper> wrapper = tavo::makeP<CTextWrapper>(font);
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    dc.SetFont(font);
    // The limit is measured in the wrapper's own font, so the test does not depend on the metrics
    // of the machine's Arial.
    const int twoWords = dc.GetTextExtent("alpha beta ").GetWidth();
    EXPECT_EQ(wrapper->wrap("alpha beta gamma", twoWords + 2), "alpha beta \ngamma");
    // A word wider than the limit is not split, and the break still goes before it, even at the
    // start of the text. The result therefore begins with an empty line.
    EXPECT_EQ(wrapper->wrap("unbreakable", 5), "\nunbreakable");
    EXPECT_EQ(wrapper->wrap("one\ntwo", 1000), "one\ntwo");
}

} // namespace
