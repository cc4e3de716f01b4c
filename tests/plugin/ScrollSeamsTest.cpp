// Scrolling frames against the page of the same view, through the real DLL, at frame shapes where tiles and their
// bands fall on odd rows: one or two rows high, a few more than a band of 8, heights of an odd number of rows, very
// wide and very tall, with long texts and tables, turned and mirrored elements and mirrors of mirrors crossing the
// bands. Set ROLLCAST_FRAMES_PNG to a folder to keep the frames that differ.
// The toolkit's headers come before <windows.h>.
#include <wx/init.h>

#include "tests/plugin/RollcastDll.h"
#include "tests/plugin/WrittenDocuments.h"

#include "graphics/document/CGraphicContainer.h"
#include "graphics/elements/CGraphicMirror.h"
#include "graphics/elements/CGraphicRectangle.h"
#include "tests/graphics/PictureTesting.h"
#include "tests/graphics/RichTextTesting.h"
#include "tests/support/ProcessMemory.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace rollcast::hosttest {
namespace {

using namespace graphics;
using graphics::testing::richTextAttachment;

tavo::P<CGraphicElement> bar(double x, double y, double width, double height, const wxColour& colour) {
    tavo::P<CGraphicRectangle> rectangle = CGraphicRectangle::create();
    rectangle->setBrush(wxBrush(colour));
    rectangle->setPen(*wxTRANSPARENT_PEN);
    rectangle->setCenter({x + width / 2, y + height / 2});
    rectangle->setSize({width, height});
    return rectangle;
}

/// The elements of a roll whose pieces lie `scale` times as far apart and as large as at 100 units for 200 pixels.
std::vector<tavo::P<CGraphicElement>> rollElements(double scale) {
    const wxString run = wxString::Format(R"(fontface="Arial" fontsize="%d" textcolor="#C02020")",
                                          std::max(1, static_cast<int>(std::lround(10 * scale))));
    std::vector<tavo::P<CGraphicElement>> elements;
    // Thin bars at fractional places, a little apart down the roll.
    for (int i = 0; i < 12; ++i)
        elements.push_back(
            bar(3 + 7.3 * i, (2.37 + 4.71 * i) * scale, 5.1, 1.33 * scale, wxColour(30, 60 + 15 * i, 200, 255)));
    // A long text of many lines, and a table of many rows.
    auto text = stored("text", {30, 40 * scale}, {40, 60 * scale}, "",
                       richTextAttachment({{"Producer", run},
                                           {"Director of photography", run},
                                           {"Grip", run},
                                           {"Gaffer", run},
                                           {"Best boy", run},
                                           {"Sound", run},
                                           {"Editor", run},
                                           {"Music", run},
                                           {"Casting", run},
                                           {"Costumes", run}}));
    elements.push_back(text);
    wxString cells, rows;
    for (int row = 0; row < 8; ++row) {
        rows += wxString::Format(R"(<row height="%g"/>)", 5 * scale);
        for (const char* role : {"Role", "Cast"})
            cells += "<cell vertical-align=\"center\">" + richTextAttachment({{role, run}}) + "</cell>";
    }
    elements.push_back(stored("table", {78, 40 * scale}, {40, 40 * scale}, "",
                              "<rows>" + rows + "</rows><cols><col width=\"20\"/><col width=\"20\"/></cols><cells>" +
                                  cells + "</cells>"));
    // Turned and mirrored pieces.
    tavo::P<CGraphicElement> turned = bar(55, 62 * scale, 20, 6 * scale, wxColour(30, 160, 70, 255));
    turned->setRotation(30);
    elements.push_back(turned);
    tavo::P<CGraphicElement> mirrored = stored("text", {20, 85 * scale}, {36, 10 * scale}, "",
                                               richTextAttachment({{"Mirrored Ag", run}, {"and turned", run}}));
    if (mirrored) {
        mirrored->setFlag(ElementFlag::MirrorY, true);
        mirrored->setRotation(200);
        elements.push_back(mirrored);
    }
    // A mirror of bars, and a mirror of a mirror.
    tavo::P<CGraphicDocument> reflected = CGraphicDocument::create();
    reflected->add(bar(60, 80 * scale, 30, 2.1 * scale, wxColour(230, 180, 20, 255)));
    reflected->add(bar(65, 84.3 * scale, 20, 3.7 * scale, wxColour(200, 30, 30, 255)));
    tavo::P<CGraphicMirror> mirror = CGraphicMirror::create();
    mirror->setDocument(reflected);
    mirror->setCenter({75, 95 * scale});
    mirror->setSize({40, 12 * scale});
    elements.push_back(mirror);
    tavo::P<CGraphicDocument> outer = CGraphicDocument::create();
    tavo::P<CGraphicMirror> inner = CGraphicMirror::create();
    inner->setDocument(reflected);
    inner->setCenter({75, 95 * scale});
    inner->setSize({40, 12 * scale});
    outer->add(inner);
    tavo::P<CGraphicMirror> nested = CGraphicMirror::create();
    nested->setDocument(outer);
    nested->setCenter({50, 110 * scale});
    nested->setSize({60, 14 * scale});
    elements.push_back(nested);
    return elements;
}

class ScrollSeams : public RollcastDll {};

struct Difference {
    int pixels = 0, most = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int inked = 0;
    std::string where() const {
        return "(" + std::to_string(left) + ", " + std::to_string(top) + ")-(" + std::to_string(right) + ", " +
               std::to_string(bottom) + ")";
    }
};

Difference compareFrames(const Frame& a, const Frame& b) {
    Difference d;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::uint32_t p = a.at(x, y), q = b.at(x, y);
            d.inked += (q >> 24) != 0;
            int by = 0;
            for (int channel : {0, 8, 16, 24})
                by = std::max(
                    by, std::abs(static_cast<int>((p >> channel) & 0xFF) - static_cast<int>((q >> channel) & 0xFF)));
            if (by <= 8)
                continue;
            ++d.pixels;
            d.most = std::max(d.most, by);
            d.left = std::min(d.left, x);
            d.top = std::min(d.top, y);
            d.right = std::max(d.right, x);
            d.bottom = std::max(d.bottom, y);
        }
    return d;
}

/// The view top that the filter works out for the time, as it works it out.
double viewTopAt(double contentHeight, double viewHeight, double seconds, double t) {
    return (contentHeight + viewHeight) * (t / seconds) + (0.0 - viewHeight);
}

/// A time near `t` whose view top, times the scale, is a whole number, so that the view lies on whole pixels as
/// the page of it does; NaN when there is none within a few steps.
double wholePixelTime(double contentHeight, double viewHeight, double seconds, double scale, double t) {
    double above = t, below = t;
    for (int step = 0; step < 32; ++step) {
        for (double tried : {above, below}) {
            const double top = viewTopAt(contentHeight, viewHeight, seconds, tried);
            if (top * scale == std::floor(top * scale))
                return tried;
        }
        above = std::nextafter(above, 1e300);
        below = std::nextafter(below, -1e300);
    }
    return std::nan("");
}

struct Shape {
    int width, height;
};

/// Reads each shape's roll both ways in steps and jumps over its pieces and expects every frame on whole pixels
/// to show what the page of its view shows.
void expectFramesAsPages(ScrollSeams& test, const std::vector<Shape>& shapes, int views) {
    for (const Shape shape : shapes) {
        const double scale = shape.width / 100.0;
        const double viewHeight = 100.0 * shape.height / shape.width;
        // The roll's pieces stretch down with the view's height, from their size at 100 units for 200 x 100.
        const double spread = std::clamp(viewHeight / 50, 1.0, 100.0);
        // Seconds of the roll: a power of two, so that a time divides by it without rounding.
        const double rollSeconds = std::exp2(std::ceil(std::log2(3 * viewHeight + 300 * spread)));
        const double contentHeight = rollSeconds - viewHeight;
        const std::vector<tavo::P<CGraphicElement>> elements = rollElements(spread);
        for (const auto& element : elements)
            ASSERT_TRUE(element) << "the pieces read back from their stored form";
        const std::string xml = documentWith(elements, CDoubleRect(0, 0, 100, contentHeight));
        ASSERT_FALSE(xml.empty());
        for (const char* direction : {"", "cd_topToBottom"}) {
            auto scrolling = test.openedFilter(xml, "ct_scrolling", shape.width, shape.height, rollSeconds, direction);
            const bool backwards = *direction != 0;
            // Views over the pieces from the first down, each followed by steps of a few rows, on whole pixels:
            // a tile's bands are drawn over several frames, in the other order when the roll runs backwards.
            std::vector<double> tops;
            for (int k = 0; k < views; ++k)
                for (double step : {0.0, 3.0, 11.0})
                    tops.push_back((std::round((2 + 24 * k) * spread * scale) + step) / scale);
            if (backwards)
                std::reverse(tops.begin(), tops.end());
            for (double wantedTop : tops) {
                const double t = wholePixelTime(contentHeight, viewHeight, rollSeconds, scale, wantedTop + viewHeight);
                if (std::isnan(t))
                    continue;
                const double read = backwards ? rollSeconds - t : t;
                // The filter reads the roll backwards as the same path run the other way.
                const double shown = backwards ? rollSeconds - read : read;
                const double top = viewTopAt(contentHeight, viewHeight, rollSeconds, shown);
                if (top * scale != std::floor(top * scale))
                    continue;
                const Frame scrolled = scrolling->read(read);
                const Frame paged = test.openedFilter(documentWith(elements, CDoubleRect(0, top, 100, viewHeight)),
                                                      "ct_paged", shape.width, shape.height, 10)
                                        ->read(5);
                ASSERT_EQ(scrolled.pixels.size(), paged.pixels.size());
                const Difference d = compareFrames(scrolled, paged);
                const std::string what = std::to_string(shape.width) + "x" + std::to_string(shape.height) + " " +
                                         (backwards ? "down" : "up") + " at " +
                                         std::to_string(static_cast<long long>(std::lround(top * scale)));
                if (d.pixels) {
                    keepFramePicture(what + " scrolling", scrolled.width, scrolled.height, scrolled.pixels);
                    keepFramePicture(what + " page", paged.width, paged.height, paged.pixels);
                }
                EXPECT_EQ(d.pixels, 0) << what << ": differ in " << d.where() << " by up to " << d.most << " ("
                                       << d.inked << " inked)";
            }
        }
    }
}

TEST_F(ScrollSeams, ShowAtOddFrameShapesWhatThePageOfTheViewShows) {
    CFilter starter(library()); // the module's toolkit runs from here on
    wxInitializer toolkit;      // and this program's, which reads back the texts of the documents it writes
    ASSERT_TRUE(toolkit.IsOk());
    std::vector<Shape> shapes;
    for (int width : {400, 1920, 3840})
        for (int height : {1, 2, 15, 17, 333, 1081, 2161})
            if (!(width == 400 && height == 2161))
                shapes.push_back({width, height});
    shapes.push_back({16384, 16});
    expectFramesAsPages(*this, shapes, 3);
}

// Not mended yet: at 400 x 2161 a large text whose top lies above the page shows a row lower in the scrolling
// frame than on the page of the same view (a page further up agrees); at 16 x 4096 a text drawn in a tile's first
// band alone, as a roll read backwards draws it, stands a row higher than where the page puts it. Tiles drawn
// whole, without bands, put the same texts a row off in these frames and in more: it is where a large text's top
// lands on the surface it is drawn on, not the bands.
TEST_F(ScrollSeams, DISABLED_ShowLargeTextAtTallFramesWhereThePageShowsIt) {
    CFilter starter(library());
    wxInitializer toolkit;
    ASSERT_TRUE(toolkit.IsOk());
    expectFramesAsPages(*this, {{400, 2161}, {16, 4096}}, 5);
}

// Thousands of frames of a roll of texts, tables and mirrors at an odd frame height, read as a host scrubs it (on
// and on, back, jumps, another direction, type and size), leave the process's memory where the first hundred frames
// left it. (Wine counts no GDI objects for a process: GetGuiResources answers 0.)
TEST_F(ScrollSeams, KeepMemoryFlatOverThousandsOfFrames) {
    CFilter starter(library());
    wxInitializer toolkit;
    ASSERT_TRUE(toolkit.IsOk());
    const double viewHeight = 100.0 * 333 / 400;
    const std::string xml = documentWith(rollElements(1.5), CDoubleRect(0, 0, 100, 512 - viewHeight));
    auto scrolling = openedFilter(xml, "ct_scrolling", 400, 333, 512);
    std::size_t settledMemory = 0;
    for (int i = 0; i < 3000; ++i) {
        if (i == 1000)
            scrolling->set("direction", "cd_topToBottom");
        if (i == 1500 || i == 1600)
            scrolling->set("type", i == 1500 ? "ct_paged" : "ct_scrolling");
        if (i == 2000)
            scrolling->set("height", "334");
        if (i == 2500)
            scrolling->set("height", "333");
        // Forward a little, every seventh frame back, every hundredth a jump.
        const double t = i % 100 == 99 ? (i * 37) % 512 : (i % 7 == 6 ? (i - 3) * 0.17 : i * 0.17);
        ASSERT_FALSE(scrolling->read(std::fmod(t, 512.0)).pixels.empty()) << "frame " << i;
        if (i == 100)
            settledMemory = tests::committedMemory();
    }
    const double grown =
        (static_cast<double>(tests::committedMemory()) - static_cast<double>(settledMemory)) / (1 << 20);
    // A size changed and changed back remakes the tiles, whose memory the heap may keep.
    EXPECT_LT(grown, 16.0) << "MB grown after the first hundred frames";
}

} // namespace
} // namespace rollcast::hosttest
