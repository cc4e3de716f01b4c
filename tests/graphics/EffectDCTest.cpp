/*
 * Checks how an effect DC changes what is selected into it or drawn with it: mask mode, greyscale,
 * fixed pens and brushes, font caching and text on a circle. Most checks set a mode, select a tool
 * and read back what the DC really holds; the others look at the pixels drawn. The mode has to be
 * set before the tool is selected or the drawing made.
 */
#include "graphics/drawing/TEffectDC.h"
#include "graphics/drawing/TEffectGraphicsContext.h"
#include "tests/graphics/PictureTesting.h"
#include <gtest/gtest.h>
#include <wx/image.h>

using namespace graphics;
using namespace picture_testing;

namespace {

using MemoryEffectDC = TEffectDC<wxMemoryDC, wxBitmap&>;

TEST(EffectDC, MaskModeSelectsWhiteKeepingWidthAndStyle) {
    wxBitmap bitmap(10, 10);
    MemoryEffectDC dc(bitmap);
    dc.setMaskMode(true);
    dc.SetPen(wxPen(wxColour(255, 0, 0), 3, wxPENSTYLE_DOT));
    EXPECT_EQ(dc.GetPen().GetColour(), *wxWHITE);
    EXPECT_EQ(dc.GetPen().GetWidth(), 3);
    EXPECT_EQ(dc.GetPen().GetStyle(), wxPENSTYLE_DOT);
    // The colour turns white but the transparent style stays, so a shape without a fill has none
    // in the mask either.
    dc.SetBrush(wxBrush(wxColour(0, 255, 0), wxBRUSHSTYLE_TRANSPARENT));
    EXPECT_EQ(dc.GetBrush().GetColour(), *wxWHITE);
    EXPECT_EQ(dc.GetBrush().GetStyle(), wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(wxColour(0, 0, 255));
    EXPECT_EQ(dc.GetTextForeground(), wxColour(255, 255, 255, 255));
}

TEST(EffectDC, GreyscaleAndTextColoursAreOpaque) {
    wxBitmap bitmap(10, 10);
    MemoryEffectDC dc(bitmap);
    dc.SetTextForeground(wxColour(10, 20, 30, 128));
    // The alpha of 128 is dropped: text colours are always stored with alpha 255.
    EXPECT_EQ(dc.GetTextForeground(), wxColour(10, 20, 30, 255));
    dc.setGreyscale(true);
    dc.SetBrush(wxBrush(wxColour(255, 0, 0), wxBRUSHSTYLE_CROSSDIAG_HATCH));
    // The result agrees with a red weight of 0.299: 255 * 0.299 = 76.2, cut to 76.
    EXPECT_EQ(dc.GetBrush().GetColour(), wxColour(76, 76, 76));
    EXPECT_EQ(dc.GetBrush().GetStyle(), wxBRUSHSTYLE_CROSSDIAG_HATCH);
    dc.SetTextForeground(wxColour(255, 0, 0));
    EXPECT_EQ(dc.GetTextForeground(), wxColour(76, 76, 76, 255));
}

TEST(EffectDC, FixedPenIgnoresLaterPensUntilUnfixed) {
    wxBitmap bitmap(10, 10);
    MemoryEffectDC dc(bitmap);
    const wxPen fixed(wxColour(1, 2, 3), 4);
    dc.setFixedPen(&fixed);
    dc.SetPen(wxPen(wxColour(9, 9, 9), 1));
    EXPECT_EQ(dc.GetPen().GetColour(), wxColour(1, 2, 3));
    dc.setFixedPen(nullptr);
    EXPECT_FALSE(dc.isPenFixed());
    // Unfixing brings back no earlier pen and not the one refused meanwhile; the fixed pen stays
    // selected until the next SetPen.
    EXPECT_EQ(dc.GetPen().GetColour(), wxColour(1, 2, 3));
    dc.SetPen(wxPen(wxColour(9, 9, 9), 1));
    EXPECT_EQ(dc.GetPen().GetColour(), wxColour(9, 9, 9));
}

TEST(EffectDC, GraphicsDCTakesOverMaskModeAndFixedBrush) {
    wxBitmap bitmap = transparentPicture(10, 10);
    MemoryEffectDC memory(bitmap);
    memory.setMaskMode(true);
    const wxBrush fixed(wxColour(5, 6, 7));
    memory.setFixedBrush(&fixed);
    // The state is taken over on construction, so the modes have to be set on the memory DC before
    // this line.
    TEffectDC<wxGCDC, wxMemoryDC&> dc(memory);
    EXPECT_TRUE(dc.isMaskMode());
    EXPECT_TRUE(dc.isBrushFixed());
    EXPECT_FALSE(dc.isPenFixed());
    // The fixed brush keeps its own colour although mask mode is on, which would make an ordinary
    // brush white.
    EXPECT_EQ(dc.GetBrush().GetColour(), wxColour(5, 6, 7));
    EXPECT_TRUE(TEffectGraphicsContext::create(dc)->context() != nullptr);
}

TEST(EffectDC, FontCachingSkipsAnUnchangedFont) {
    wxBitmap bitmap(10, 10);
    MemoryEffectDC dc(bitmap);
    const wxFont first(wxFontInfo(12).FaceName("Arial"));
    dc.SetFont(first);
    dc.setFontCaching(true);
    dc.SetFont(wxFont(wxFontInfo(12).FaceName("Arial")));
    // IsSameAs compares the shared font data, not the attributes, so it holds only if the equal
    // but separately built font was never selected.
    EXPECT_TRUE(dc.GetFont().IsSameAs(first));
    dc.SetFont(wxFont(wxFontInfo(14).FaceName("Arial")));
    EXPECT_EQ(dc.GetFont().GetPointSize(), 14);
}

TEST(EffectDC, MaskModeBitmapsBecomeTheirShape) {
    wxImage masked(4, 1);
    masked.SetRGB(wxRect(0, 0, 4, 1), 10, 200, 10);
    masked.SetRGB(0, 0, 255, 0, 255);
    masked.SetMaskColour(255, 0, 255);
    wxImage plain(4, 1);
    // The masked picture's left pixel has the mask colour and comes out black, its others white.
    // The plain picture has no mask, so it turns white throughout, although its own pixels are
    // black.
    for (const auto& [picture, left] :
         {std::pair{wxBitmap(masked), Pixel{0, 0, 0, 255}}, std::pair{wxBitmap(plain), Pixel{255, 255, 255, 255}}}) {
        wxBitmap target = transparentPicture(6, 3);
        {
            MemoryEffectDC dc(target);
            dc.setMaskMode(true);
            dc.DrawBitmap(picture, 1, 1, false);
        }
        // The bitmap is drawn at (1, 1), so this is its pixel 0 and the next check its pixel 1.
        EXPECT_EQ(pixelAt(target, 1, 1), left);
        EXPECT_EQ(pixelAt(target, 2, 1), (Pixel{255, 255, 255, 255}));
        EXPECT_EQ(pixelAt(target, 0, 0)[3], 0);
    }
}

TEST(EffectDC, CircleTextStopsBelowTheSmallestRadius) {
    wxBitmap bitmap = transparentPicture(80, 80);
    MemoryEffectDC dc(bitmap);
    dc.SetFont(wxFont(wxFontInfo(10).FaceName("Arial")));
    // The run comes back marked as stopped, with its radius still 14.
    const CircleTextRun small = dc.drawTextOnCircle("abc", 40, 40, {14, 0, 0, 0, false});
    EXPECT_TRUE(small.stopped);
    EXPECT_EQ(small.radius, 14);
    dc.setCircleText(true, static_cast<int>(CircleDirection::Convex));
    dc.setCircleRadius(30);
    dc.setCircleCenter({40, 40});
    // With circle text on, an ordinary DrawText follows the circle and moves the angle forward.
    dc.DrawText("Circle", 0, 0);
    EXPECT_GT(dc.getCircleAngle(), 0);
    EXPECT_FALSE(inkBox(bitmap).IsEmpty());
}

} // namespace
