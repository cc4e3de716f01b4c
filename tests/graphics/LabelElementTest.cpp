/*
 * Checks the two elements that draw text, the label and the state button, and the helper functions
 * that place text in a device box. Fonts differ between machines, so the label tests avoid exact
 * glyph positions: they compare ink bounds with the box, count pixels of one pure colour, or
 * compare two drawings with each other. Drawing is not passive, because a label whose text does
 * not fit lowers its own font size and keeps it. The order of drawing, reading the font and saving
 * therefore matters.
 */
#include "DocumentXml.h"
#include "graphics/document/CSheetItemFormat.h"
#include "graphics/elements/CGraphicLabel.h"
#include "graphics/elements/CGraphicStateButton.h"
#include "graphics/elements/DeviceBox.h"
#include "tests/graphics/DrawnElement.h"
#include <gtest/gtest.h>
#include <wx/cursor.h>

using namespace graphics;
using namespace graphics::testing;
using namespace picture_testing;

namespace {

// Uses the identity matrix, so box units are pixels. The call also leaves any shrunken font behind
// in the element.
wxRect inkOf(CGraphicElement& element) {
    wxBitmap picture = drawnElement(element, CMatrix4());
    return inkBox(picture);
}

// Returns null when reading fails, when the document does not hold exactly one element, or when
// that element is of another kind. Callers assert on the result before using it.
template <class T>
tavo::P<T> readBack(const tavo::P<T>& element) {
    tavo::P<CGraphicDocument> read = roundTrip(*documentOf(element));
    if (!read || read->count() != 1)
        return nullptr;
    return tavo::P<T>(dynamic_cast<T*>(read->elementAt(0).get()));
}

// The box is always centred on (50, 50), so a width of 60 covers x 20..79. The face is a parameter
// so that a test can ask for one that is not installed.
tavo::P<CGraphicLabel> labelOf(const wxString& text, double width, double height, int points,
                               const wxString& face = "Arial") {
    tavo::P<CGraphicLabel> label = CGraphicLabel::create();
    label->setText(text);
    label->setCenter({50, 50});
    label->setSize({width, height});
    label->setFont(wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, face));
    return label;
}

// wxRect's bottom-right is the last pixel inside, so a rectangle counts as inside itself.
bool isInside(const wxRect& inner, const wxRect& outer) {
    return outer.Contains(inner.GetTopLeft()) && outer.Contains(inner.GetBottomRight());
}

/// Counts the pixels of a colour in a region.
int countOf(wxBitmap& picture, const wxRect& region, const Pixel& colour) {
    int count = 0;
    // The match is exact, so the blended pixels at glyph edges are not counted, and the bool adds
    // 0 or 1.
    forEachPixel(picture, [&](int x, int y, const Pixel& p) { count += region.Contains(x, y) && p == colour; });
    return count;
}

} // namespace

TEST(DeviceBox, CentresTextAndRefusesBoxesWithoutDrawableArea) {
    // Half the text, in whole pixels, comes off the box's centre: 50 - 20 = 30 and 10 - 6 = 4.
    EXPECT_EQ(centredTextOrigin(CDoubleRect(0, 0, 101, 21), wxSize(40, 13)), wxPoint(30, 4));
    // Text wider than its box sticks out equally on both sides: the centre is 0, and 0 - 20 = -20
    // lies left of the box's edge at -10.
    EXPECT_EQ(centredTextOrigin(CDoubleRect(-10, 0, 20, 10), wxSize(41, 3)), wxPoint(-20, 4));
    // A box that a tile's top-left edge cuts places its text as the tile beside it does, whole pixels apart:
    // truncation toward zero would give (-22, -5) here and show a row and a column twice across the seam.
    for (double shift : {0.0, 100.0, 200.0})
        EXPECT_EQ(centredTextOrigin(CDoubleRect(-24 + shift, -14 + shift, 49, 29), wxSize(47, 12)),
                  wxPoint(-23 + static_cast<int>(shift), -6 + static_cast<int>(shift)))
            << shift;
    // A negative position is fine, and one pixel is area enough.
    EXPECT_TRUE(isDrawableDeviceBox(CDoubleRect(-5, -5, 1, 1)));
    // Refused are a zero width, a negative height, a width and a position beyond device range, and
    // NaN, which fails ordinary comparisons and so is easily let through.
    for (const CDoubleRect& box : {CDoubleRect(0, 0, 0, 1), CDoubleRect(0, 0, 5, -1), CDoubleRect(0, 0, 1e300, 1),
                                   CDoubleRect(std::nan(""), 0, 1, 1), CDoubleRect(-1e9, 0, 1, 1)})
        EXPECT_FALSE(isDrawableDeviceBox(box)) << box.x << " " << box.width << " " << box.height;
}

TEST(LabelElement, StartsEmptyEditableAndBlack) {
    tavo::P<CGraphicLabel> label = CGraphicLabel::create();
    EXPECT_EQ(label->getState(), 0x31u);
    EXPECT_TRUE(label->isEmpty());
    EXPECT_EQ(label->getHint(), ""); // no "double click" prompt
    EXPECT_EQ(label->getColour(), *wxBLACK);
    // The size is that of the toolkit's normal font, so it is compared with that font and not with
    // a fixed number.
    EXPECT_EQ(label->getFont().GetPointSize(), wxNORMAL_FONT->GetPointSize());
    label->setText("x");
    EXPECT_FALSE(label->isEmpty());
    label->clearContent();
    EXPECT_TRUE(label->isEmpty());
    // The label has held text before, so this also shows that clearing leaves nothing behind to
    // draw.
    wxBitmap picture = drawnElement(*label, CMatrix4());
    EXPECT_EQ(inkBox(picture), wxRect());
    EXPECT_EQ(CSheetItemFormat::NewInstance("label")->getType(), GraphicElementType::Label);
}

TEST(LabelElement, ReadsBackTextFontAndColour) {
    tavo::P<CGraphicLabel> label = labelOf("Cast & crew", 80, 20, 13);
    wxFont font = label->getFont();
    // wxFont shares its data until it is changed. This alters the local copy alone, so the font
    // has to be handed back with setFont.
    font.SetWeight(wxFONTWEIGHT_BOLD);
    label->setFont(font);
    label->setColour(wxColour(10, 20, 30, 200));
    tavo::P<CGraphicLabel> read = readBack(label);
    ASSERT_TRUE(read);
    // The ampersand is markup in XML, so it shows that the text survives being written and parsed.
    // The colour below has an alpha of 200 to show that transparency is kept as well.
    EXPECT_EQ(read->getText(), "Cast & crew");
    EXPECT_EQ(read->getFont().GetFaceName(), "Arial");
    EXPECT_EQ(read->getFont().GetPointSize(), 13);
    EXPECT_EQ(read->getFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(read->getColour(), wxColour(10, 20, 30, 200));
    EXPECT_EQ(read->getState(), 0x31u);

    label->clearContent();
    std::unique_ptr<wxXmlDocument> xml = writeDocument(*documentOf(label));
    ASSERT_TRUE(xml);
    EXPECT_FALSE(xml->GetRoot()->GetChildren()->HasAttribute("text"));
}

TEST(LabelElement, FittingTextIsCentredInItsBoxAndOpaque) {
    tavo::P<CGraphicLabel> label = labelOf("Mia", 60, 30, 12);
    wxBitmap picture = drawnElement(*label, CMatrix4());
    const wxRect ink = inkBox(picture);
    ASSERT_FALSE(ink.IsEmpty());
    // The rectangle is the label's own box: 50 - 60/2 = 20 and 50 - 30/2 = 35.
    EXPECT_TRUE(isInside(ink, wxRect(20, 35, 60, 30)))
        << ink.x << "," << ink.y << " " << ink.width << "x" << ink.height;
    // Centring works on the measured text, which includes space above and below the letters, so
    // the ink itself may sit a few pixels off.
    EXPECT_NEAR(ink.x + ink.width * 0.5, 50, 3);
    EXPECT_NEAR(ink.y + ink.height * 0.5, 50, 4);
    EXPECT_EQ(label->getFont().GetPointSize(), 12); // it fitted: no shrinking
    // Solid black pixels must exist; text drawn without a proper alpha would leave none of this
    // exact value.
    EXPECT_GT(countOf(picture, ink, Pixel{0, 0, 0, 255}), 10);
    EXPECT_EQ(invalidPremultipliedPixels(picture), 0);
}

TEST(LabelElement, TextIsNeverTurnedButFitsTheTurnedBox) {
    tavo::P<CGraphicLabel> label = labelOf("Mia", 80, 40, 12);
    label->setRotation(90); // the box stands 40 wide and 80 high; the text stays level
    wxBitmap turned = drawnElement(*label, CMatrix4());
    const wxRect ink = inkBox(turned);
    // Three letters on a level line are wider than high, so this would fail if the text turned
    // with the box.
    EXPECT_GT(ink.width, ink.height);
    // The turned box covers x 30..69 and y 10..89; the rectangle allows one pixel more on the
    // right and at the bottom.
    EXPECT_TRUE(isInside(ink, wxRect(30, 10, 41, 81)));
    EXPECT_NEAR(ink.y + ink.height * 0.5, 50, 4);
}

TEST(LabelElement, WideTextShrinksOnePointAtATimeAndKeepsTheSmallerFont) {
    tavo::P<CGraphicLabel> label = labelOf("Production designer", 90, 20, 24);
    wxBitmap picture = drawnElement(*label, CMatrix4());
    // Read after the draw, because drawing is what lowers the size.
    const int shrunk = label->getFont().GetPointSize();
    EXPECT_LT(shrunk, 24);
    // Staying above 4 shows that the shrinking ended because the text fitted, not because it ran
    // into the lower limit.
    EXPECT_GT(shrunk, 4);
    const wxRect ink = inkBox(picture);
    EXPECT_TRUE(isInside(ink, wxRect(5, 40, 91, 21))) << ink.x << "," << ink.y << " " << ink.width << "x" << ink.height;
    // One point more would not have fitted: the next draw starts from the smaller size and keeps it.
    drawnElement(*label, CMatrix4());
    EXPECT_EQ(label->getFont().GetPointSize(), shrunk);
    tavo::P<CGraphicLabel> read = readBack(label);
    // The smaller size is what gets saved, so a document written after drawing differs from one
    // written before.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getFont().GetPointSize(), shrunk);

    // Never fitting, it stops at 4 points and is drawn from the box's corner.
    tavo::P<CGraphicLabel> tiny = labelOf("Production designer", 8, 2, 24);
    wxBitmap tinyPicture = drawnElement(*tiny, CMatrix4());
    EXPECT_EQ(tiny->getFont().GetPointSize(), 4);
    const wxRect tinyInk = inkBox(tinyPicture);
    // The box's corner is (46, 49). Centred text this much too wide would begin left of it, so ink
    // starting at or after the corner shows the other placement.
    EXPECT_GE(tinyInk.x, 46);
    EXPECT_GE(tinyInk.y, 49);
}

TEST(LabelElement, AnAbsurdSizeShrinksToTheSameSizeAsASensibleOne) {
    tavo::P<CGraphicLabel> sensible = labelOf("Production designer", 90, 20, 24);
    // This draw must come first, as it shrinks the sensible label to the size the others are
    // compared with.
    const wxRect fitted = inkOf(*sensible);
    // Past a few hundred thousand points the font's height wraps when measured, and would seem to fit.
    for (int points : {2000, 100000, 1000000, 2147483647}) {
        tavo::P<CGraphicLabel> absurd = labelOf("Production designer", 90, 20, points);
        wxBitmap picture = drawnElement(*absurd, CMatrix4());
        // Same final size and same ink: the starting size must leave no trace once the text has
        // been fitted.
        EXPECT_EQ(absurd->getFont().GetPointSize(), sensible->getFont().GetPointSize()) << points;
        EXPECT_EQ(inkBox(picture), fitted) << points;
    }
}

TEST(LabelElement, ACarriageReturnBreaksTheLineAsALineFeedDoes) {
    const wxRect fed = inkOf(*labelOf("Mia\nLo", 80, 40, 12));
    // The pair \r\n has to count as one break. Taken as two it would insert an empty line and
    // change the ink's bounds.
    for (const char* text : {"Mia\r\nLo", "Mia\rLo"})
        EXPECT_EQ(inkOf(*labelOf(text, 80, 40, 12)), fed) << text;
}

TEST(LabelElement, AMissingFaceDrawsInAnInstalledOneAndKeepsItsName) {
    tavo::P<CGraphicLabel> label = labelOf("Mia", 60, 30, 12, "Nowhere Grotesk");
    ASSERT_TRUE(label->getFont().IsOk());
    // Red differs from the label's default black, so the pixels counted below also show that the
    // chosen colour reaches the substitute font.
    label->setColour(wxColour(255, 0, 0, 255));
    wxBitmap picture = drawnElement(*label, CMatrix4());
    EXPECT_GT(countOf(picture, wxRect(0, 0, 100, 100), Pixel{255, 0, 0, 255}), 10);
    // The substitute serves for drawing alone. The wanted name stays in the label and in the saved
    // document, so the right face returns where it is installed.
    EXPECT_EQ(label->getFont().GetFaceName(), "Nowhere Grotesk");
    tavo::P<CGraphicLabel> read = readBack(label);
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->getFont().IsOk());
    EXPECT_EQ(read->getFont().GetFaceName(), "Nowhere Grotesk");
    EXPECT_EQ(read->getFont().GetPointSize(), 12);
    wxBitmap again = drawnElement(*read, CMatrix4());
    EXPECT_GT(countOf(again, wxRect(0, 0, 100, 100), Pixel{255, 0, 0, 255}), 10);
}

TEST(LabelElement, EmptyAndBrokenBoxesDrawNothing) {
    // A zero, a negative, a NaN and an oversized dimension; each label has text, so an empty
    // result comes from the box.
    for (auto [width, height] : {std::pair{0.0, 20.0}, {-40.0, 20.0}, {std::nan(""), 20.0}, {40.0, 1e300}}) {
        tavo::P<CGraphicLabel> label = labelOf("Mia", width, height, 12);
        wxBitmap picture = drawnElement(*label, CMatrix4());
        EXPECT_EQ(inkBox(picture), wxRect()) << width << " x " << height;
    }
}

TEST(StateButton, StartsAsAGreyUnturnedButton) {
    tavo::P<CGraphicStateButton> button = CGraphicStateButton::create();
    EXPECT_EQ(button->getState(), 0x631u);
    EXPECT_EQ(button->getSize().x, 60.0);
    EXPECT_EQ(button->getSize().y, 20.0);
    EXPECT_EQ(button->getLabel(), "StateButton");
    EXPECT_EQ(button->getCursor(), wxCURSOR_HAND);
    // Fixes the toolkit's number for the hand cursor; a wxWidgets build that numbers its cursors
    // differently fails here.
    EXPECT_EQ(wxCURSOR_HAND, 6);
    // A button accepts the call but keeps its rotation at 0.
    button->setRotation(45);
    EXPECT_EQ(button->getRotation(), 0.0);
    EXPECT_EQ(CSheetItemFormat::NewInstance("state-button")->getType(), GraphicElementType::StateButton);
}

TEST(StateButton, ItsStateBitsChooseTheColoursOutsideTheEditingViews) {
    const Pixel grey{200, 200, 200, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, red{255, 0, 0, 255};
    const Pixel white{255, 255, 255, 255}, black{0, 0, 0, 255};
    struct Case {
        std::uint32_t bits;
        int mode;
        Pixel face, ink;
    };
    // Lit alone gives green, Lit with Alternate blue, Alternate alone red, and neither grey with
    // black ink; coloured faces take white ink. The table grid counts as a normal view, while both
    // editing modes show the grey face whatever the bits say.
    for (auto [bits, mode, face, ink] :
         {Case{0, decoration::final, grey, black},
          {StateButtonBit::Lit, decoration::final, green, white},
          {StateButtonBit::Lit | StateButtonBit::Alternate, decoration::final, blue, white},
          {StateButtonBit::Alternate, decoration::final, red, white},
          {StateButtonBit::Lit, decoration::tableGrid, green, white},
          {StateButtonBit::Lit, decoration::editing, grey, black},
          {StateButtonBit::Alternate, decoration::editingWithSlices, grey, black}}) {
        tavo::P<CGraphicStateButton> button = CGraphicStateButton::create();
        button->setCenter({50, 50});
        // The bits are added to the starting state, so the button keeps its defaults, as it would
        // in use.
        button->setState(button->getState() | bits);
        wxBitmap picture = drawnElement(*button, CMatrix4(), 100, 100, mode);
        // (20, 40, 61, 21): the outline in the ink colour, the face above and below the caption.
        EXPECT_EQ(pixelAt(picture, 50, 40), ink) << bits << " in " << mode;
        EXPECT_EQ(pixelAt(picture, 50, 43), face) << bits << " in " << mode;
        EXPECT_EQ(pixelAt(picture, 50, 57), face) << bits << " in " << mode;
        // The region stays clear of the outline at rows 40 and 60, so the ink counted here belongs
        // to the caption.
        EXPECT_GT(countOf(picture, wxRect(30, 46, 40, 8), ink), 10) << bits << " in " << mode;
        // Two rows above the outline nothing may be drawn, so the alpha is still 0.
        EXPECT_EQ(pixelAt(picture, 50, 38)[3], 0);
        EXPECT_EQ(invalidPremultipliedPixels(picture), 0);
    }
}

TEST(StateButton, WithoutACaptionOnlyTheButtonIsDrawn) {
    tavo::P<CGraphicStateButton> button = CGraphicStateButton::create();
    button->setCenter({50, 50});
    button->setLabel("");
    wxBitmap picture = drawnElement(*button, CMatrix4());
    // The region lies inside the outline, and all 56 * 16 = 896 pixels must be face colour; a
    // single stray caption pixel would lower the count.
    EXPECT_EQ(countOf(picture, wxRect(22, 42, 56, 16), Pixel{200, 200, 200, 255}), 56 * 16);
}

TEST(StateButton, ReadsBackCaptionAndItsOwnHint) {
    tavo::P<CGraphicStateButton> button = CGraphicStateButton::create();
    button->setLabel("Play");
    button->setButtonHint("Starts the roll");
    // A button has two hints. Its own one is saved, while the hint set through the element does
    // not come back and reads as empty.
    button->setHint("element hint");
    tavo::P<CGraphicStateButton> read = readBack(button);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getLabel(), "Play");
    EXPECT_EQ(read->getButtonHint(), "Starts the roll");
    EXPECT_EQ(read->getStoredHint(), "");
    EXPECT_EQ(read->getState(), 0x631u);

    button->setButtonHint("");
    std::unique_ptr<wxXmlDocument> xml = writeDocument(*documentOf(button));
    ASSERT_TRUE(xml);
    EXPECT_FALSE(xml->GetRoot()->GetChildren()->HasAttribute("hint"));
    // An emptied hint must also read back as empty, without the earlier text or a default in its
    // place.
    tavo::P<CGraphicStateButton> noHint = readBack(button);
    ASSERT_TRUE(noHint);
    EXPECT_EQ(noHint->getButtonHint(), "");
}
