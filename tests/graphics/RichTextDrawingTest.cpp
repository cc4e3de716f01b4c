#include "PictureTesting.h"
#include "RichTextTesting.h"
#include "graphics/drawing/CPaintContext.h"
#include "graphics/drawing/TEffectDC.h"
#include "graphics/drawing/TextDrawRecorder.h"
#include "graphics/elements/CGraphicTable.h"
#include "graphics/elements/CGraphicText.h"
#include "graphics/elements/CGraphicTextCircle.h"
#include "graphics/elements/CRichTextSurface.h"
#include "graphics/geometry/Geometry.h"
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

using namespace graphics;
using namespace graphics::testing;
using namespace picture_testing;

namespace {

/// Document units map to layout pixels one to one; the matrix then maps them to the picture.
CPaintContext contextOn(wxDC& dc, const CMatrix4& matrix, int decorationMode = decoration::final) {
    CPaintContext context(&dc, 0);
    context.matrix = matrix;
    context.unitMode = unitMode::zoom;
    context.zoom = 1.0;
    context.decorationMode = decorationMode;
    return context;
}

/// Draws the element onto a transparent picture through the memory effect DC, as the credits renderer does.
wxBitmap drawnAlone(CGraphicElement& element, const CMatrix4& matrix, int width, int height,
                    int decorationMode = decoration::final) {
    wxBitmap picture = transparentPicture(width, height);
    {
        TEffectDC<wxMemoryDC, wxBitmap&> dc(picture);
        CPaintContext context = contextOn(dc, matrix, decorationMode);
        element.draw(context);
    }
    return picture;
}

tavo::P<CGraphicDocument> readWith(IResourceInputStore* store, const wxString& elements) {
    std::unique_ptr<wxXmlDocument> xml = parseXml("<document version=\"1\">" + elements + "</document>");
    tavo::P<CGraphicDocument> document = CGraphicDocument::create();
    document->fromXml(xml->GetRoot(), store);
    return document;
}

template <class T>
tavo::P<T> first(const tavo::P<CGraphicDocument>& document) {
    return tavo::P<T>(dynamic_cast<T*>(document->elementAt(0).get()));
}

const wxString big = R"(fontface="Arial" fontsize="20" textcolor="#FF0000")";

/// Ink outside the element's turned rectangle (in device pixels, with a tolerance for anti-aliased edges).
int inkOutsideTurnedBox(wxBitmap& picture, const CDoublePoint& centre, const CDoublePoint& size, double degrees) {
    const double a = degToRad(-degrees), c = std::cos(a), s = std::sin(a), tolerance = 1.5;
    int outside = 0;
    forEachPixel(picture, [&](int x, int y, const Pixel& p) {
        if (p[3] == 0)
            return;
        const double dx = x + 0.5 - centre.x, dy = y + 0.5 - centre.y;
        const double u = dx * c - dy * s, v = dx * s + dy * c;
        outside += std::abs(u) > size.x / 2 + tolerance || std::abs(v) > size.y / 2 + tolerance;
    });
    return outside;
}

/// The mean position of the ink, weighted by alpha.
CDoublePoint inkCentre(wxBitmap& picture) {
    double x = 0, y = 0, total = 0;
    forEachPixel(picture, [&](int px, int py, const Pixel& p) {
        x += px * p[3];
        y += py * p[3];
        total += p[3];
    });
    return total > 0 ? CDoublePoint(x / total, y / total) : CDoublePoint(-1, -1);
}

} // namespace

TEST(TextDrawing, InkStaysInsideTheTurnedBox) {
    // Centre (100, 60), size 120 x 40, drawn at twice the size: a box of 240 x 80 around (200, 120).
    const wxString xml =
        elementXml("text", 100, 60, 120, 40, "", richTextAttachment({{"Credits roll by", big}, {"and on", big}}));
    for (double degrees : {0.0, 30.0, 90.0}) {
        tavo::P<CGraphicText> text = first<CGraphicText>(documentFromXml(xml));
        text->setRotation(degrees);
        wxBitmap picture = drawnAlone(*text, CMatrix4::scaling(2, 2), 400, 260);
        const wxRect ink = inkBox(picture);
        EXPECT_GT(ink.GetWidth() * ink.GetHeight(), 400) << degrees;
        EXPECT_EQ(inkOutsideTurnedBox(picture, {200, 120}, {240, 80}, degrees), 0) << degrees;
        if (degrees == 90) {
            EXPECT_GT(ink.GetHeight(), 2 * ink.GetWidth()) << "turned a quarter";
        }
        EXPECT_TRUE(text->isOverflowing()) << "two 20-point lines are taller than 40";
    }
}

TEST(TextDrawing, OpaqueTextIsOpaqueValidPremultipliedAndGreyWhenNotColoured) {
    tavo::P<CGraphicText> text = first<CGraphicText>(
        documentFromXml(elementXml("text", 60, 20, 120, 40, "", richTextAttachment({{"Opaque", big}}))));
    for (bool coloured : {true, false}) {
        text->setColoured(coloured);
        wxBitmap picture = drawnAlone(*text, CMatrix4(), 120, 40);
        int opaque = 0, coloredPixels = 0;
        forEachPixel(picture, [&](int, int, const Pixel& p) {
            opaque += p[3] == 255;
            coloredPixels += std::abs(p[0] - p[1]) > 2 || std::abs(p[1] - p[2]) > 2;
        });
        EXPECT_GT(opaque, 30) << coloured;
        EXPECT_EQ(invalidPremultipliedPixels(picture), 0) << coloured;
        EXPECT_EQ(coloredPixels > 0, coloured);
    }
}

TEST(TextDrawing, MirrorFlagsMoveTheTextAcrossTheCentre) {
    // One short left-aligned word in the top-left of a wide box centred at (100, 50).
    const wxString xml = elementXml("text", 100, 50, 180, 80, "", richTextAttachment({{"Go", big}}));
    struct Case {
        int flag;
        bool right, below;
    };
    for (auto [flag, right, below] :
         {Case{-1, false, false}, {ElementFlag::MirrorY, true, false}, {ElementFlag::MirrorX, false, true}}) {
        tavo::P<CGraphicText> text = first<CGraphicText>(documentFromXml(xml));
        if (flag >= 0)
            text->setFlag(flag, true);
        wxBitmap picture = drawnAlone(*text, CMatrix4(), 200, 100);
        const CDoublePoint centre = inkCentre(picture);
        EXPECT_EQ(centre.x > 100, right) << flag;
        EXPECT_EQ(centre.y > 50, below) << flag;
    }
}

// Wine's GDI+ neither mirrors glyphs nor draws a font's underline, so these look at what the text asks of it.
TEST(TextDrawing, MirrorFlagsFlipTheTransformTheGlyphsAreDrawnThrough) {
    const wxString xml = elementXml("text", 100, 50, 180, 80, "", richTextAttachment({{"Go", big}}));
    struct Case {
        int flags;
        bool flippedLeftRight, flippedUpsideDown;
    };
    for (auto [flags, leftRight, upsideDown] :
         {Case{0, false, false},
          {1 << ElementFlag::MirrorY, true, false},
          {1 << ElementFlag::MirrorX, false, true},
          {(1 << ElementFlag::MirrorX) | (1 << ElementFlag::MirrorY), true, true}}) {
        tavo::P<CGraphicText> text = first<CGraphicText>(documentFromXml(xml));
        text->setFlag(ElementFlag::MirrorX, (flags & (1 << ElementFlag::MirrorX)) != 0);
        text->setFlag(ElementFlag::MirrorY, (flags & (1 << ElementFlag::MirrorY)) != 0);
        TextDrawRecorder recorder;
        drawnAlone(*text, CMatrix4(), 200, 100);
        ASSERT_EQ(recorder.texts.size(), 1u) << flags;
        const DrawnText& drawn = recorder.texts[0];
        EXPECT_EQ(drawn.text, "Go");
        EXPECT_EQ(drawn.a < 0, leftRight) << flags;
        EXPECT_EQ(drawn.d < 0, upsideDown) << flags;
        EXPECT_NEAR(drawn.b, 0, 1e-9);
        EXPECT_NEAR(drawn.c, 0, 1e-9);
    }
}

// A line taller than its box is cut at the box, in the text's own turned space: the clip is the layout box under
// the text's transform, not the device box around it. (Wine's GDI+ draws glyphs turned by 30 to 60 degrees taller
// than they are, and that clip then cuts their tops; upright and quarter-turned glyphs keep their height.)
TEST(TextDrawing, ALineTallerThanItsBoxIsClippedToTheTurnedLayoutBox) {
    for (double rotation : {0.0, 30.0, 45.0, 60.0, 90.0, 135.0}) {
        tavo::P<CGraphicText> text = first<CGraphicText>(
            documentFromXml(elementXml("text", 100, 100, 150, 6, wxString::Format("rotation=\"%g\"", rotation),
                                       richTextAttachment({{"dtidtid", big}}))));
        TextDrawRecorder recorder;
        drawnAlone(*text, CMatrix4(), 200, 200);
        ASSERT_EQ(recorder.texts.size(), 1u) << rotation;
        const DrawnText& drawn = recorder.texts[0];
        ASSERT_TRUE(drawn.clip) << rotation;
        EXPECT_NEAR(drawn.clip->m_x, 0, 1) << rotation;
        EXPECT_NEAR(drawn.clip->m_y, 0, 1) << rotation;
        EXPECT_NEAR(drawn.clip->m_width, 150, 1) << rotation;
        EXPECT_NEAR(drawn.clip->m_height, 6, 1) << rotation;
        // The transform turns the layout box about the element's centre.
        const double radians = rotation * M_PI / 180;
        EXPECT_NEAR(drawn.a, std::cos(radians), 1e-6) << rotation;
        EXPECT_NEAR(drawn.b, std::sin(radians), 1e-6) << rotation;
        EXPECT_NEAR(drawn.a * 75 + drawn.c * 3 + drawn.tx, 100, 1) << rotation;
        EXPECT_NEAR(drawn.b * 75 + drawn.d * 3 + drawn.ty, 100, 1) << rotation;
    }
}

TEST(TextDrawing, UnderlineOfARunOrOfTheWholeTextIsAskedOfTheFont) {
    const wxString plain = R"(fontface="Arial" fontsize="20")";
    const wxString underlinedLayout =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">"
        "<paragraphlayout fontunderlined=\"1\" fontface=\"Arial\" fontsize=\"20\"><paragraph><text>Under</text>"
        "</paragraph></paragraphlayout></richtext>";
    for (auto [children, underlined] : {std::pair{richTextAttachment({{"Under", plain}}), false},
                                        {richTextAttachment({{"Under", plain + R"( fontunderlined="1")"}}), true},
                                        {attachment("attachment-richtextbuffer", underlinedLayout), true}}) {
        tavo::P<CGraphicText> text =
            first<CGraphicText>(documentFromXml(elementXml("text", 100, 50, 180, 80, "", children)));
        TextDrawRecorder recorder;
        drawnAlone(*text, CMatrix4(), 200, 100);
        ASSERT_EQ(recorder.texts.size(), 1u);
        EXPECT_EQ(recorder.texts[0].underlined, underlined) << children;
    }
}

TEST(TextDrawing, LaysOutOncePerSize) {
    CCountingStore store;
    tavo::P<CGraphicText> text = first<CGraphicText>(
        readWith(&store, elementXml("text", 50, 20, 100, 40, "", richTextAttachment({{"Once", big}}))));
    wxBitmap picture = transparentPicture(100, 40);
    TEffectDC<wxMemoryDC, wxBitmap&> dc(picture);
    CPaintContext context = contextOn(dc, CMatrix4());
    struct Step {
        const char* what;
        std::function<void()> change;
        int layouts;
    };
    const Step steps[] = {
        {"first draw", [] {}, 1},
        {"same again", [] {}, 1},
        {"same size set",
         [&] {
             text->setSize({100, 40});
         },
         2},
        {"another zoom", [&] { context.zoom = 2; }, 3},
        {"same zoom", [] {}, 3},
    };
    for (const Step& step : steps) {
        step.change();
        text->draw(context);
        EXPECT_EQ(store.layouts, step.layouts) << step.what;
    }
    // At 96 pixels per inch, 100 x 20 millimetres are laid out in 377 x 75 pixels.
    context.unitMode = unitMode::resolution;
    text->setSize({100, 20});
    text->draw(context);
    const wxSize ppi = dc.GetPPI();
    EXPECT_EQ(text->getLayoutRect(), wxRect(0, 0, int(100 * ppi.x / 25.4), int(20 * ppi.y / 25.4)));
}

TEST(TextDrawing, DegenerateSizesAndMatricesDrawNothing) {
    const double nan = std::nan("");
    for (CDoublePoint size :
         {CDoublePoint(0, 20), CDoublePoint(-5, 20), CDoublePoint(nan, 20), CDoublePoint(1e30, 1e30)}) {
        tavo::P<CGraphicText> text = first<CGraphicText>(
            documentFromXml(elementXml("text", 20, 20, 10, 10, "", richTextAttachment({{"x", big}}))));
        text->setSize(size);
        wxBitmap picture = drawnAlone(*text, CMatrix4(), 40, 40);
        EXPECT_EQ(inkBox(picture), wxRect()) << size.x;
    }
    tavo::P<CGraphicText> text =
        first<CGraphicText>(documentFromXml(elementXml("text", 20, 20, 40, 40, "", richTextAttachment({{"x", big}}))));
    wxBitmap picture = drawnAlone(*text, CMatrix4::zero(), 40, 40);
    EXPECT_EQ(inkBox(picture), wxRect());
}

TEST(RichTextDrawing, ATileShowsWhatTheWholeDrawingShowsThereAndCostsLess) {
    const int lineCount = 300;
    wxString paragraphs, cells, rows;
    for (int i = 0; i < lineCount; ++i) {
        paragraphs += wxString::Format("<paragraph><text %s>Line %d of the credits</text></paragraph>", big, i);
        rows += "<row height=\"20\"/>";
        for (const char* role : {"Role", "Name"})
            cells += "<cell vertical-align=\"center\">" +
                     richTextAttachment({{wxString::Format("%s %d", role, i), R"(fontface="Arial" fontsize="9")"}}) +
                     "</cell>";
    }
    const wxString rich = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><richtext version=\"1.0.0.0\" "
                          "xmlns=\"http://www.wxwidgets.org\"><paragraphlayout>" +
                          paragraphs + "</paragraphlayout></richtext>";
    const wxString xml =
        elementXml("text", 100, 5000, 200, 10000, "", attachment("attachment-richtextbuffer", rich)) +
        elementXml("table", 100, 3000, 200, 6000, "",
                   "<rows>" + rows + "</rows><cols><col width=\"80\"/><col width=\"120\"/></cols><cells>" + cells +
                       "</cells>");
    tavo::P<CGraphicDocument> document = documentFromXml(xml);
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < document->count(); ++i) {
        tavo::P<CGraphicElement> element = document->elementAt(i);
        auto timed = [&](wxBitmap& picture, const CMatrix4& matrix) {
            TEffectDC<wxMemoryDC, wxBitmap&> dc(picture);
            CPaintContext context = contextOn(dc, matrix);
            const auto start = Clock::now();
            element->draw(context);
            return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        };
        const int top = 3000, tileHeight = 120;
        wxBitmap whole = transparentPicture(200, 6000);
        const double firstMs = timed(whole, CMatrix4()); // lays out
        wxBitmap again = transparentPicture(200, 6000);
        const double wholeMs = timed(again, CMatrix4());
        wxBitmap tile = transparentPicture(200, tileHeight);
        const double tileMs = timed(tile, CMatrix4::translation(0, -top));
        int differing = 0, inked = 0;
        for (int y = 0; y < tileHeight; ++y)
            for (int x = 0; x < 200; ++x) {
                const Pixel p = pixelAt(tile, x, y);
                differing += p != pixelAt(whole, x, y + top);
                inked += p[3] > 0;
            }
        EXPECT_GT(inked, 100) << i;
        EXPECT_EQ(differing, 0) << i;
        EXPECT_LT(tileMs * 3, wholeMs) << i;
        std::printf("%s of %d lines: first draw %.1f ms, again %.1f ms, one tile of %d rows %.1f ms\n",
                    i == 0 ? "text" : "table", lineCount, firstMs, wholeMs, tileHeight, tileMs);
    }
}

TEST(CircularTextDrawing, ConvexStartsAtTheTopAndRotationMovesTheStart) {
    // A circle of diameter 40 around (50, 50) in a 100 x 40 element, drawn at twice the size.
    const wxString xml = elementXml("text-circle", 50, 50, 100, 40, "circle-type=\"convex\"",
                                    richTextAttachment({{"A", R"(fontface="Arial" fontsize="12")"}}));
    for (double degrees : {0.0, 90.0, 180.0, 270.0}) {
        tavo::P<CGraphicTextCircle> circle = first<CGraphicTextCircle>(documentFromXml(xml));
        circle->setRotation(degrees);
        EXPECT_EQ(circle->getBoundingRect(), CDoubleRect(0, 30, 100, 40)) << "the same at every rotation";
        wxBitmap picture = drawnAlone(*circle, CMatrix4::scaling(2, 2), 200, 200);
        // The first character stands inside the circle where the start angle points: up at 0, right at 90.
        const CDoublePoint ink = inkCentre(picture);
        const double towards = radToDeg(std::atan2(ink.x - 100, -(ink.y - 100)));
        EXPECT_NEAR(std::remainder(towards - degrees, 360.0), 22, 20) << "clockwise from the start: " << degrees;
        const double distance = std::hypot(ink.x - 100, ink.y - 100);
        EXPECT_GT(distance, 10) << degrees;
        EXPECT_LT(distance, 40) << degrees;
        EXPECT_EQ(inkOutsideTurnedBox(picture, {100, 100}, {80, 80}, 0), 0) << degrees;
    }
}

TEST(CircularTextDrawing, SpiralsInwardAndStopsWhenNoRadiusIsLeft) {
    wxString longText;
    for (int i = 0; i < 40; ++i)
        longText += "spiral ";
    for (const char* type : {"convex", "concav"}) {
        tavo::P<CGraphicTextCircle> circle = first<CGraphicTextCircle>(
            documentFromXml(elementXml("text-circle", 60, 60, 120, 120, wxString::Format("circle-type=\"%s\"", type),
                                       richTextAttachment({{longText, R"(fontface="Arial" fontsize="14")"}}))));
        wxBitmap picture = drawnAlone(*circle, CMatrix4(), 120, 120);
        EXPECT_FALSE(inkBox(picture).IsEmpty()) << type;
        EXPECT_EQ(inkOutsideTurnedBox(picture, {60, 60}, {122, 122}, 0), 0) << type;
        EXPECT_EQ(invalidPremultipliedPixels(picture), 0) << type;
    }
    // Below a radius of 15 layout pixels nothing is drawn: a side of 26 pixels.
    tavo::P<CGraphicTextCircle> small = first<CGraphicTextCircle>(documentFromXml(elementXml(
        "text-circle", 20, 20, 29, 26, "", richTextAttachment({{"abc", R"(fontface="Arial" fontsize="6")"}}))));
    wxBitmap picture = drawnAlone(*small, CMatrix4(), 40, 40);
    EXPECT_EQ(inkBox(picture), wxRect());

    // Concave characters sit a line height (15 here) inside the radius: after the first ring at 20 - 15, a second
    // one would put them at 5 - 15, through the centre, so the text stops instead.
    wxBitmap bitmap = transparentPicture(80, 80);
    TEffectDC<wxMemoryDC, wxBitmap&> dc(bitmap);
    dc.SetFont(wxFont(wxFontInfo(10).FaceName("Arial")));
    dc.setCircleText(true, static_cast<int>(CircleDirection::Concave));
    const CircleTextRun run = dc.drawTextOnCircle("abcdefghijklmnop", 40, 40, {20, 0, 0, 0, false});
    ASSERT_GT(run.lineHeight, 10);
    EXPECT_TRUE(run.stopped);
    EXPECT_GT(run.radius - run.lineHeight, 0);
}

namespace {

/// A table with its top-left corner at (10, 10): columns 30, 50 (and an invisible 20 between), rows 10 and 10.
wxString gridTable(const wxString& cellText, const wxString& align = "top") {
    wxString cells;
    for (int i = 0; i < 6; ++i)
        cells += wxString::Format(
            "<cell margin=\"1\" vertical-align=\"%s\">%s</cell>", align,
            cellText.empty() ? wxString() : richTextAttachment({{cellText, R"(fontface="Arial" fontsize="6")"}}));
    return elementXml("table", 50, 20, 80, 20, "",
                      "<rows><row height=\"10\"/><row height=\"10\"/></rows>"
                      "<cols><col width=\"30\"/><col width=\"20\" visible=\"false\"/><col width=\"50\"/></cols>"
                      "<cells>" +
                          cells + "</cells>");
}

int inkInColumn(wxBitmap& picture, int x, int top, int bottom) {
    int ink = 0;
    for (int y = top; y < bottom; ++y)
        ink += pixelAt(picture, x, y)[3] > 0;
    return ink;
}

} // namespace

/// How many of the buffer's paragraphs have been laid out into lines.
int laidOutParagraphs(wxRichTextBuffer& buffer) {
    int count = 0;
    for (auto node = buffer.GetChildren().GetFirst(); node; node = node->GetNext())
        if (auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph))
            count += !paragraph->GetLines().empty();
    return count;
}

TEST(TextDrawing, ParagraphsAreLaidOutAsTheyComeIntoViewAndDrawAsWhenLaidOutAtOnce) {
    // Paragraphs of several heights: sizes, a wrapped one, spacing and a bullet, so that every place below
    // depends on the heights above it.
    wxString paragraphs;
    for (int i = 0; i < 200; ++i) {
        const int size = 8 + (i * 7) % 13;
        const wxString words = i % 9 == 4 ? wxString("a line long enough to wrap in the box, twice or more over, ") +
                                                "and then some more words at the end"
                                          : wxString::Format("Line %d of the credits", i);
        paragraphs += wxString::Format("<paragraph alignment=\"%d\" parspacingafter=\"%d\"%s><text fontface=\"Arial\" "
                                       "fontsize=\"%d\">%s</text></paragraph>",
                                       1 + i % 3, (i % 4) * 10,
                                       i % 11 == 3 ? " bulletstyle=\"1\" leftindent=\"60\" leftsubindent=\"60\"" : "",
                                       size, words);
    }
    const wxString rich = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><richtext version=\"1.0.0.0\" "
                          "xmlns=\"http://www.wxwidgets.org\"><paragraphlayout>" +
                          paragraphs + "</paragraphlayout></richtext>";
    const wxString xml = elementXml("text", 100, 6000, 200, 12000, "", attachment("attachment-richtextbuffer", rich));
    tavo::P<CGraphicText> atOnce = first<CGraphicText>(documentFromXml(xml));
    tavo::P<CGraphicText> asTheyCome = first<CGraphicText>(documentFromXml(xml));
    auto stored = [&] { return xmlText(*writeDocument(*documentOf(tavo::P<CGraphicElement>(asTheyCome.get())))); };
    wxBitmap whole = drawnAlone(*atOnce, CMatrix4(), 200, 12000);
    ASSERT_EQ(laidOutParagraphs(*atOnce->getBuffer()), 200);
    const int height = atOnce->getBuffer()->GetCachedSize().y;
    ASSERT_GT(height, 5000);

    const int tileHeight = 120;
    int laidOut = 0;
    for (int top : {0, 120, 1000, 2500, height - tileHeight}) {
        wxBitmap tile = drawnAlone(*asTheyCome, CMatrix4::translation(0, -top), 200, tileHeight);
        const int now = laidOutParagraphs(*asTheyCome->getBuffer());
        EXPECT_GE(now, laidOut) << top;
        laidOut = now;
        int differing = 0, inked = 0;
        for (int y = 0; y < tileHeight; ++y)
            for (int x = 0; x < 200; ++x) {
                differing += pixelAt(tile, x, y) != pixelAt(whole, x, y + top);
                inked += pixelAt(tile, x, y)[3] > 0;
            }
        EXPECT_GT(inked, 50) << top;
        EXPECT_EQ(differing, 0) << top;
        if (top == 0) {
            EXPECT_LT(laidOut, 30) << "the top tile lays out the paragraphs it shows and a few beyond";
        }
    }
    EXPECT_EQ(asTheyCome->isOverflowing(), atOnce->isOverflowing());
    // What is stored does not depend on how far the text is laid out.
    const wxString storedInPart = stored();
    drawnAlone(*asTheyCome, CMatrix4(), 200, 12000);
    EXPECT_EQ(laidOutParagraphs(*asTheyCome->getBuffer()), 200);
    EXPECT_EQ(stored(), storedInPart);
}

TEST(TextDrawing, RomanBulletsBeyondWhatNumeralsWriteAreDrawnInDigitsAndStayRomanInTheDocument) {
    auto bulleted = [](int style, long number) {
        const wxString rich = wxString::Format(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><richtext version=\"1.0.0.0\" "
            "xmlns=\"http://www.wxwidgets.org\"><paragraphlayout><paragraph bulletstyle=\"%d\" bulletnumber=\"%ld\" "
            "leftindent=\"100\" leftsubindent=\"900\"><text %s>x</text></paragraph></paragraphlayout></richtext>",
            style, number, big);
        return first<CGraphicText>(
            documentFromXml(elementXml("text", 100, 20, 200, 40, "", attachment("attachment-richtextbuffer", rich))));
    };
    const int romanUpper = wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER, arabic = wxTEXT_ATTR_BULLET_STYLE_ARABIC;
    for (long number : {4000L, 2147483647L}) {
        tavo::P<CGraphicText> roman = bulleted(romanUpper, number);
        const auto start = std::chrono::steady_clock::now();
        wxBitmap drawn = drawnAlone(*roman, CMatrix4(), 200, 40);
        // A hang detector: the numeral of the largest number takes tens of seconds.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << number;
        wxBitmap digits = drawnAlone(*bulleted(arabic, number), CMatrix4(), 200, 40);
        int differing = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x)
                differing += pixelAt(drawn, x, y) != pixelAt(digits, x, y);
        EXPECT_EQ(differing, 0) << number;
        wxRichTextParagraph* paragraph = roman->getBuffer()->GetParagraphAtLine(0);
        ASSERT_NE(paragraph, nullptr);
        EXPECT_EQ(paragraph->GetAttributes().GetBulletStyle(), romanUpper) << number;
    }
    // Within what numerals write, the bullet stays roman: it is not drawn as digits.
    wxBitmap numeral = drawnAlone(*bulleted(romanUpper, 3888), CMatrix4(), 200, 40);
    wxBitmap inDigits = drawnAlone(*bulleted(arabic, 3888), CMatrix4(), 200, 40);
    int differing = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            differing += pixelAt(numeral, x, y) != pixelAt(inDigits, x, y);
    EXPECT_GT(differing, 0);
}

TEST(TableDrawing, RowsAreLaidOutAsTheyComeIntoViewAndDrawAsWhenLaidOutAtOnce) {
    wxString cells, rows;
    for (int i = 0; i < 200; ++i) {
        rows += "<row height=\"20\"/>";
        for (const char* role : {"Role", "Name"})
            cells += "<cell vertical-align=\"center\">" +
                     richTextAttachment({{wxString::Format("%s %d", role, i), R"(fontface="Arial" fontsize="9")"}}) +
                     "</cell>";
    }
    const wxString xml = elementXml("table", 100, 2000, 200, 4000, "",
                                    "<rows>" + rows + "</rows><cols><col width=\"80\"/><col width=\"120\"/></cols>" +
                                        "<cells>" + cells + "</cells>");
    tavo::P<CGraphicTable> atOnce = first<CGraphicTable>(documentFromXml(xml));
    tavo::P<CGraphicTable> asTheyCome = first<CGraphicTable>(documentFromXml(xml));
    wxBitmap whole = drawnAlone(*atOnce, CMatrix4(), 200, 4000);
    EXPECT_DOUBLE_EQ(atOnce->getLaidOutSize().y, 4000);

    // The top tile lays out the rows it shows and a few beyond; each later tile adds the rows it reaches.
    const int tileHeight = 120;
    for (int top : {0, 1000, 3880}) {
        wxBitmap tile = drawnAlone(*asTheyCome, CMatrix4::translation(0, -top), 200, tileHeight);
        const double laidOut = asTheyCome->getLaidOutSize().y;
        EXPECT_GE(laidOut, top + tileHeight) << top;
        EXPECT_LT(laidOut, top + tileHeight + 100) << top;
        int differing = 0;
        for (int y = 0; y < tileHeight; ++y)
            for (int x = 0; x < 200; ++x)
                differing += pixelAt(tile, x, y) != pixelAt(whole, x, y + top);
        EXPECT_EQ(differing, 0) << top;
    }
}

TEST(TableDrawing, GridLinesLieWhereTheColumnWidthsPutThem) {
    tavo::P<CGraphicTable> table = first<CGraphicTable>(documentFromXml(gridTable("")));
    // Twice the size: the grid spans x 20..180 and y 20..60; lines at x 20, 80, 180 and y 20, 40, 60.
    wxBitmap plain = drawnAlone(*table, CMatrix4::scaling(2, 2), 200, 80);
    EXPECT_EQ(inkBox(plain), wxRect()) << "no grid in the final rendering";
    wxBitmap grid = drawnAlone(*table, CMatrix4::scaling(2, 2), 200, 80, decoration::tableGrid);
    // Between the row lines (y 22..38) only the column lines have ink.
    auto lineNear = [](wxBitmap& picture, int x) {
        return inkInColumn(picture, x - 1, 22, 38) + inkInColumn(picture, x, 22, 38) +
               inkInColumn(picture, x + 1, 22, 38);
    };
    for (int x : {20, 80, 180 - 1})
        EXPECT_GT(lineNear(grid, x), 4) << x;
    for (int x : {50, 120, 150})
        EXPECT_EQ(inkInColumn(grid, x, 22, 38), 0) << x;
    auto inkInRow = [&](int y) {
        int ink = 0;
        for (int x = 30; x < 70; ++x)
            ink += pixelAt(grid, x, y)[3] > 0;
        return ink;
    };
    for (int y : {20, 40, 60})
        EXPECT_GT(inkInRow(y - 1) + inkInRow(y) + inkInRow(y + 1), 8) << y;
    EXPECT_EQ(inkInRow(30) + inkInRow(50), 0);
    EXPECT_EQ(table->getLaidOutSize().x, 80);
    EXPECT_EQ(table->getLaidOutSize().y, 20);

    // Column lines far longer than the picture are drawn as far as they show, at the cost of what shows.
    table->getRow(1)->height = 1e300;
    table->setLayoutDirty(true);
    wxBitmap endless = drawnAlone(*table, CMatrix4::scaling(2, 2), 200, 80, decoration::tableGrid);
    for (int x : {20, 80, 180 - 1})
        EXPECT_GT(lineNear(endless, x), 4) << x;
}

TEST(TableDrawing, RowsGrowToTheirTextAndCellTextsStayInTheirCells) {
    CCountingStore store;
    tavo::P<CGraphicTable> table = first<CGraphicTable>(readWith(&store, gridTable("Cell")));
    wxBitmap picture = drawnAlone(*table, CMatrix4::scaling(2, 2), 200, 80);
    EXPECT_EQ(store.layouts, 4) << "rows of fixed height: one layout per visible cell";
    EXPECT_EQ(table->getCell(2, 1)->position.x, 31);
    EXPECT_EQ(table->getCell(2, 1)->position.y, 11);
    EXPECT_EQ(table->getRow(1)->position.y, 20);
    // Text only in the visible cells' inner areas (x 22..78 and 82..178 at twice the size).
    int stray = 0, inked = 0;
    forEachPixel(picture, [&](int x, int, const Pixel& p) {
        inked += p[3] > 0;
        stray += p[3] > 0 && !((x >= 21 && x <= 79) || (x >= 81 && x <= 179));
    });
    EXPECT_GT(inked, 20);
    EXPECT_EQ(stray, 0);
    drawnAlone(*table, CMatrix4::scaling(3, 3), 300, 120);
    EXPECT_EQ(store.layouts, 4) << "another scale keeps the layout";

    // A text taller than its row makes the row grow by it and both margins.
    wxString tallXml = gridTable("");
    tallXml.Replace("<cell margin=\"1\" vertical-align=\"top\"></cell>",
                    "<cell margin=\"1\" vertical-align=\"top\">" +
                        richTextAttachment({{"Tall", R"(fontface="Arial" fontsize="30")"}}) + "</cell>",
                    false);
    tavo::P<CGraphicTable> tall = first<CGraphicTable>(documentFromXml(tallXml));
    drawnAlone(*tall, CMatrix4(), 100, 100);
    const double textHeight = tall->getCell(0, 0)->textSize.y;
    EXPECT_GT(textHeight, 10);
    EXPECT_NEAR(tall->getRow(0)->layoutHeight, textHeight + 2, 1.0);
    EXPECT_EQ(tall->getRow(1)->layoutHeight, 10);
}

TEST(TableDrawing, VerticalAlignmentPlacesTheTextInItsBox) {
    std::map<wxString, double> tops;
    for (const char* align : {"top", "center", "bottom"}) {
        tavo::P<CGraphicTable> table = first<CGraphicTable>(documentFromXml(gridTable("x", align)));
        for (int row = 0; row < 2; ++row)
            table->getRow(row)->height = 40;
        table->setSize({80, 80});
        table->setCenter({50, 50});
        table->setLayoutDirty(true);
        wxBitmap picture = drawnAlone(*table, CMatrix4(), 120, 120);
        tops[align] = inkBox(picture).GetTop();
    }
    const double free = 38 - 9; // inner height less roughly one 6-point line
    EXPECT_NEAR(tops["center"] - tops["top"], free / 2, 4);
    EXPECT_NEAR(tops["bottom"] - tops["top"], free, 6);
}

TEST(RichTextGallery, TurnedMirroredAndGreyedKindsAllDraw) {
    const wxString words = R"(fontface="Arial" fontsize="16" textcolor="#C00000")";
    const wxString small = R"(fontface="Arial" fontsize="7" textcolor="#006000")";
    const wxString blue = R"(fontface="Times New Roman" fontsize="14" fontweight="92" textcolor="#0040C0")";
    wxString cells;
    const char* texts[] = {"Role", "Name", "Director", "A. Person", "Camera", "B. Person"};
    for (const char* cell : texts)
        cells += "<cell margin=\"1\" vertical-align=\"center\">" + richTextAttachment({{cell, small}}) + "</cell>";
    const wxString table = "<rows><row height=\"10\"/><row height=\"10\"/><row height=\"10\"/></rows>"
                           "<cols><col width=\"45\"/><col width=\"55\"/></cols><cells>" +
                           cells + "</cells>";
    const wxString xml =
        elementXml("text", 60, 25, 110, 40, "",
                   richTextAttachment({{"Plain text", words, 2}, {"second line", blue, 2}})) +
        elementXml("text", 190, 50, 110, 40, "rotation=\"30\"", richTextAttachment({{"Turned 30", words}})) +
        elementXml("text", 320, 25, 110, 40, "mirror-y=\"true\"", richTextAttachment({{"Mirrored", words}})) +
        elementXml("text", 60, 80, 110, 40, "coloured=\"false\"", richTextAttachment({{"Greyed", words}})) +
        elementXml("text", 320, 80, 110, 40, "mirror-x=\"true\"", richTextAttachment({{"Upside down", blue}})) +
        elementXml("text-circle", 70, 170, 90, 90, "circle-type=\"convex\"",
                   richTextAttachment(
                       {{"Convex text runs clockwise round ", small}, {"and on inwards, ring after ring ", blue}})) +
        elementXml("text-circle", 180, 170, 90, 90, "circle-type=\"concav\"",
                   richTextAttachment({{"Concave text reads below ", small}})) +
        elementXml("table", 270, 150, 100, 30, "", table) +
        elementXml("table", 330, 200, 100, 30, "rotation=\"20\" coloured=\"false\"", table) +
        elementXml("table", 70, 250, 100, 30, "mirror-y=\"true\"", table) +
        elementXml("text-circle", 180, 250, 50, 50, "rotation=\"90\" coloured=\"false\" mirror-x=\"true\"",
                   richTextAttachment({{"Turned, greyed, flipped", small}}));
    tavo::P<CGraphicDocument> document = documentFromXml(xml);
    ASSERT_EQ(document->count(), 11);
    wxBitmap picture = transparentPicture(800, 560);
    {
        TEffectDC<wxMemoryDC, wxBitmap&> dc(picture);
        CPaintContext context = contextOn(dc, CMatrix4::scaling(2, 2));
        document->draw(context);
    }
    EXPECT_EQ(invalidPremultipliedPixels(picture), 0);
    for (int i = 0; i < document->count(); ++i) {
        const CDoubleRect box = document->elementAt(i)->getBoundingRect();
        int ink = 0;
        for (int y = std::max(0, int(box.y * 2)); y < std::min(560, int(box.bottom() * 2)); ++y)
            for (int x = std::max(0, int(box.x * 2)); x < std::min(800, int(box.right() * 2)); ++x)
                ink += pixelAt(picture, x, y)[3] > 0;
        EXPECT_GT(ink, 50) << "element " << i;
    }
    if (const char* path = std::getenv("ROLLCAST_GALLERY_PNG")) {
        wxImage image = picture.ConvertToImage();
        wxImage white(image.GetWidth(), image.GetHeight());
        white.SetRGB(wxRect(0, 0, image.GetWidth(), image.GetHeight()), 255, 255, 255);
        wxBitmap shown(white);
        {
            wxMemoryDC dc(shown);
            dc.DrawBitmap(picture, 0, 0, true);
        }
        shown.ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG);
    }
}

TEST(RichTextDecorations, EditingViewsShowOutlinesPromptsAndOverflow) {
    const wxString blue = R"(fontface="Arial" fontsize="14" textcolor="#0000FF")";
    // Every element is centred at (50, 30), 60 x 20 (the table 60 x 20 by its one column and its height).
    auto text = [](const wxString& children) {
        return [children] {
            return first<CGraphicElement>(documentFromXml(elementXml("text", 50, 30, 60, 20, "", children)));
        };
    };
    auto circle = [] {
        return first<CGraphicElement>(documentFromXml(elementXml("text-circle", 50, 30, 60, 20, "", "")));
    };
    auto table = [] {
        return first<CGraphicElement>(
            documentFromXml(elementXml("table", 50, 30, 60, 20, "", "<cols><col width=\"60\"/></cols>")));
    };
    struct Case {
        const char* what;
        std::function<tavo::P<CGraphicElement>()> make;
        int mode;
        wxPoint inked; // (-1, -1): nothing is drawn at all
        bool red;
    };
    const Case cases[] = {
        {"empty text, final", text(""), decoration::final, {-1, -1}, false},
        {"empty text, editing: its outline", text(""), decoration::editing, {50, 20}, false},
        {"empty circle, editing: its square", circle, decoration::editingWithSlices, {40, 20}, false},
        {"empty table, final", table, decoration::final, {-1, -1}, false},
        {"empty table, editing: its box", table, decoration::editing, {50, 20}, false},
        {"overflowing text, editing: a red bottom line",
         text(richTextAttachment({{"one", blue}, {"two", blue}, {"three", blue}})),
         decoration::editing,
         {50, 41},
         true},
    };
    for (const Case& c : cases) {
        tavo::P<CGraphicElement> element = c.make();
        wxBitmap picture = drawnAlone(*element, CMatrix4(), 100, 60, c.mode);
        if (c.inked.x < 0) {
            EXPECT_EQ(inkBox(picture), wxRect()) << c.what;
            continue;
        }
        const Pixel p = pixelAt(picture, c.inked.x, c.inked.y);
        EXPECT_EQ(p[3], 255) << c.what;
        if (c.red) {
            EXPECT_GT(p[0], 200) << c.what;
            EXPECT_LT(p[2], 60) << c.what;
        }
        EXPECT_EQ(pixelAt(picture, 50, 5)[3], 0) << c.what;
        EXPECT_EQ(invalidPremultipliedPixels(picture), 0) << c.what;
    }
}

TEST(RichTextDrawing, FacesThatAreNotInstalledFallBackAndKeepTheirNames) {
    const wxString missing = R"(fontface="No Such Face 4711" fontsize="14")";
    const wxString xml =
        elementXml("text", 50, 20, 100, 40, "", richTextAttachment({{"Fallback", missing}})) +
        elementXml("text-circle", 50, 70, 60, 60, "", richTextAttachment({{"Fallback round", missing}})) +
        elementXml("table", 50, 120, 100, 20, "",
                   "<rows><row/></rows><cols><col width=\"100\"/></cols><cells><cell vertical-align=\"top\">" +
                       richTextAttachment({{"Fallback", missing}}) + "</cell></cells>");
    tavo::P<CGraphicDocument> document = documentFromXml(xml);
    for (int i = 0; i < document->count(); ++i) {
        tavo::P<CGraphicElement> element = document->elementAt(i);
        wxBitmap picture = drawnAlone(*element, CMatrix4(), 100, 160);
        EXPECT_GT(inkBox(picture).GetWidth(), 20) << i;
    }
    // Drawn or not, the document keeps the name it had.
    wxRichTextAttr style;
    first<CGraphicText>(roundTrip(*document))->getBuffer()->GetStyle(2, style);
    EXPECT_EQ(style.GetFontFaceName(), "No Such Face 4711");
}

namespace {

constexpr int toolkitPictureSide = 80;

/// "e" drawn straight through the toolkit's GDI+ DC, its transform taking layout point (0, 21), where a two-line
/// text's second line starts, to the device point `top`: how a cell's second line reaches the picture.
wxBitmap toolkitTextAt(const CDoublePoint& top) {
    constexpr double scale = 50.8 / 96; // two pixels a unit over a layout of 96 pixels an inch
    wxBitmap picture = transparentPicture(toolkitPictureSide, toolkitPictureSide);
    {
        wxMemoryDC memory(picture);
        wxGCDC dc(memory);
        wxGraphicsContext& gc = *dc.GetGraphicsContext();
        wxGraphicsMatrix matrix = gc.CreateMatrix();
        matrix.Translate(top.x, top.y - 21 * scale);
        matrix.Scale(scale, scale);
        gc.SetTransform(matrix);
        dc.SetFont(wxFont(14, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial"));
        dc.SetTextForeground(*wxRED);
        dc.DrawText("e", 0, 21);
    }
    return picture;
}

} // namespace

TEST(ToolkitText, MovesByWholePixelsWithItsTransformExceptFromAHalfPixel) {
    // What the tile seams of text rely on: a transform moved by whole pixels moves the text by as many, wherever
    // the picture's edge cuts it. Not from an exact half pixel: there GDI+ rounds a position computed in single
    // precision, so which row the glyph takes depends on how far from the picture's origin it lies (under Wine,
    // from line tops at 2.5 and 42.5 a row apart, from 3.5 and 43.5 not). A centred two-line text in a cell of
    // odd device height starts its second line there, and can then show a row apart across a seam.
    constexpr int shift = 40;
    for (double top : {-2.75, -2.51, -2.49, -2.25, -1.0, 0.3, 20.1}) {
        wxBitmap whole = toolkitTextAt({10.59375, top + shift}), cut = toolkitTextAt({10.59375, top});
        int differing = 0, inked = 0;
        for (int y = 0; y < toolkitPictureSide - shift; ++y)
            for (int x = 0; x < toolkitPictureSide; ++x) {
                inked += pixelAt(cut, x, y)[3] > 0;
                differing += pixelAt(cut, x, y) != pixelAt(whole, x, y + shift);
            }
        EXPECT_GT(inked, 10) << top;
        EXPECT_EQ(differing, 0) << top;
    }
}

TEST(RichTextRuns, LongRunsAreCutAfterSpacesAndNeverInsideAPair) {
    EXPECT_TRUE(runCuts(wxString('m', 256), 256).empty());
    EXPECT_EQ(runCuts(wxString('m', 600), 256), (std::vector<size_t>{256, 512}));
    // After the last space in the run's second half; a space only in its first half is passed over.
    wxString words = wxString('m', 200) + " " + wxString('m', 100);
    EXPECT_EQ(runCuts(words, 256), (std::vector<size_t>{201}));
    words = wxString('m', 100) + " " + wxString('m', 300);
    EXPECT_EQ(runCuts(words, 256), (std::vector<size_t>{256}));
    wxString pairs = wxString('m', 255);
    pairs += wxUniChar(0xD83D);
    pairs += wxUniChar(0xDE00);
    pairs += wxString('m', 10);
    EXPECT_EQ(runCuts(pairs, 256), (std::vector<size_t>{255}));
}
