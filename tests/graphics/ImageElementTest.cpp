/*
 * Checks how an image element turns its picture into pixels. Most tests build a 20 x 10 picture in
 * a box of the same size centred at (50, 50), draw it into a transparent tile and probe single
 * pixels or the bounds of the ink. At scale 1 that box covers x 40..59 and y 45..54, which is
 * where the expected coordinates come from. Others look at the store of prepared pictures or send
 * the element through a document.
 */
#include "core/object/InterfaceCast.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/TEffectDC.h"
#include "graphics/elements/CGraphicImage.h"
#include "tests/graphics/DocumentXml.h"
#include "tests/graphics/PictureTesting.h"
#include <gtest/gtest.h>
#include <wx/image.h>

using namespace graphics;
using namespace picture_testing;

namespace {

// Four channels in the order red, green, blue, alpha; index 3 is the alpha that some tests read
// alone.
const Pixel opaqueRed{255, 0, 0, 255}, opaqueBlue{0, 0, 255, 255}, clear{0, 0, 0, 0};

// 20 x 10 pixels: the top half red, the bottom half blue.
wxBitmap halves() {
    wxImage image(20, 10);
    image.SetRGB(wxRect(0, 0, 20, 5), 255, 0, 0);
    image.SetRGB(wxRect(0, 5, 20, 5), 0, 0, 255);
    // A depth of 24 leaves no alpha channel, so the drawing code itself has to make these pixels
    // opaque in the tile.
    return wxBitmap(image, 24);
}

tavo::P<CGraphicImage> imageElement(bool withPicture = true) {
    tavo::P<CGraphicImage> element = CGraphicImage::create();
    element->setCenter({50, 50});
    element->setSize({20, 10});
    if (withPicture)
        element->setBitmap(halves());
    return element;
}

// Draws the element into a transparent 100 x 100 tile through an effect DC, as the credits are drawn.
wxBitmap drawnTile(CGraphicImage& element, double scale = 1.0, int decorationMode = decoration::final) {
    wxBitmap tile = transparentPicture(100, 100);
    {
        // The inner scope destroys the DC before the tile is returned. A bitmap still selected
        // into a memory DC should not be read or copied.
        TEffectDC<wxMemoryDC, wxBitmap&> dc(tile);
        CPaintContext context(&dc, 0);
        context.matrix = CMatrix4::scaling(scale, scale);
        context.decorationMode = decorationMode;
        element.draw(context);
    }
    return tile;
}

TEST(ImageElement, PreparesEachSizeOnceAndAgainAfterATurn) {
    tavo::P<CGraphicImage> element = imageElement();
    drawnTile(*element);
    drawnTile(*element);
    // storedCount is a running total of preparations, so an unchanged count after a repeated draw
    // shows that the stored picture was used again.
    EXPECT_EQ(element->getPrepared().storedCount(), 1u);
    drawnTile(*element, 2.0);
    EXPECT_EQ(element->getPrepared().storedCount(), 2u);
    drawnTile(*element, 2.0);
    EXPECT_EQ(element->getPrepared().storedCount(), 2u);
    element->setRotation(90);
    drawnTile(*element, 2.0);
    EXPECT_EQ(element->getPrepared().storedCount(), 3u);
    // The total reached 3 but one is held: turning the element discarded the pictures prepared for
    // the old angle.
    EXPECT_EQ(element->getPrepared().size(), 1u);
}

TEST(ImageElement, OpaquePicturesComeOutOpaqueUnturnedAndTurned) {
    tavo::P<CGraphicImage> element = imageElement();
    wxBitmap flat = drawnTile(*element);
    EXPECT_EQ(inkBox(flat), wxRect(40, 45, 20, 10));
    // Row 46 lies in the upper half (45..49) and row 53 in the lower (50..54).
    EXPECT_EQ(pixelAt(flat, 45, 46), opaqueRed);
    EXPECT_EQ(pixelAt(flat, 45, 53), opaqueBlue);

    element->setRotation(90); // the top of the picture turns to the right
    wxBitmap turned = drawnTile(*element);
    EXPECT_EQ(pixelAt(turned, 53, 50), opaqueRed);
    EXPECT_EQ(pixelAt(turned, 47, 50), opaqueBlue);
    // The turned box spans x 45..54 and y 40..59, so this pixel is covered only after the turn,
    // while (40, 50) below was covered before it and must now be clear.
    EXPECT_EQ(pixelAt(turned, 50, 42)[3], 255);
    EXPECT_EQ(pixelAt(turned, 40, 50), clear);
    // In premultiplied pixels no colour channel may exceed the alpha; the turned edges are where
    // blending could break that.
    EXPECT_EQ(invalidPremultipliedPixels(turned), 0);
}

TEST(ImageElement, MirroringAppliesOnlyToTurnedPictures) {
    tavo::P<CGraphicImage> element = imageElement();
    element->setFlag(ElementFlag::MirrorX, true);
    wxBitmap flat = drawnTile(*element);
    EXPECT_EQ(pixelAt(flat, 45, 46), opaqueRed);

    element->setRotation(90);
    wxBitmap turned = drawnTile(*element);
    // Without the flag the turned picture has red at x 53; mirrored, the two colours change sides.
    EXPECT_EQ(pixelAt(turned, 47, 50), opaqueRed);
    EXPECT_EQ(pixelAt(turned, 53, 50), opaqueBlue);
}

TEST(ImageElement, GreysUncolouredPicturesAndKeepsTheOwnSizeByZoom) {
    tavo::P<CGraphicImage> element = imageElement();
    element->setColoured(false);
    wxBitmap grey = drawnTile(*element);
    // Pure red weighs 0.299 in the usual luminance formula: 255 * 0.299 = 76.2, stored as 76, with
    // the alpha unchanged.
    EXPECT_EQ(pixelAt(grey, 45, 46), (Pixel{76, 76, 76, 255}));

    element->setColoured(true);
    element->setNoScale(true);
    wxBitmap tile = transparentPicture(100, 100);
    {
        TEffectDC<wxMemoryDC, wxBitmap&> dc(tile);
        CPaintContext context(&dc, 0);
        // The box corner (40, 45) scales to (60, 67.5) and lands on pixel (60, 67). The picture
        // keeps its 20 x 10 pixels there, while the scaled case below grows to 30 x 15.
        context.matrix = CMatrix4::scaling(1.5, 1.5);
        context.unitMode = unitMode::zoom;
        element->draw(context);
    }
    EXPECT_EQ(inkBox(tile), wxRect(60, 67, 20, 10)); // unscaled, at the top-left of the box
    wxBitmap scaled = drawnTile(*element, 1.5);      // unit mode by resolution: scaled to the box
    EXPECT_EQ(inkBox(scaled), wxRect(60, 67, 30, 15));
}

TEST(ImageElement, EmptyElementsDrawOnlyInEditingViews) {
    tavo::P<CGraphicImage> element = imageElement(false);
    wxBitmap final = drawnTile(*element);
    EXPECT_EQ(inkBox(final), wxRect());
    wxBitmap editing = drawnTile(*element, 1.0, decoration::editing);
    // The top-left pixel of the box shows the placeholder that editing views draw for an element
    // without a picture.
    EXPECT_EQ(pixelAt(editing, 40, 45), (Pixel{191, 191, 191, 255}));
    EXPECT_EQ(element->getHint(), "Double click to load an image");
}

TEST(ImageElement, SizesWithoutPixelsDrawNothing) {
    tavo::P<CGraphicImage> element = imageElement();
    // The scales give a box without area, a negative one, one too large for any bitmap and one
    // that is not a number. Each must end without a mark on the tile.
    for (double scale : {0.0, -1.0, 1e12, std::nan("")}) {
        wxBitmap tile = drawnTile(*element, scale);
        EXPECT_EQ(inkBox(tile), wxRect()) << scale;
    }
    // The side margins total 60 pixels against a picture 20 wide, which leaves no middle part.
    // What appears is left open; the pixels must merely be valid.
    element->setMargins({30, 30, 30, 30}); // wider than the picture
    wxBitmap tile = drawnTile(*element);
    EXPECT_EQ(invalidPremultipliedPixels(tile), 0);
}

TEST(ImageElement, MarginsSliceThePictureIntoSmallerBoxes) {
    wxImage frame(20, 20);
    frame.SetRGB(wxRect(0, 0, 20, 20), 0, 0, 255);
    frame.SetRGB(wxRect(5, 5, 10, 10), 255, 0, 0);
    tavo::P<CGraphicImage> element = CGraphicImage::create();
    element->setCenter({50, 50});
    // The box spans x 42..57 and y 30..69. With 5 pixels kept on either side, the middle shrinks
    // to 16 - 10 = 6 columns, 47..52, so x 43 is frame and x 50 is centre.
    element->setSize({16, 40}); // narrower than the picture: sliced, the 5-pixel frame kept
    element->setBitmap(wxBitmap(frame, 24));
    element->setMargins({5, 5, 5, 5});
    wxBitmap tile = drawnTile(*element);
    EXPECT_EQ(pixelAt(tile, 43, 50), opaqueBlue);
    EXPECT_EQ(pixelAt(tile, 50, 50), opaqueRed);
    EXPECT_EQ(pixelAt(tile, 50, 32), opaqueBlue);
}

TEST(ImageElement, DocumentsKeepThePictureMarginsAndFileName) {
    tavo::P<CGraphicImage> element = imageElement();
    // The order of the list matters: left is second, bottom fourth and the top factor fifth, as
    // the checks after reading show.
    element->setMargins({1, 2, 3, 4, 0.5, 0.25, 0, 0});
    element->setNoScale(true);
    std::unique_ptr<wxXmlDocument> xml = graphics::testing::writeDocument(*graphics::testing::documentOf(element));
    ASSERT_TRUE(xml);
    // The document's bounding box is written first, so the image is the second child.
    wxXmlNode* node = xml->GetRoot()->GetChildren()->GetNext();
    EXPECT_EQ(node->GetName(), "image");
    EXPECT_EQ(node->GetAttribute("noscale"), "true");
    EXPECT_FALSE(node->HasAttribute("filename"));

    tavo::P<CGraphicDocument> read = graphics::testing::readDocument(*xml);
    ASSERT_EQ(read->count(), 1);
    // The result is a plain pointer, valid as long as the read document holds the element.
    auto* image = tavo::interfaceCast<CGraphicImage>(read->elementAt(0).get());
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->getBitmap(), nullptr);
    EXPECT_EQ(image->getBitmap()->GetSize(), wxSize(20, 10));
    EXPECT_TRUE(image->isNoScale());
    EXPECT_EQ(image->getMargins().left, 2);
    EXPECT_EQ(image->getMargins().bottom, 4);
    EXPECT_EQ(image->getMargins().topFactor, 0.5);
    wxBitmap tile = drawnTile(*image);
    EXPECT_EQ(inkBox(tile), wxRect(40, 45, 20, 10));
}

} // namespace
