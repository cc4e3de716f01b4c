// Every element kind through the real DLL, as a host drives it: documents in the XML the library's writer writes,
// each kind alone and all together, paged and scrolling both ways with tile seams through the elements, compared
// with the document's own draw into a picture of the frame's size. Set ROLLCAST_FRAMES_PNG to a folder to keep the
// frames and their references as pictures.
// The toolkit's headers come before <windows.h>.
#include <wx/init.h>

#include "tests/plugin/RollcastDll.h"
#include "tests/plugin/WrittenDocuments.h"

#include "graphics/document/CGraphicContainer.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/TEffectDC.h"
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
#include "graphics/geometry/CMatrixStack.h"
#include "plugin/CGraphicBitmapTiling.h"
#include "plugin/RegionRendering.h"
#include "tests/graphics/PictureTesting.h"
#include "tests/graphics/RichTextTesting.h"

#include <wx/image.h>
#include <wx/rawbmp.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace rollcast::hosttest {
namespace {

using namespace graphics;
using graphics::testing::richTextAttachment;

constexpr int frameWidth = 200, frameHeight = 100;
constexpr double duration = 10.0;
constexpr double pixelsPerUnit = 2.0; // 100 units span 200 pixels
constexpr double viewHeight = 50.0;
/// Ink boxes may differ by this much: tiles are placed at whole pixels.
constexpr int slack = 2;

/// Pixels of a frame or a reference, rows top-down, premultiplied.
struct Picture {
    int width = frameWidth, height = frameHeight;
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(frameWidth * frameHeight, 0u);
    unsigned alpha(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] >> 24; }
};

struct Box {
    int left = 0, top = 0, right = -1, bottom = -1; // inclusive; empty when right < left
    bool empty() const { return right < left; }
};

/// The box around the pixels with some alpha within the area.
Box inkBox(const Picture& picture, const wxRect& area) {
    Box box{area.GetRight() + 1, area.GetBottom() + 1, -1, -1};
    for (int y = std::max(0, area.GetTop()); y <= std::min(picture.height - 1, area.GetBottom()); ++y)
        for (int x = std::max(0, area.GetLeft()); x <= std::min(picture.width - 1, area.GetRight()); ++x)
            if (picture.alpha(x, y) > 0) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box.right < 0 ? Box{} : box;
}

/// Pixels of clear ink (at least a quarter opaque): anti-aliased text may leave fainter fringes in one than in the
/// other.
int inkCount(const Picture& picture, const wxRect& area) {
    constexpr unsigned clearInk = 64;
    int count = 0;
    for (int y = std::max(0, area.GetTop()); y <= std::min(picture.height - 1, area.GetBottom()); ++y)
        for (int x = std::max(0, area.GetLeft()); x <= std::min(picture.width - 1, area.GetRight()); ++x)
            count += picture.alpha(x, y) >= clearInk;
    return count;
}

std::string describe(const Box& box) {
    if (box.empty())
        return "nothing";
    return "(" + std::to_string(box.left) + ", " + std::to_string(box.top) + ")-(" + std::to_string(box.right) + ", " +
           std::to_string(box.bottom) + ")";
}

/// The same ink box within the slack, and about as many inked pixels: a box alone would pass a dotted outline.
::testing::AssertionResult sameInk(const Picture& framePicture, const Picture& referencePicture, const wxRect& area) {
    const Box frame = inkBox(framePicture, area), reference = inkBox(referencePicture, area);
    const int frameCount = inkCount(framePicture, area), referenceCount = inkCount(referencePicture, area);
    bool same =
        frame.empty() == reference.empty() && std::abs(frameCount - referenceCount) <= std::max(6, referenceCount / 10);
    if (same && !frame.empty())
        same = std::abs(frame.left - reference.left) <= slack && std::abs(frame.top - reference.top) <= slack &&
               std::abs(frame.right - reference.right) <= slack && std::abs(frame.bottom - reference.bottom) <= slack;
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the frame shows " << describe(frame) << " (" << frameCount
                                         << " pixels), the document draws " << describe(reference) << " ("
                                         << referenceCount << " pixels)";
}

Picture asPicture(const Frame& frame) {
    Picture picture;
    if (frame.pixels.size() == picture.pixels.size())
        picture.pixels = frame.pixels;
    return picture;
}

/// Keeps the picture over white for a look when ROLLCAST_FRAMES_PNG names a folder.
void keep(const Picture& picture, const std::string& name) {
    keepFramePicture(name, picture.width, picture.height, picture.pixels);
}

// --- The kinds, each made as an editor makes it, centred at a point ---------------------------------------------

const wxColour red(220, 30, 30, 255), blue(30, 60, 220, 255), gold(230, 180, 20, 255), green(30, 160, 70, 255);
const CDoublePoint elementSize{24, 14};

tavo::P<CGraphicElement> boxed(tavo::P<CGraphicElement> element, const CDoublePoint& c, const CDoublePoint& size) {
    element->setCenter(c);
    element->setSize(size);
    return element;
}

tavo::P<CGraphicElement> lineFrom(const CDoublePoint& a, const CDoublePoint& b) {
    tavo::P<CGraphicLine> line = CGraphicLine::create();
    line->setPoints(a, b);
    return line;
}

struct Kind {
    const char* name;
    std::function<tavo::P<CGraphicElement>(const CDoublePoint&)> make;
};

std::vector<Kind> kinds() {
    const CDoublePoint half = elementSize * 0.5;
    const wxString run = R"(fontface="Arial" fontsize="14" textcolor="#C02020")";
    return {
        {"paper", [=](auto c) { return boxed(CGraphicPaper::create(), c, elementSize); }},
        {"image",
         [=](auto c) {
             tavo::P<CGraphicImage> image = CGraphicImage::create();
             image->setBitmap(picture_testing::quarters());
             return boxed(image, c, elementSize);
         }},
        {"text",
         [=](auto c) {
             return stored("text", c, elementSize, "", richTextAttachment({{"Text Ag", run, 2}}));
         }},
        {"text-circle",
         [=](auto c) {
             return stored("text-circle", c, {18, 18}, "circle-type=\"convex\"",
                           richTextAttachment({{"round and round the roll ", run}}));
         }},
        {"table",
         [=](auto c) {
             // Each text fits its cell's line: a row grown to a two-line text would put the second line on a half
             // pixel, which GDI+ may round to either row across a seam (ToolkitText shows it).
             wxString cells;
             for (const char* text : {"Role", "Cast", "Key", "Grip"})
                 cells += "<cell vertical-align=\"center\">" + richTextAttachment({{text, run}}) + "</cell>";
             return stored("table", c, elementSize, "",
                           "<rows><row height=\"7\"/><row height=\"7\"/></rows><cols><col width=\"12\"/><col "
                           "width=\"12\"/></cols><cells>" +
                               cells + "</cells>");
         }},
        {"line", [=](auto c) { return lineFrom(c - half, c + half); }},
        {"horizontal-line", [=](auto c) { return lineFrom(c - CDoublePoint(half.x, 0), c + CDoublePoint(half.x, 0)); }},
        {"vertical-line", [=](auto c) { return lineFrom(c - CDoublePoint(0, half.y), c + CDoublePoint(0, half.y)); }},
        {"point", [=](auto c) { return tavo::P<CGraphicElement>(CGraphicPoint::create(c.x, c.y)); }},
        {"circle",
         [=](auto c) {
             tavo::P<CGraphicCircle> circle = CGraphicCircle::create();
             return boxed(circle, c, {elementSize.y, elementSize.y});
         }},
        {"rectangle",
         [=](auto c) {
             tavo::P<CGraphicRectangle> rectangle = CGraphicRectangle::create();
             rectangle->setBrush(wxBrush(blue));
             return boxed(rectangle, c, elementSize);
         }},
        {"shape",
         [=](auto c) {
             tavo::P<CGraphicShape> shape = CGraphicShape::create();
             shape->setShapeType(CGraphicShape::FreeForm);
             shape->setFreeForm(getFreeFormManager()->findClone("freeform.star"));
             shape->setBrush(wxBrush(gold));
             shape->setPen(wxPen(wxColour(20, 20, 20, 255), 2));
             return boxed(shape, c, elementSize);
         }},
        {"arrow",
         [=](auto c) {
             tavo::P<CGraphicArrow> arrow = CGraphicArrow::create();
             arrow->setPoints(c - CDoublePoint(half.x, 0), c + CDoublePoint(half.x, 0));
             return tavo::P<CGraphicElement>(arrow);
         }},
        {"dimension",
         [=](auto c) {
             tavo::P<CGraphicDimension> dimension = CGraphicDimension::create();
             dimension->setPoints(c - CDoublePoint(half.x, 0), c + CDoublePoint(half.x, 0));
             return tavo::P<CGraphicElement>(dimension);
         }},
        {"dummy", [=](auto c) { return boxed(CGraphicDummy::create(), c, elementSize); }},
        {"state-button",
         [=](auto c) {
             tavo::P<CGraphicStateButton> button = CGraphicStateButton::create();
             button->setLabel("Play");
             return boxed(button, c, elementSize);
         }},
        {"mirror",
         [=](auto c) {
             // The mirror reflects a green bar that stands just above it in its own document.
             tavo::P<CGraphicDocument> reflected = CGraphicDocument::create();
             tavo::P<CGraphicRectangle> bar = CGraphicRectangle::create();
             bar->setBrush(wxBrush(green));
             reflected->add(boxed(bar, c - CDoublePoint(0, elementSize.y * 0.75), {elementSize.x, elementSize.y / 2}));
             tavo::P<CGraphicMirror> mirror = CGraphicMirror::create();
             mirror->setDocument(reflected);
             return boxed(mirror, c, elementSize);
         }},
        {"label",
         [=](auto c) {
             tavo::P<CGraphicLabel> label = CGraphicLabel::create();
             label->setText("Label Ag");
             label->setFont(wxFont(14, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Arial"));
             label->setColour(wxColour(20, 30, 60, 255));
             return boxed(label, c, elementSize);
         }},
    };
}

// --- Documents as the writer writes them, and their own draw ------------------------------------------------------

struct Placed {
    std::string name;
    CDoubleRect cell; // document units
};

/// The document read back from its XML, as the DLL reads it, drawn over the view into a frame-sized picture.
Picture ownDraw(const std::string& xml, const CDoubleRect& view) {
    Picture picture;
    std::unique_ptr<wxXmlDocument> parsed = graphics::testing::parseXml(wxString::FromUTF8(xml.c_str()));
    if (!parsed)
        return picture;
    tavo::P<CGraphicDocument> document = graphics::testing::readDocument(*parsed);
    wxBitmap bitmap = picture_testing::transparentPicture(frameWidth, frameHeight);
    {
        TEffectDC<wxMemoryDC, wxBitmap&> dc(bitmap);
        CPaintContext context(&dc, 0);
        CMatrixStack stack;
        stack.push(CMatrix4::scaling(pixelsPerUnit, pixelsPerUnit));
        stack.push(CMatrix4::translation(-view.x, -view.y));
        context.matrix = stack.current();
        document->draw(context);
    }
    picture_testing::forEachPixel(bitmap, [&](int x, int y, const picture_testing::Pixel& p) {
        picture.pixels[static_cast<std::size_t>(y) * frameWidth + x] = static_cast<std::uint32_t>(p[3]) << 24 |
                                                                       static_cast<std::uint32_t>(p[0]) << 16 |
                                                                       static_cast<std::uint32_t>(p[1]) << 8 | p[2];
    });
    return picture;
}

/// A cell of the document as a rectangle of frame pixels, for a view.
wxRect pixelArea(const CDoubleRect& cell, const CDoubleRect& view) {
    auto x = static_cast<int>((cell.x - view.x) * pixelsPerUnit),
         y = static_cast<int>((cell.y - view.y) * pixelsPerUnit);
    return wxRect(x, y, static_cast<int>(cell.width * pixelsPerUnit), static_cast<int>(cell.height * pixelsPerUnit));
}

class ElementKinds : public RollcastDll {
protected:
    /// This program's toolkit and its picture formats, with which the writer stores the kinds' rich text and
    /// pictures: without them the documents hold texts and pictures of nothing at all.
    ElementKinds() { wxInitAllImageHandlers(); }
    wxInitializer toolkit_;

    /// A filter of a 200 x 100 frame over ten seconds, opened on the document.
    std::unique_ptr<CFilter> filter(const std::string& xml, const char* type, const char* direction = "") {
        return openedFilter(xml, type, frameWidth, frameHeight, duration, direction);
    }

    std::unique_ptr<CFilter> sizedFilter(const std::string& xml, const char* type, int width, int height,
                                         double seconds) {
        return openedFilter(xml, type, width, height, seconds);
    }

    /// Compares the frames of the document with its own draw over each view, cell by cell.
    void compare(const std::string& label, const std::string& xml, const CDoubleRect& content,
                 const std::vector<Placed>& cells, const std::vector<double>& viewTops) {
        auto up = filter(xml, "ct_scrolling");
        auto down = filter(xml, "ct_scrolling", "cd_topToBottom");
        for (double top : viewTops) {
            const CDoubleRect view(content.x, top, 100, viewHeight);
            const double t = (top + viewHeight - content.y) / (content.height + viewHeight) * duration;
            Picture reference = ownDraw(xml, view);
            const std::string at = label + " at y " + std::to_string(static_cast<int>(top));
            keep(reference, at + " own");
            for (auto [name, frame] :
                 {std::pair{"up", asPicture(up->read(t))}, {"down", asPicture(down->read(duration - t))}}) {
                keep(frame, at + " " + name);
                for (const Placed& placed : cells)
                    EXPECT_TRUE(sameInk(frame, reference, pixelArea(placed.cell, view)))
                        << placed.name << " in " << at << " scrolling " << name;
            }
        }
    }

    /// Compares a page of the document, framed by its content box, with its own draw, cell by cell.
    void comparePage(const std::string& label, const std::string& xml, const CDoubleRect& content,
                     const std::vector<Placed>& cells) {
        auto paged = filter(xml, "ct_paged");
        const CDoubleRect view(content.x, content.y, 100, viewHeight);
        Picture reference = ownDraw(xml, view);
        Picture frame = asPicture(paged->read(duration / 2));
        keep(reference, label + " page own");
        keep(frame, label + " page");
        for (const Placed& placed : cells)
            EXPECT_TRUE(sameInk(frame, reference, pixelArea(placed.cell, view)))
                << placed.name << " in " << label << " paged";
    }
};

/// Scrolling documents look at x 20 to 120: the seam between the two tile columns lies at x 100, those between
/// tile rows at multiples of 50. A kind alone is centred on the crossing of seams at (100, 100).
const CDoubleRect scrollContent(20, 0, 100, 300);
const CDoublePoint seams(100, 100);

TEST_F(ElementKinds, ShowEachKindAloneAsItsDocumentDrawsIt) {
    CFilter starter(library()); // the toolkit runs from here on
    for (const Kind& kind : kinds()) {
        std::string xml = documentWith({kind.make(seams)}, scrollContent);
        ASSERT_FALSE(xml.empty()) << kind.name;
        // A kind whose text or picture was stored empty would agree with anything.
        if (std::string(kind.name) != "dummy" && std::string(kind.name) != "point") {
            EXPECT_FALSE(inkBox(ownDraw(xml, CDoubleRect(scrollContent.x, 80, 100, viewHeight)),
                                wxRect(0, 0, frameWidth, frameHeight))
                             .empty())
                << kind.name << " draws nothing";
        }
        const CDoubleRect cell(seams.x - 16, seams.y - 12, 32, 24);
        compare(kind.name, xml, scrollContent, {{kind.name, cell}}, {62.0, 80.0, 81.3, 95.0});
        // A page framed around the same crossing.
        const CDoubleRect page(70, 80, 100, viewHeight);
        comparePage(kind.name, documentWith({kind.make(seams)}, page), page, {{kind.name, cell}});
    }
}

TEST_F(ElementKinds, ShowAllKindsTogetherAsTheirDocumentDrawsThem) {
    CFilter starter(library());
    // Four kinds a row, 25 units apart, rows 20 units apart from y 60: the seams at x 100 and y 100 and 150 cut
    // through a column and two rows of them.
    std::vector<tavo::P<CGraphicElement>> elements;
    std::vector<Placed> cells;
    int i = 0;
    for (const Kind& kind : kinds()) {
        const CDoublePoint centre(33 + 25 * (i % 4) - (i % 4 == 2 ? 8 : 0), 70 + 20 * (i / 4));
        elements.push_back(kind.make(centre));
        cells.push_back({kind.name, CDoubleRect(centre.x - 12.5, centre.y - 10, 25, 20)});
        ++i;
    }
    std::string xml = documentWith(elements, scrollContent);
    ASSERT_FALSE(xml.empty());
    compare("all", xml, scrollContent, cells, {40.0, 57.7, 75.0, 100.0, 112.4, 130.0});
    const CDoubleRect page(20, 85, 100, viewHeight);
    comparePage("all", documentWith(elements, page), page, cells);
}

TEST_F(ElementKinds, ShowLinesWholeAlongBothAxesAndAcross) {
    CFilter starter(library());
    // Lines drawn with the stock pen, 36 units long: 72 pixels in a frame, whichever tiles they cross.
    struct Case {
        const char* name;
        CDoublePoint from, to;
        int width, height; // of the ink in pixels
    };
    for (auto [name, from, to, width, height] : {Case{"horizontal", {30, 70}, {66, 70}, 72, 1},
                                                 {"horizontal on a seam", {82, 100}, {118, 100}, 72, 1},
                                                 {"vertical on a seam", {100, 82}, {100, 118}, 1, 72},
                                                 {"vertical", {40, 60}, {40, 96}, 1, 72},
                                                 {"diagonal", {82, 82}, {118, 118}, 72, 72},
                                                 {"rising", {82, 118}, {118, 82}, 72, 72}}) {
        std::string xml = documentWith({lineFrom(from, to)}, scrollContent);
        auto up = filter(xml, "ct_scrolling");
        for (double top : {55.0, 77.7, 90.0}) {
            const CDoubleRect view(scrollContent.x, top, 100, viewHeight);
            const double t = (top + viewHeight) / (scrollContent.height + viewHeight) * duration;
            Picture frame = asPicture(up->read(t));
            // The part of the line within the view, in frame pixels.
            const double visibleTop = std::max(std::min(from.y, to.y), top);
            const double visibleBottom = std::min(std::max(from.y, to.y), top + viewHeight);
            const bool visible = height == 1 ? from.y >= top && from.y < top + viewHeight : visibleBottom > visibleTop;
            const Box box = inkBox(frame, wxRect(0, 0, frameWidth, frameHeight));
            if (!visible) {
                EXPECT_TRUE(box.empty()) << name << " at y " << top;
                continue;
            }
            const int expectedHeight =
                height == 1 ? 1 : static_cast<int>((visibleBottom - visibleTop) * pixelsPerUnit + 0.5);
            EXPECT_NEAR(box.right - box.left + 1, height == 1 ? width : expectedHeight * width / height, slack)
                << name << " at y " << top;
            EXPECT_NEAR(box.bottom - box.top + 1, expectedHeight, slack) << name << " at y " << top;
            EXPECT_NEAR(inkCount(frame, wxRect(0, 0, frameWidth, frameHeight)),
                        std::max(box.right - box.left, box.bottom - box.top) + 1, slack)
                << name << " at y " << top << ": every pixel of the line";
        }
    }
}

/// Pixels of an element drawn alone at twice the document's scale, its document moved by `shift` whole pixels.
Picture drawnMoved(const tavo::P<CGraphicElement>& element, double shift) {
    Picture picture;
    wxBitmap bitmap = picture_testing::transparentPicture(frameWidth, frameHeight);
    {
        TEffectDC<wxMemoryDC, wxBitmap&> dc(bitmap);
        CPaintContext context(&dc, 0);
        CMatrixStack stack;
        stack.push(CMatrix4::scaling(pixelsPerUnit, pixelsPerUnit));
        stack.push(CMatrix4::translation(shift / pixelsPerUnit, shift / pixelsPerUnit));
        context.matrix = stack.current();
        element->draw(context);
    }
    picture_testing::forEachPixel(bitmap, [&](int x, int y, const picture_testing::Pixel& p) {
        picture.pixels[static_cast<std::size_t>(y) * frameWidth + x] = static_cast<std::uint32_t>(p[3]) << 24 |
                                                                       static_cast<std::uint32_t>(p[0]) << 16 |
                                                                       static_cast<std::uint32_t>(p[1]) << 8 | p[2];
    });
    return picture;
}

TEST_F(ElementKinds, DrawTheSamePixelsWhereAPictureEdgeCutsThem) {
    // A tile seam: the picture that the element hangs into from above and from the left shows what the picture
    // beside it would show there, whole pixels apart, also where the element's device position is fractional, far
    // down a long roll, and for the text kinds turned or mirrored. The elements draw here, through this program's
    // own toolkit, which the module's does not start.
    wxInitializer toolkit;
    ASSERT_TRUE(toolkit.IsOk());
    constexpr int shift = 40;
    struct Pose {
        double away; // document units the element and the view lie from the origin
        double degrees;
        int mirror; // the flag set, or -1
    };
    for (const Kind& kind : kinds()) {
        const std::string name = kind.name;
        const bool text = name == "text" || name == "text-circle" || name == "table";
        std::vector<Pose> poses{{0, 0, -1}, {-3000, 0, -1}, {25000, 0, -1}};
        if (text)
            poses.insert(poses.end(), {{0, 30, -1},
                                       {0, 0, ElementFlag::MirrorX},
                                       {0, 0, ElementFlag::MirrorY},
                                       {0, 200, ElementFlag::MirrorY}});
        for (const Pose& pose : poses)
            for (double at : {20.3, 19.7, 21.05}) {
                // The text element's lines lie in its upper half: it stands lower, so that the edge cuts them.
                const double down = name == "text" ? 6.0 : 0.0;
                const tavo::P<CGraphicElement> element = kind.make({at + pose.away + down, at + pose.away + down});
                if (pose.degrees != 0)
                    element->setRotation(pose.degrees);
                if (pose.mirror >= 0)
                    element->setFlag(pose.mirror, true);
                const double moved = -pose.away * pixelsPerUnit;
                const Picture whole = drawnMoved(element, moved), cut = drawnMoved(element, moved - shift);
                int differing = 0, inked = 0;
                for (int y = 0; y < frameHeight - shift; ++y)
                    for (int x = 0; x < frameWidth - shift; ++x) {
                        const std::uint32_t
                            a = whole.pixels[static_cast<std::size_t>(y + shift) * frameWidth + x + shift],
                            b = cut.pixels[static_cast<std::size_t>(y) * frameWidth + x];
                        inked += (a >> 24) != 0;
                        for (int channel : {0, 8, 16, 24})
                            if (std::abs(static_cast<int>((a >> channel) & 0xFF) -
                                         static_cast<int>((b >> channel) & 0xFF)) > 8) {
                                ++differing;
                                break;
                            }
                    }
                EXPECT_EQ(differing, 0) << name << " at " << at << " + " << pose.away << ", turned " << pose.degrees
                                        << ", mirror " << pose.mirror << " (" << inked << " inked pixels)";
                if (text) {
                    EXPECT_GT(inked, 20) << name << " at " << at << " + " << pose.away << ", turned " << pose.degrees
                                         << ", mirror " << pose.mirror;
                }
            }
    }
}

/// Kinds with the widest decorations their stored form keeps: pens, text that runs over the box, captions wider
/// than the button.
std::vector<Kind> widestKinds() {
    std::vector<Kind> widest = kinds();
    widest.push_back({"rectangle with a 40 pixel pen", [](auto c) {
                          tavo::P<CGraphicRectangle> rectangle = CGraphicRectangle::create();
                          rectangle->setBrush(wxBrush(blue));
                          rectangle->setPen(wxPen(red, 40));
                          return boxed(rectangle, c, elementSize);
                      }});
    widest.push_back({"shape with a 24 pixel pen", [](auto c) {
                          tavo::P<CGraphicShape> shape = CGraphicShape::create();
                          // A rectangle: Wine's GDI+ closes a wide pen's ellipse with a notch at its right-hand
                          // point whose rows depend on where the picture lies.
                          shape->setShapeType(CGraphicShape::Rectangle);
                          shape->setBrush(wxBrush(gold));
                          shape->setPen(wxPen(wxColour(20, 20, 20, 255), 24));
                          return boxed(shape, c, elementSize);
                      }});
    widest.push_back({"label that does not fit", [](auto c) {
                          tavo::P<CGraphicLabel> label = CGraphicLabel::create();
                          label->setText("A label far too long for its box, at any size");
                          label->setFont(
                              wxFont(14, wxFONTFAMILY_SWISS, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, false, "Arial"));
                          label->setColour(wxColour(20, 30, 60, 255));
                          return boxed(label, c, {10, 3});
                      }});
    widest.push_back({"button with a caption wider than itself", [](auto c) {
                          tavo::P<CGraphicStateButton> button = CGraphicStateButton::create();
                          button->setLabel("Play every credit of the roll");
                          return boxed(button, c, {12, 6});
                      }});
    return widest;
}

// The scrolling frame of a view and the same view drawn as one page agree pixel for pixel, whatever a tile seam
// cuts: each kind lies with its box just above and left of the crossing of a horizontal and a vertical seam, so
// only what it draws beyond its box reaches over them.
TEST_F(ElementKinds, ShowAtEverySeamWhatThePageOfTheViewShows) {
    CFilter starter(library());
    const CDoubleRect content(50, 0, 100, 300); // the view's left edge at x 50: the tile columns meet at x 100
    const double top = 75;                      // tile rows meet at y 100
    const CDoubleRect view(content.x, top, 100, viewHeight);
    const double t = (top + viewHeight - content.y) / (content.height + viewHeight) * duration;
    for (const Kind& kind : widestKinds()) {
        // A probe of the kind's size, to place its box 0.4 units before both seams.
        tavo::P<CGraphicElement> probe = kind.make(seams);
        const CDoubleRect box = probe->getBoundingRect();
        const CDoublePoint corner(box.x + box.width, box.y + box.height);
        const CDoublePoint centre = seams - (corner - seams) - CDoublePoint(0.4, 0.4);
        Frame scrolled = filter(documentWith({kind.make(centre)}, content), "ct_scrolling")->read(t);
        Frame paged = filter(documentWith({kind.make(centre)}, view), "ct_paged")->read(duration / 2);
        ASSERT_EQ(scrolled.pixels.size(), paged.pixels.size()) << kind.name;
        keep(asPicture(scrolled), std::string("seams ") + kind.name + " scrolling");
        keep(asPicture(paged), std::string("seams ") + kind.name + " page");
        int differing = 0;
        for (std::size_t i = 0; i < scrolled.pixels.size(); ++i)
            differing += scrolled.pixels[i] != paged.pixels[i];
        EXPECT_EQ(differing, 0) << kind.name << ": pixels that the scrolling frame shows otherwise than the page";
    }
}

// The same agreement in every pose and place: each kind with its widest decorations, plain, turned, mirrored and
// drawn at twice the scale, its box just before, across and just after the crossing of two seams at fractional
// offsets, near the top of the roll and far down a long one. The roll is as long as its duration in seconds plus a
// view, a power of two, so that each time shows a view at whole pixels, as the page draws it.
TEST_F(ElementKinds, ShowAtEverySeamInEveryPoseAndPlaceWhatThePageShows) {
    CFilter starter(library());
    struct Pose {
        const char* name;
        double degrees;
        int mirror; // the flag set, or -1
    };
    const Pose poses[] = {{"plain", 0, -1},
                          {"turned", 30, -1},
                          {"mirrored left to right", 0, ElementFlag::MirrorY},
                          {"mirrored upside down", 0, ElementFlag::MirrorX},
                          {"turned and mirrored", 200, ElementFlag::MirrorY}};
    struct Place {
        const char* name;
        double towards; // where the box lies against the crossing: -1 before it, 0 across it, 1 after it
        double by;      // units between the box's edge and the seams, or the box's centre and the crossing
    };
    const Place places[] = {{"just before", -1, 0.3}, {"across", 0, 0.15}, {"just after", 1, 0.45}};
    struct Roll {
        int width, height; // of the frame: 100 units span its width
        double seamY;      // a seam between tile rows
    };
    const Roll rolls[] = {{200, 100, 100}, {200, 100, 30000}, {400, 200, 30000}};
    // Wine's GDI+ samples a turned picture, and rounds a clipped polygon's or a bent glyph's edge, a little
    // differently at another place on the surface: a few edge pixels may differ. A cut line differs in many.
    constexpr int fringe = 6;
    for (const Roll& roll : rolls) {
        const double viewHeight = 100.0 * roll.height / roll.width;
        const double length = 32768.0 - viewHeight; // the roll plus one view: the duration's multiple of two
        const CDoubleRect content(50, 0, 100, length);
        const CDoubleRect view(content.x, roll.seamY - viewHeight / 2, 100, viewHeight);
        const CDoublePoint crossing(100, roll.seamY);
        for (const Kind& kind : widestKinds())
            for (const Pose& pose : poses)
                for (const Place& place : places) {
                    // Wine's GDI+ places the clip of bent text under a mirroring transform by where the surface
                    // lies, whole glyph strokes in or out, even inside one tile: that pose cannot agree here.
                    if (std::string(kind.name) == "text-circle" && pose.mirror >= 0)
                        continue;
                    auto make = [&](const CDoublePoint& centre) {
                        tavo::P<CGraphicElement> element = kind.make(centre);
                        if (pose.degrees != 0)
                            element->setRotation(pose.degrees);
                        if (pose.mirror >= 0)
                            element->setFlag(pose.mirror, true);
                        return element;
                    };
                    const CDoubleRect box = make(crossing)->getBoundingRect();
                    const CDoublePoint half(box.width / 2, box.height / 2), offset = crossing - box.center();
                    // The box's centre lies at `target`: the kind's centre may stand apart from it.
                    const CDoublePoint by(place.by, place.by);
                    const CDoublePoint target = crossing + (place.towards == 0 ? by : (half + by) * place.towards);
                    const CDoublePoint centre = target + offset;
                    const std::string what = std::string(kind.name) + ", " + pose.name + ", " + place.name +
                                             " the seams at y " + std::to_string(static_cast<int>(roll.seamY)) +
                                             " in " + std::to_string(roll.width) + " x " + std::to_string(roll.height);
                    auto scrolling = sizedFilter(documentWith({make(centre)}, content), "ct_scrolling", roll.width,
                                                 roll.height, 32768);
                    Frame scrolled = scrolling->read(view.y + viewHeight);
                    Frame paged =
                        sizedFilter(documentWith({make(centre)}, view), "ct_paged", roll.width, roll.height, 10)
                            ->read(5);
                    ASSERT_EQ(scrolled.pixels.size(), paged.pixels.size()) << what;
                    int differing = 0, inked = 0, most = 0;
                    Box where{scrolled.width, scrolled.height, -1, -1};
                    for (int y = 0; y < scrolled.height; ++y)
                        for (int x = 0; x < scrolled.width; ++x) {
                            const std::uint32_t a = scrolled.at(x, y), b = paged.at(x, y);
                            inked += (b >> 24) != 0;
                            int by = 0;
                            for (int channel : {0, 8, 16, 24})
                                by = std::max(by, std::abs(static_cast<int>((a >> channel) & 0xFF) -
                                                           static_cast<int>((b >> channel) & 0xFF)));
                            if (by <= 8)
                                continue;
                            ++differing;
                            most = std::max(most, by);
                            where = {std::min(where.left, x), std::min(where.top, y), std::max(where.right, x),
                                     std::max(where.bottom, y)};
                        }
                    if (differing != 0 || (roll.width == 400 && place.towards == 0 && pose.degrees == 0)) {
                        keepFramePicture("every pose " + what + " scrolling", scrolled.width, scrolled.height,
                                         scrolled.pixels);
                        keepFramePicture("every pose " + what + " page", paged.width, paged.height, paged.pixels);
                    }
                    EXPECT_LE(differing, fringe)
                        << what << ": pixels the scrolling frame shows otherwise than the page, in " << describe(where)
                        << " by up to " << most << " (" << inked << " inked)";
                }
    }
}

// An arrow's head hangs over the top of the band below the one that holds its point as often as not: its corners,
// off the pixel grid, land on the pixels the page puts them on, whichever way the arrow points.
TEST_F(ElementKinds, ShowArrowHeadsThatABandCutsAsThePageShowsThem) {
    CFilter starter(library());
    constexpr double length = 1024; // the roll plus one view, the duration: each time shows whole pixels
    const CDoubleRect content(50, 0, 100, length - viewHeight);
    struct Case {
        const char* name;
        CDoublePoint along; // from the tail to the point
    };
    for (auto [name, along] : {Case{"up and right", {12, -7}},
                               {"down and left", {-12, 7}},
                               {"down and right", {9, 11}},
                               {"up and left", {-5, -13}},
                               {"up", {0.3, -14}},
                               {"right", {14, -0.2}}}) {
        std::vector<tavo::P<CGraphicElement>> arrows;
        for (int i = 0; i < 24; ++i) {
            // Points 1.37 units apart down the roll: over the tiles' bands of 16 pixel rows, every offset.
            const CDoublePoint point(60 + 13 * (i % 6), 30 + 6.37 * i);
            tavo::P<CGraphicArrow> arrow = CGraphicArrow::create();
            arrow->setPoints(point - along, point);
            arrows.push_back(arrow);
        }
        auto scrolling = sizedFilter(documentWith(arrows, content), "ct_scrolling", frameWidth, frameHeight, length);
        for (int top : {40, 57, 81, 100, 133, 170, 119, 61}) {
            const CDoubleRect view(content.x, top / pixelsPerUnit, 100, viewHeight);
            Frame scrolled = scrolling->read(view.y + viewHeight);
            Frame paged = sizedFilter(documentWith(arrows, view), "ct_paged", frameWidth, frameHeight, 10)->read(5);
            ASSERT_EQ(scrolled.pixels.size(), paged.pixels.size()) << name;
            int differing = 0;
            for (std::size_t i = 0; i < scrolled.pixels.size(); ++i)
                differing += scrolled.pixels[i] != paged.pixels[i];
            if (differing != 0) {
                keep(asPicture(scrolled), std::string("arrows ") + name + " scrolling");
                keep(asPicture(paged), std::string("arrows ") + name + " page");
            }
            EXPECT_EQ(differing, 0) << "arrows pointing " << name << ", the view's top at pixel " << top;
        }
    }
}

// A box of no area paints nothing without a pen, whatever way its size says so; rules along an axis still draw.
TEST_F(ElementKinds, PaintNothingForShapesOfNoArea) {
    CFilter starter(library());
    const CDoubleRect page(0, 0, 100, viewHeight);
    const std::string noPen = R"(<pen style="106" width="0"><color red="0" green="0" blue="0" alpha="0"/></pen>)";
    auto rectangle = [&](const std::string& width, const std::string& height) {
        return R"(<rectangle><center x="50" y="25"/><size width=")" + width + R"(" height=")" + height +
               R"("/><brush style="100"><color red="200" green="30" blue="30" alpha="255"/></brush>)" + noPen +
               "</rectangle>";
    };
    struct Case {
        const char* what;
        std::string element;
        int inked;
    };
    for (const auto& [what, element, inked] : {
             Case{"0 x 20", rectangle("0", "20"), 0},
             {"40 x 0", rectangle("40", "0"), 0},
             {"NaN wide", rectangle("nan", "20"), 0},
             {"infinitely wide", rectangle("inf", "20"), 0},
             {"20 x 20", rectangle("20", "20"), 41 * 41}, // without a pen the toolkit draws a pixel more each way
             {"a horizontal line",
              R"(<line><center x="50" y="25"/><size width="40" height="0"/>)"
              R"(<start x="30" y="25"/><end x="70" y="25"/></line>)",
              80},
             {"a vertical line",
              R"(<line><center x="50" y="25"/><size width="0" height="20"/>)"
              R"(<start x="50" y="15"/><end x="50" y="35"/></line>)",
              40},
         }) {
        const std::string xml = documentXml(page.x, page.y, page.width, page.height, element);
        for (const char* type : {"ct_paged", "ct_scrolling"}) {
            Frame frame = filter(xml, type)->read(std::string(type) == "ct_paged" ? duration / 2 : duration * 0.5);
            int count = 0;
            for (std::uint32_t pixel : frame.pixels)
                count += (pixel >> 24) != 0;
            EXPECT_NEAR(count, inked, inked / 20) << what << " " << type;
        }
    }
}

// A tile drawn band by band, in any order, holds the pixels and ink of the same tile drawn at once: each kind with
// its widest decorations, plain and turned, across a band's edge, near the top of the roll and far down it. The
// elements draw here, through this program's own toolkit.
TEST_F(ElementKinds, DrawEachBandOfATileAsTheWholeTileDrawsItsRows) {
    wxInitializer toolkit;
    ASSERT_TRUE(toolkit.IsOk());
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{200, 100}, Size{333, 187}}) {
        const double tileHeight = 100.0 * size.height / size.width;
        const int band = CGraphicBitmapTiling::bandRows(size.height);
        const int bands = (size.height + band - 1) / band;
        const double bandUnits = band * 100.0 / size.width;
        for (long tileRow : {0L, 531L}) {
            const CDoubleRect region(0, tileRow * tileHeight, 100, tileHeight);
            for (const Kind& kind : widestKinds())
                for (double degrees : {0.0, 30.0})
                    for (double across : {0.13, 0.71}) {
                        // Wine's GDI+ samples a turned picture a step apart, or its edge a pixel over, at another
                        // place on the surface: that pose cannot agree here.
                        if (std::string(kind.name) == "image" && degrees != 0)
                            continue;
                        const tavo::P<CGraphicElement> element =
                            kind.make({37.3 + across, region.y + bandUnits * (1.0 + across)});
                        if (degrees != 0)
                            element->setRotation(degrees);
                        tavo::P<CGraphicDocument> document = CGraphicDocument::create();
                        document->add(element);
                        PixelImage whole, banded;
                        whole.resize(size.width, size.height);
                        banded.resize(size.width, size.height);
                        CRegionPainter(size.width, size.height).paint(*document, region, whole);
                        // Bands alone in a scrambled order, then bands 1 and 2 in one call, through one bitmap of
                        // the tile's height: rows that a band's drawing left below it would show in that call.
                        CRegionPainter painter(size.width, size.height);
                        for (int i = 0; i < bands; ++i) {
                            const int first = (i * 5 + 3) % bands * band;
                            if (first != band && first != 2 * band)
                                painter.paint(*document, region, banded, {first, std::min(band, size.height - first)});
                        }
                        painter.paint(*document, region, banded, {band, std::min(2 * band, size.height - band)});
                        int differing = 0, inkRows = 0, inked = 0;
                        for (int y = 0; y < size.height; ++y) {
                            for (int x = 0; x < size.width; ++x) {
                                const std::uint32_t a = whole.row(y)[x], b = banded.row(y)[x];
                                inked += a != 0;
                                differing += a != b;
                            }
                            const auto wholeRuns = whole.ink.row(y), bandedRuns = banded.ink.row(y);
                            inkRows +=
                                !std::equal(wholeRuns.begin(), wholeRuns.end(), bandedRuns.begin(), bandedRuns.end());
                        }
                        const std::string what = std::string(kind.name) + " turned " + std::to_string(degrees) +
                                                 " at " + std::to_string(across) + " in tile " +
                                                 std::to_string(tileRow) + " of " + std::to_string(size.width);
                        EXPECT_EQ(differing, 0) << what << " (" << inked << " inked pixels)";
                        EXPECT_EQ(inkRows, 0) << what;
                    }
        }
    }
}
} // namespace
} // namespace rollcast::hosttest
