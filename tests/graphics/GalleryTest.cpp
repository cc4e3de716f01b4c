// Every element kind in one document, plain, turned, mirrored both ways and greyed, drawn as the credits are
// drawn. The picture goes to $ROLLCAST_GALLERY_PNG (or gallery.png in the temporary folder) for a look.
#include "DocumentXml.h"
#include "RichTextTesting.h"
#include "core/services/Services.h"
#include "graphics/document/CSheetItemFormat.h"
#include "graphics/elements/CFreeFormManager.h"
#include "graphics/elements/CGraphicArrow.h"
#include "graphics/elements/CGraphicCircle.h"
#include "graphics/elements/CGraphicDimension.h"
#include "graphics/elements/CGraphicDummy.h"
#include "graphics/elements/CGraphicImage.h"
#include "graphics/elements/CGraphicLabel.h"
#include "graphics/elements/CGraphicLine.h"
#include "graphics/elements/CGraphicMirror.h"
#include "graphics/elements/CGraphicPaper.h"
#include "graphics/elements/CGraphicPoint.h"
#include "graphics/elements/CGraphicRectangle.h"
#include "graphics/elements/CGraphicShape.h"
#include "graphics/elements/CGraphicStateButton.h"
#include "graphics/elements/CGraphicTable.h"
#include "graphics/elements/CGraphicText.h"
#include "graphics/elements/CGraphicTextCircle.h"
#include "tests/graphics/DrawnElement.h"
#include "wxutil/src/wxutil/CWXError.h"
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <wx/filename.h>
#include <wx/image.h>

using namespace graphics;
using namespace graphics::testing;
using namespace picture_testing;

namespace {

// Document units: a name column, then one column per variant; each element is centred in its cell.
constexpr double nameWidth = 34, pitchX = 34, pitchY = 26, headerHeight = 12;
// Smaller than the 34 by 26 cell so that an element turned by 30 degrees still fits: the 24 by 14
// box then spans about 27.8 by 24.1 units. tableContent spells the same size out as row heights
// and column widths, so the two have to change together.
const CDoublePoint elementSize{24, 14};
constexpr double scale = 3; // device pixels per unit
// The values serve as column numbers and as indexes into variantNames, so the order here, the
// names and variantCount have to stay in step.
enum Variant { Plain, Turned, MirroredX, MirroredY, Greyed };
constexpr int variantCount = 5;
const char* const variantNames[variantCount] = {"plain", "turned 30", "mirror-x", "mirror-y", "greyed"};
constexpr double turn = 30;

// The gradient check compares the red channel with the blue one, so red has to hold clearly more
// of the first and blue more of the second: here 230 against 30 in both.
const wxColour red(230, 30, 30, 255), blue(30, 60, 230, 255), gold(240, 190, 20, 255), green(30, 170, 70, 255);

// Centre of a cell in document units, with row 0 just below the heading. Row 0, column 0 gives x =
// 34 + 34 * 0.5 = 51 and y = 12 + 26 * 0.5 = 25.
CDoublePoint cellCentre(int row, int column) {
    return {nameWidth + pitchX * (column + 0.5), headerHeight + pitchY * (row + 0.5)};
}

// The same cell in pixels of the rendered picture: row 0, column 0 gives (102, 36) with a size of
// 102 by 78. The casts drop fractions, so cells tile without gaps or overlaps because pitch times
// scale is a whole number; a scale of 2.55 would break that.
wxRect deviceCell(int row, int column) {
    const CDoublePoint c = cellCentre(row, column);
    return wxRect(static_cast<int>((c.x - pitchX * 0.5) * scale), static_cast<int>((c.y - pitchY * 0.5) * scale),
                  static_cast<int>(pitchX * scale), static_cast<int>(pitchY * scale));
}

// Common start of the four shape rows; the caller adds the fill, and for some types a corner
// radius or a free form.
tavo::P<CGraphicShape> shapeOf(int type, const CDoublePoint& c) {
    tavo::P<CGraphicShape> shape = CGraphicShape::create();
    shape->setCenter(c);
    shape->setSize(elementSize);
    shape->setShapeType(type);
    shape->setPen(wxPen(wxColour(20, 20, 20, 255), 2));
    return shape;
}

// Makes the column headings and row names as well as the label row under test, so a change of font
// or colour here shows in all of them.
tavo::P<CGraphicLabel> labelAt(const wxString& text, const CDoublePoint& c, const CDoublePoint& size, int points) {
    tavo::P<CGraphicLabel> label = CGraphicLabel::create();
    label->setText(text);
    label->setCenter(c);
    label->setSize(size);
    label->setFont(wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Arial"));
    label->setColour(wxColour(20, 30, 60, 255));
    return label;
}

/// An element of a kind read from its stored form at the centre, with the size and content given.
tavo::P<CGraphicElement> storedElement(const wxString& kind, const CDoublePoint& c, const CDoublePoint& size,
                                       const wxString& attributes, const wxString& children) {
    // The content goes in as XML and comes back through the document reader. A failed read and a
    // count other than one both give a null pointer, while Gallery dereferences what it gets, so
    // the attributes and children passed in have to form exactly one readable element.
    tavo::P<CGraphicDocument> read = documentFromXml(elementXml(kind, c.x, c.y, size.x, size.y, attributes, children));
    return read && read->count() == 1 ? read->elementAt(0) : nullptr;
}

// Four cells for a grid of two by two. The rows add up to 7 + 7 = 14 and the columns to 11 + 13 =
// 24, which is elementSize, so the grid fills the table's box exactly.
wxString tableContent() {
    const wxString run = R"(fontface="Arial" fontsize="9" textcolor="#006000")";
    wxString cells;
    for (const char* text : {"Role", "Name", "Key", "B. Person"})
        cells += "<cell margin=\"0.5\" vertical-align=\"center\">" + richTextAttachment({{text, run}}) + "</cell>";
    return "<rows><row height=\"7\"/><row height=\"7\"/></rows><cols><col width=\"11\"/><col width=\"13\"/></cols>"
           "<cells>" +
           cells + "</cells>";
}

/// One row of the gallery: a kind and how to make it at a cell's centre; whether it draws anything, and
/// whether its document form holds all that its drawing shows.
struct Row {
    const char* name;
    // Called once per variant with that cell's centre. It has to build a new element on each call,
    // since a shared one would collect the turn, the mirrorings and the grey of every column.
    std::function<tavo::P<CGraphicElement>(const CDoublePoint&)> make;
    // Holds for all five variants of the row: true asks for some ink in each cell, false for none
    // at all.
    bool inked = true;
    // True asks for a match to the pixel after writing and reading back; false lowers that to
    // whether the cell has ink.
    bool storesItsLook = true;
};
// What the document form leaves out: the pens and brushes of lines, arrows, dimensions and circles, a state
// button's state, and the exact pixels of an opaque picture (kept as JPEG).
constexpr bool notStored = false;

// The order matters for the mirror row, which reflects whatever row stands before it, and the
// names are the keys that the tests pass to rowOf. The lambdas outlive this function inside the
// rows, so they capture half by value; a reference would dangle.
std::vector<Row> galleryRows() {
    const CDoublePoint half = elementSize * 0.5;
    return {
        {"paper",
         [=](const CDoublePoint& c) {
             tavo::P<CGraphicPaper> paper = CGraphicPaper::create();
             paper->setSize(elementSize);
             paper->setCenter(c);
             return tavo::P<CGraphicElement>(paper);
         }},
        {"image",
         [=](const CDoublePoint& c) {
             tavo::P<CGraphicImage> image = CGraphicImage::create();
             image->setCenter(c);
             image->setSize(elementSize);
             image->setBitmap(quarters());
             return tavo::P<CGraphicElement>(image);
         },
         true, notStored},
        {"line",
         [=](const CDoublePoint& c) {
             tavo::P<CGraphicLine> line = CGraphicLine::create();
             // Runs from the top left to the bottom right corner of the element's box: 12 units
             // left and 7 up from the centre to 12 right and 7 down.
             line->setPoints(c - half, c + half);
             line->setPen(wxPen(red, 3));
             return tavo::P<CGraphicElement>(line);
         },
         true, notStored},
        {"point", [=](const CDoublePoint& c) { return tavo::P<CGraphicElement>(CGraphicPoint::create(c.x, c.y)); },
         false},
        {"circle",
         [=](const CDoublePoint& c) {
             tavo::P<CGraphicCircle> circle = CGraphicCircle::create();
             circle->setCenter(c);
             // The height serves for both sides, giving a 14 by 14 box that is round and stays
             // within elementSize.
             circle->setSize({elementSize.y, elementSize.y});
             circle->setBrush(wxBrush(gold));
             return tavo::P<CGraphicElement>(circle);
         },
         true, notStored},
        {"rectangle",
         [=](const CDoublePoint& c) {
             tavo::P<CGraphicRectangle> rectangle = CGraphicRectangle::create();
             rectangle->setCenter(c);
             rectangle->setSize(elementSize);
             rectangle->setBrush(wxBrush(blue));
             return tavo::P<CGraphicElement>(rectangle);
         }},
        {"shape",
         [=](const CDoublePoint& c) {
             tavo::P<CGraphicShape> shape = shapeOf(CGraphicShape::Rectangle, c);
             shape->setGradient({red, blue, true});
             return tavo::P<CGraphicElement>(shape);
         }},
        {"rounded",
         [=](const CDoublePoint& c) {
             tavo::P<CGraphicShape> shape = shapeOf(CGraphicShape::RoundedRectangle, c);
             shape->setBrush(wxBrush(green));
             shape->setCornerRadius(4);
             return tavo::P<CGraphicElement>(shape);
         }},
        {"ellipse",
         [=](const CDoublePoint& c) {
             tavo::P<CGraphicShape> shape = shapeOf(CGraphicShape::Ellipse, c);
             shape->setGradient({gold, green, true});
             return tavo::P<CGraphicElement>(shape);
         }},
        {"free form",
         [=](const CDoublePoint& c) {
             tavo::P<CGraphicShape> shape = shapeOf(CGraphicShape::FreeForm, c);
             shape->setBrush(wxBrush(gold));
             shape->setFreeForm(getFreeFormManager()->findClone("freeform.star"));
             return tavo::P<CGraphicElement>(shape);
         }},
        {"mirror",
         [=](const CDoublePoint& c) {
             tavo::P<CGraphicMirror> mirror = CGraphicMirror::create();
             mirror->setCenter(c);
             // Takes the full height of the cell but leaves one unit free on either side. The fade
             // check samples the cell at a quarter and at three quarters of its height, so the
             // mirror has to reach both.
             mirror->setSize({pitchX - 2, pitchY});
             return tavo::P<CGraphicElement>(mirror);
         }},
        {"arrow",
         [=](const CDoublePoint& c) {
             tavo::P<CGraphicArrow> arrow = CGraphicArrow::create();
             // A level stroke through the cell's centre, 24 units long; only half's x is used.
             arrow->setPoints(c - CDoublePoint(half.x, 0), c + CDoublePoint(half.x, 0));
             arrow->setPen(wxPen(red, 2));
             arrow->setBrush(wxBrush(red));
             return tavo::P<CGraphicElement>(arrow);
         },
         true, notStored},
        {"dimension",
         [=](const CDoublePoint& c) {
             tavo::P<CGraphicDimension> dimension = CGraphicDimension::create();
             dimension->setPoints(c - CDoublePoint(half.x, 0), c + CDoublePoint(half.x, 0));
             dimension->setPen(wxPen(blue, 2));
             return tavo::P<CGraphicElement>(dimension);
         },
         true, notStored},
        {"dummy",
         [=](const CDoublePoint& c) {
             tavo::P<CGraphicDummy> dummy = CGraphicDummy::create();
             dummy->setCenter(c);
             dummy->setSize(elementSize);
             return tavo::P<CGraphicElement>(dummy);
         },
         false},
        {"state button",
         [=](const CDoublePoint& c) {
             tavo::P<CGraphicStateButton> button = CGraphicStateButton::create();
             button->setCenter(c);
             button->setSize(elementSize);
             button->setLabel("Play");
             // Adds the one bit to the state the button already has, so that its other bits stay
             // set.
             button->setState(button->getState() | StateButtonBit::Lit);
             return tavo::P<CGraphicElement>(button);
         },
         true, notStored},
        {"text",
         [=](const CDoublePoint& c) {
             return storedElement(
                 "text", c, elementSize, "",
                 richTextAttachment({{"Text", R"(fontface="Arial" fontsize="22" textcolor="#C02020")", 2},
                                     {"second line", R"(fontface="Arial" fontsize="12" textcolor="#2040C0")", 2}}));
         }},
        {"circular text",
         [=](const CDoublePoint& c) {
             // A square box of 14 + 4 = 18 units, still below the cell's height of 26.
             return storedElement("text-circle", c, {elementSize.y + 4, elementSize.y + 4}, "circle-type=\"convex\"",
                                  richTextAttachment({{"round and round the credits ",
                                                       R"(fontface="Arial" fontsize="11" textcolor="#804000")"}}));
         }},
        {"table", [=](const CDoublePoint& c) { return storedElement("table", c, elementSize, "", tableContent()); }},
        {"label",
         [=](const CDoublePoint& c) { return tavo::P<CGraphicElement>(labelAt("Label Ag", c, elementSize, 16)); }},
    };
}

// Changes one property and leaves the rest as the row made it, so a difference between two columns
// comes from that variant alone. Plain falls to the default branch and changes nothing.
void applyVariant(CGraphicElement& element, int variant) {
    switch (variant) {
    case Turned:
        element.setRotation(turn);
        break;
    case MirroredX:
        element.setFlag(ElementFlag::MirrorX, true);
        break;
    case MirroredY:
        element.setFlag(ElementFlag::MirrorY, true);
        break;
    case Greyed:
        element.setColoured(false);
        break;
    default:
        break;
    }
}

/// The gallery document, and where each row's kind sits.
struct Gallery {
    tavo::P<CGraphicDocument> document = CGraphicDocument::create();
    // Filled before the constructor's body runs, which loops over it; the tests later use the same
    // indexes to find the cells.
    std::vector<Row> rows = galleryRows();

    // Adds five headings, then for each row a name label and five elements. With 19 rows that
    // makes 5 + 19 * 6 = 119 elements in the document.
    Gallery() {
        for (int column = 0; column < variantCount; ++column)
            document->add(labelAt(variantNames[column], {nameWidth + pitchX * (column + 0.5), headerHeight * 0.5},
                                  {pitchX - 2, headerHeight - 2}, 10));
        // Each mirror reflects the row above it, whose elements its own document shares.
        tavo::P<CGraphicDocument> above;
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            const CDoublePoint c = cellCentre(row, 0);
            document->add(labelAt(rows[row].name, {nameWidth * 0.5, c.y}, {nameWidth - 2, pitchY - 8}, 11));
            // Gathers this row's five elements a second time, as the document that a mirror in the
            // next row reflects.
            tavo::P<CGraphicDocument> current = CGraphicDocument::create();
            for (int column = 0; column < variantCount; ++column) {
                tavo::P<CGraphicElement> element = rows[row].make(cellCentre(row, column));
                applyVariant(*element, column);
                // Done before the element is added. While a row is being built, above still holds
                // the row before it; for row 0 it is null, so a mirror needs some other row ahead
                // of it.
                if (auto* mirror = dynamic_cast<CGraphicMirror*>(element.get()))
                    mirror->setDocument(above);
                document->add(element);
                current->add(element);
            }
            // Replaced only once the row is complete, so that all five mirrors of a row get the
            // same document and none of them reflects its own row.
            above = current;
        }
    }

    // Gives -1 for an unknown name. The tests pass the result straight on to cellCentre or
    // deviceCell, so the names they use have to match those in galleryRows.
    int rowOf(const char* name) const {
        for (size_t i = 0; i < rows.size(); ++i)
            if (wxString(rows[i].name) == name)
                return static_cast<int>(i);
        return -1;
    }
    // Just large enough for the last row and column: (34 + 34 * 5) * 3 = 612 pixels wide and, with
    // 19 rows, (12 + 26 * 19) * 3 = 1518 high. A smaller picture would leave deviceCell rectangles
    // reaching outside it.
    wxSize deviceSize() const {
        return wxSize(static_cast<int>((nameWidth + pitchX * variantCount) * scale),
                      static_cast<int>((headerHeight + pitchY * rows.size()) * scale));
    }
};

wxBitmap render(CGraphicDocument& document, const wxSize& size) {
    wxBitmap picture = transparentPicture(size.x, size.y);
    {
        // The inner block ends the memory DC before the picture is returned, because wxWidgets
        // wants a bitmap released from its DC before it is used elsewhere.
        TEffectDC<wxMemoryDC, wxBitmap&> dc(picture);
        CPaintContext context(&dc, 0);
        // Must be the same factor that deviceCell uses, or the checks would look at the wrong
        // pixels: the centre (51, 25) of the first cell lands on pixel (153, 75).
        context.matrix = CMatrix4::scaling(scale, scale);
        document.draw(context);
    }
    return picture;
}

/// The premultiplied picture over an opaque background, as a frame shows it.
wxImage overBackground(wxBitmap& picture, const wxColour& background) {
    wxImage image(picture.GetWidth(), picture.GetHeight());
    forEachPixel(picture, [&](int x, int y, const Pixel& p) {
        // The channel already carries its alpha, so only the background is weighted. Half-covered
        // red of 128 with alpha 128 over 214 gives 128 + 214 * 127 / 255 = 234. The sum stays
        // within 255 as long as no channel exceeds its alpha.
        auto over = [&](int channel, int back) { return channel + back * (255 - p[3]) / 255; };
        image.SetRGB(x, y, over(p[0], background.Red()), over(p[1], background.Green()), over(p[2], background.Blue()));
    });
    return image;
}

wxString galleryPath() {
    if (const char* path = std::getenv("ROLLCAST_GALLERY_PNG"))
        return wxString::FromUTF8(path);
    return wxFileName(wxFileName::GetTempDir(), "gallery.png").GetFullPath();
}

// The ink box within one cell, in coordinates of the whole picture. The cell has to lie inside the
// picture, as GetSubBitmap requires.
wxRect inkIn(wxBitmap& picture, const wxRect& cell) {
    wxBitmap part = picture.GetSubBitmap(cell);
    wxRect ink = inkBox(part);
    if (!ink.IsEmpty())
        ink.Offset(cell.GetPosition());
    return ink;
}

// Works on premultiplied pixels as well, because alpha scales the three colour channels alike. The
// tolerance of 2 takes up rounding between neighbouring channels, so (100, 102, 104) still passes.
bool isGrey(const Pixel& p) {
    return std::abs(p[0] - p[1]) <= 2 && std::abs(p[1] - p[2]) <= 2;
}

} // namespace

TEST(Gallery, EveryKindDrawsInItsCellTurnedMirroredAndGreyed) {
    Gallery gallery;
    // Comparing both sets works in two directions: a kind that the factory learns to make fails
    // here until it gets a gallery row, and so does a gallery kind that the factory can't make.
    // Kinds that appear more than once count once.
    std::set<GraphicElementType> kinds, madeByTheFactory;
    for (int i = 0; i < gallery.document->count(); ++i)
        kinds.insert(gallery.document->elementAt(i)->getType());
    // Tries every number below the count. Those for which the factory throws CWXError are left out
    // of the expected set instead of ending the test.
    for (int type = 0; type < graphicElementTypeCount; ++type)
        try {
            madeByTheFactory.insert(newGraphicElementOfType(static_cast<GraphicElementType>(type))->getType());
        } catch (const wxutil::CWXError&) {
        }
    EXPECT_EQ(kinds, madeByTheFactory);

    wxBitmap picture = render(*gallery.document, gallery.deviceSize());
    // Saved ahead of the pixel checks, so the picture is there to look at when one of them fails.
    ASSERT_TRUE(overBackground(picture, wxColour(214, 222, 232)).SaveFile(galleryPath(), wxBITMAP_TYPE_PNG));
    // In a premultiplied picture no colour channel may be larger than its alpha; overBackground
    // counts on that too.
    EXPECT_EQ(invalidPremultipliedPixels(picture), 0);

    for (int row = 0; row < static_cast<int>(gallery.rows.size()); ++row)
        for (int column = 0; column < variantCount; ++column) {
            const wxRect ink = inkIn(picture, deviceCell(row, column));
            // For the rows that draw nothing this also catches ink spilling in from a neighbour,
            // since one stray pixel makes the cell count as inked.
            EXPECT_EQ(!ink.IsEmpty(), gallery.rows[row].inked) << gallery.rows[row].name << " " << variantNames[column];
        }

    // The gradient runs from red at the left to blue at the right; mirror-y alone swaps its ends.
    const int gradient = gallery.rowOf("shape");
    // Turned is left out because its ends no longer lie level with the centre; its outline is
    // measured below instead. Greyed is included, as a shape has to keep its colours.
    for (int column : {Plain, MirroredX, MirroredY, Greyed}) {
        const CDoublePoint c = cellCentre(gradient, column);
        const int y = static_cast<int>(c.y * scale);
        // Two units inside the edge, clear of the dark outline: 10 units or 30 pixels from the
        // centre on either side.
        const Pixel left = pixelAt(picture, static_cast<int>((c.x - elementSize.x * 0.5 + 2) * scale), y);
        const Pixel right = pixelAt(picture, static_cast<int>((c.x + elementSize.x * 0.5 - 2) * scale), y);
        const bool swapped = column == MirroredY;
        EXPECT_EQ(left[0] > left[2], !swapped) << variantNames[column];
        EXPECT_EQ(right[0] > right[2], swapped) << variantNames[column];
    }

    // Turned by 30 degrees, the 24 x 14 shape spans 24 cos 30 + 14 sin 30 by 24 sin 30 + 14 cos 30.
    const wxRect turned = inkIn(picture, deviceCell(gradient, Turned));
    const double c30 = std::cos(turn * M_PI / 180), s30 = std::sin(turn * M_PI / 180);
    // Expected are about 83.4 by 72.4 pixels; the margin of 4 takes in the outline and the
    // rounding to whole pixels.
    EXPECT_NEAR(turned.width, (elementSize.x * c30 + elementSize.y * s30) * scale, 4);
    EXPECT_NEAR(turned.height, (elementSize.x * s30 + elementSize.y * c30) * scale, 4);

    // The picture keeps its red quarter at the top left, also when mirrored without a turn.
    const int image = gallery.rowOf("image");
    // Takes fx and fy as fractions of the element's size, counted from its centre. With -0.25 for
    // both, the pixel is the middle of the top left quarter, 6 units left and 3.5 up, well away
    // from the seams between the quarters.
    auto quarterPixel = [&](int column, double fx, double fy) {
        const CDoublePoint c = cellCentre(image, column);
        return pixelAt(picture, static_cast<int>((c.x + fx * elementSize.x) * scale),
                       static_cast<int>((c.y + fy * elementSize.y) * scale));
    };
    EXPECT_TRUE(near(quarterPixel(Plain, -0.25, -0.25), Pixel{230, 30, 30, 255}, 8));
    EXPECT_TRUE(near(quarterPixel(MirroredY, -0.25, -0.25), Pixel{230, 30, 30, 255}, 8)); // mirrored only when turned
    // Pictures and rich text turn grey; the other kinds keep their colours.
    for (const char* kind : {"image", "text", "circular text", "table"}) {
        int coloured = 0, inked = 0;
        wxBitmap greyCell = picture.GetSubBitmap(deviceCell(gallery.rowOf(kind), Greyed));
        forEachPixel(greyCell, [&](int, int, const Pixel& p) {
            // Counted as well because a blank cell has no coloured pixel and would otherwise pass
            // as grey.
            inked += p[3] > 0;
            coloured += p[3] > 0 && !isGrey(p);
        });
        EXPECT_GT(inked, 0) << kind;
        EXPECT_EQ(coloured, 0) << kind;
    }

    // A label's text stays inside its box; the mirror's reflection fades out downwards.
    const int label = gallery.rowOf("label");
    const CDoublePoint lc = cellCentre(label, Plain);
    // One pixel of slack at the left and top and two at the right and bottom: the 72 pixel wide
    // box starts at -1 and is 75 wide, so it reaches from -1 to 73.
    const wxRect labelBox(static_cast<int>((lc.x - elementSize.x * 0.5) * scale) - 1,
                          static_cast<int>((lc.y - elementSize.y * 0.5) * scale) - 1,
                          static_cast<int>(elementSize.x * scale) + 3, static_cast<int>(elementSize.y * scale) + 3);
    const wxRect labelInk = inkIn(picture, deviceCell(label, Plain));
    // Two opposite corners are enough, since the ink box is upright like the label's box.
    EXPECT_TRUE(labelBox.Contains(labelInk.GetTopLeft()) && labelBox.Contains(labelInk.GetBottomRight()));

    const wxRect mirror = deviceCell(gallery.rowOf("mirror"), Plain);
    // The strongest alpha in one pixel row. Taking the maximum makes the comparison depend on how
    // far the reflection has faded and not on how wide the reflected figure is at that height.
    auto rowAlpha = [&](int y) {
        int most = 0;
        for (int x = mirror.x; x < mirror.GetRight(); ++x)
            most = std::max(most, pixelAt(picture, x, y)[3]);
        return most;
    };
    EXPECT_GT(rowAlpha(mirror.y + mirror.height / 4), rowAlpha(mirror.y + mirror.height * 3 / 4));
}

TEST(Gallery, ReadsBackAndDrawsTheSame) {
    Gallery gallery;
    wxBitmap first = render(*gallery.document, gallery.deviceSize());
    tavo::P<CGraphicDocument> read = roundTrip(*gallery.document);
    // Both checks stop the test, because the loops below dereference read and use one index for
    // both documents.
    ASSERT_TRUE(read);
    ASSERT_EQ(read->count(), gallery.document->count());
    for (int i = 0; i < read->count(); ++i)
        EXPECT_EQ(read->elementAt(i)->getType(), gallery.document->elementAt(i)->getType()) << i;
    // Uses the size of the original gallery, so that each cell lies at the same pixels in both
    // pictures.
    wxBitmap second = render(*read, gallery.deviceSize());
    for (int row = 0; row < static_cast<int>(gallery.rows.size()); ++row)
        for (int column = 0; column < variantCount; ++column) {
            // Compared cell by cell, so a failure names the kind and the variant; the headings and
            // row names lie outside these cells.
            const wxRect cell = deviceCell(row, column);
            int different = 0;
            for (int y = cell.y; y < cell.GetBottom(); ++y)
                for (int x = cell.x; x < cell.GetRight(); ++x)
                    different += pixelAt(first, x, y) != pixelAt(second, x, y);
            const Row& kind = gallery.rows[row];
            // The mirror row counts as stored too, so the document it reflects has to survive the
            // round trip along with the mirror itself.
            if (kind.storesItsLook)
                EXPECT_EQ(different, 0) << kind.name << " " << variantNames[column];
            else
                EXPECT_EQ(inkIn(second, cell).IsEmpty(), !kind.inked) << kind.name << " " << variantNames[column];
        }
}
