/*
 * Draws shapes and text through effect device contexts into small, fully transparent pictures and
 * then reads back single pixels, the box of inked pixels and the count of pixels that break
 * premultiplied alpha. Each test keeps its device contexts in an inner block, so they are
 * destroyed before the picture is read. The drawing goes either straight through a memory effect
 * DC or through a graphics-context DC stacked on a memory DC.
 */
#include "graphics/drawing/FontFallback.h"
#include "graphics/drawing/TEffectDC.h"
#include "tests/graphics/PictureTesting.h"
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <wx/dcmemory.h>
#include <wx/rawbmp.h>

namespace {

using graphics::TEffectDC;
using namespace picture_testing;

TEST(EffectDCPixels, BlackCircleIsSolidOpaqueDisc) {
    wxBitmap picture = transparentPicture(40, 40);
    {
        TEffectDC<wxMemoryDC, wxBitmap&> dc(picture);
        dc.SetBrush(*wxBLACK_BRUSH);
        dc.DrawCircle(20, 20, 10);
    }
    for (auto [x, y] : {std::pair{20, 20}, {13, 20}, {27, 20}, {20, 13}, {20, 27}})
        EXPECT_EQ(pixelAt(picture, x, y), (Pixel{0, 0, 0, 255})) << x << "," << y;
    // (12, 12) lies inside the circle's bounding square but 8 * 1.41 = 11.3 from the centre, so it
    // tells a disc of radius 10 from a square.
    for (auto [x, y] : {std::pair{2, 2}, {20, 5}, {35, 20}, {12, 12}})
        EXPECT_EQ(pixelAt(picture, x, y), (Pixel{0, 0, 0, 0})) << x << "," << y;
    // The outline pixels count as well: columns 10 to 30 inclusive make 21, not 20.
    EXPECT_EQ(inkBox(picture), wxRect(10, 10, 21, 21));
}

TEST(EffectDCPixels, GdiShapesComeOutOpaqueUnderEveryRasterOperationAndMapping) {
    struct Case {
        wxRasterOperationMode rop;
        wxPoint origin;
        double scale;
        wxRect ink;
    };
    // The ink box is in device pixels: scale first, then origin. With origin (2, 2) and scale 2
    // the corner is 5 * 2 + 2 = 12.
    for (const Case& c : {Case{wxCOPY, {0, 0}, 1.0, {5, 5, 10, 10}}, Case{wxOR, {0, 0}, 1.0, {5, 5, 10, 10}},
                          Case{wxCOPY, {7, 3}, 1.0, {12, 8, 10, 10}}, Case{wxOR, {2, 2}, 2.0, {12, 12, 21, 21}}}) {
        wxBitmap picture = transparentPicture(40, 40);
        {
            TEffectDC<wxMemoryDC, wxBitmap&> dc(picture);
            dc.SetLogicalFunction(c.rop);
            dc.SetDeviceOrigin(c.origin.x, c.origin.y);
            dc.SetUserScale(c.scale, c.scale);
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(wxColour(255, 0, 0)));
            dc.DrawRectangle(5, 5, 10, 10);
        }
        EXPECT_EQ(inkBox(picture), c.ink) << c.rop << " origin " << c.origin.x << " scale " << c.scale;
        EXPECT_EQ(pixelAt(picture, c.ink.x, c.ink.y), (Pixel{255, 0, 0, 255}));
        EXPECT_EQ(pixelAt(picture, c.ink.GetRight(), c.ink.GetBottom()), (Pixel{255, 0, 0, 255}));
        EXPECT_EQ(invalidPremultipliedPixels(picture), 0);
    }
}

// Alpha 0 in pen and brush must leave no trace, not even colour in pixels of alpha 0; an empty
// rectangle stands for no ink.
TEST(EffectDCPixels, TransparentColoursLeaveThePictureAsItWas) {
    wxBitmap picture = transparentPicture(30, 30);
    {
        TEffectDC<wxMemoryDC, wxBitmap&> dc(picture);
        dc.SetPen(wxPen(wxColour(0, 0, 255, 0), 3));
        dc.SetBrush(wxBrush(wxColour(0, 255, 0, 0)));
        dc.DrawRectangle(5, 5, 20, 20);
    }
    EXPECT_EQ(inkBox(picture), wxRect());
    EXPECT_EQ(invalidPremultipliedPixels(picture), 0);
}

TEST(EffectDCPixels, TextAndOverlapsStayValidPremultiplied) {
    wxBitmap picture = transparentPicture(120, 40);
    {
        TEffectDC<wxMemoryDC, wxBitmap&> dc(picture);
        dc.SetLogicalFunction(wxOR);
        // Premultiplied, blue 200 at alpha 128 is stored as about 100; a channel above its pixel's
        // alpha would be invalid.
        dc.SetBrush(wxBrush(wxColour(0, 0, 200, 128)));
        dc.DrawEllipse(0, 0, 60, 40);
        dc.SetFont(wxFont(wxFontInfo(18).FaceName("Arial")));
        dc.SetTextForeground(wxColour(250, 250, 0));
        dc.DrawText("Opaque", 10, 8);
    }
    EXPECT_EQ(invalidPremultipliedPixels(picture), 0);
    EXPECT_FALSE(inkBox(picture).IsEmpty());
}

TEST(EffectDCPixels, MissingFontFallsBackAndDrawsInk) {
    const wxString missing = "No Such Face 4711";
    // The rest proves nothing if the face exists on this machine, so the test stops here in that
    // case.
    ASSERT_FALSE(graphics::isFaceInstalled(missing));
    const wxFont font(wxFontInfo(20).FaceName(missing));
    EXPECT_TRUE(graphics::isFaceInstalled(graphics::withInstalledFace(font).GetFaceName()));
    // The fallback is a new font; the one passed in keeps its face name.
    EXPECT_EQ(font.GetFaceName(), missing);

    wxBitmap picture = transparentPicture(200, 60);
    {
        wxMemoryDC memory(picture);
        // Declared after the memory DC it draws on, so it is destroyed first.
        TEffectDC<wxGCDC, wxMemoryDC&> dc(memory);
        dc.SetFont(font);
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText("Credits", 10, 10);
    }
    const wxRect ink = inkBox(picture);
    // The fallback face can differ between machines, so the bounds on the ink are loose.
    EXPECT_GT(ink.GetWidth(), 40);
    EXPECT_GT(ink.GetHeight(), 8);
    EXPECT_GE(ink.GetLeft(), 10);
    EXPECT_EQ(invalidPremultipliedPixels(picture), 0);
}

TEST(EffectDCPixels, GraphicsContextOverAnEffectDCDrawsOpaqueShapes) {
    wxBitmap picture = transparentPicture(40, 40);
    {
        TEffectDC<wxMemoryDC, wxBitmap&> memory(picture);
        TEffectDC<wxGCDC, wxMemoryDC&> dc(memory);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxBLACK_BRUSH);
        dc.DrawRectangle(10, 10, 20, 20);
    }
    EXPECT_EQ(pixelAt(picture, 20, 20), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(picture, 2, 2), (Pixel{0, 0, 0, 0}));
}

} // namespace
