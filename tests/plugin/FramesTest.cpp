// Frames through the real DLL: backgrounds, both scrolling directions, the page fade, and frames that do not
// depend on the order or company in which they are read.
#include "tests/plugin/RollcastDll.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace rollcast::hosttest {
namespace {

constexpr std::uint32_t opaqueBlack = 0xFF000000u;

std::uint32_t argb(unsigned a, unsigned r, unsigned g, unsigned b) {
    return a << 24 | r << 16 | g << 8 | b;
}

bool allAlpha(const Frame& frame, unsigned alpha) {
    return std::all_of(frame.pixels.begin(), frame.pixels.end(), [&](std::uint32_t p) { return p >> 24 == alpha; });
}

class Frames : public RollcastDll {
protected:
    /// A 200 x 100 filter over 10 seconds: the view is 100 x 50 units, two pixels per unit.
    std::unique_ptr<CFilter> filter(std::initializer_list<std::pair<std::string, std::string>> parameters) {
        auto made = std::make_unique<CFilter>(library());
        made->set("width", "200");
        made->set("height", "100");
        made->set("duration", "10");
        for (const auto& [name, value] : parameters)
            made->set(name, value);
        EXPECT_EQ(made->open(), 0) << made->lastError();
        return made;
    }
};

/// A roll 300 units long with a red block at y 100 to 110, x 10 to 30.
const std::string roll = documentXml(0, 0, 100, 300, rectangleXml(10, 100, 20, 10, 255, 0, 0));

TEST_F(Frames, ScrollTheRollUpThroughTheFrame) {
    auto up = filter({{"type", "ct_scrolling"}, {"plugindata", pluginData(roll)}});
    // At t = 4 the view starts at y = 350 * 0.4 - 50 = 90: the block is at pixels y 20 to 40, x 20 to 60.
    Frame frame = up->read(4.0);
    ASSERT_FALSE(frame.pixels.empty());
    EXPECT_EQ(frame.at(40, 30), argb(255, 255, 0, 0));
    for (auto [x, y] : {std::pair{40, 45}, {40, 15}, {10, 30}, {70, 30}, {199, 99}})
        EXPECT_EQ(frame.at(x, y), 0u) << "transparent outside the block at " << x << ", " << y;
    // At t = 0 the view lies just above the content, at t = 10 just below it.
    EXPECT_TRUE(allAlpha(up->read(0.0), 0));
    EXPECT_TRUE(allAlpha(up->read(10.0), 0));
}

TEST_F(Frames, RunTopToBottomAsTheSamePathBackwards) {
    auto up = filter({{"type", "ct_scrolling"}, {"plugindata", pluginData(roll)}});
    auto down = filter({{"type", "ct_scrolling"}, {"direction", "cd_topToBottom"}, {"plugindata", pluginData(roll)}});
    for (double t : {0.0, 4.0, 6.0, 10.0}) {
        Frame expected = up->read(10.0 - t);
        EXPECT_EQ(down->read(t), expected) << "t=" << t;
    }
}

TEST_F(Frames, LayTilesEdgeToEdgeUnderTranslucentContent) {
    // A translucent block across the seam of the first two tile rows (y = 50), seen from a fractional offset.
    std::string seam = documentXml(0, 0, 100, 300, rectangleXml(10, 40, 20, 20, 0, 0, 128, 128));
    auto up = filter({{"type", "ct_scrolling"}, {"plugindata", pluginData(seam)}});
    // The view starts at y = 20.3: tile row 1 begins 59.4 pixels down.
    Frame frame = up->read(70.3 / 35.0);
    ASSERT_FALSE(frame.pixels.empty());
    for (int y = 42; y < 76; ++y)
        EXPECT_EQ(frame.at(40, y), frame.at(40, 50)) << "row " << y;
}

/// A text element of one centred line of white text in the box, with its rich text as an attachment.
std::string textXml(double x, double y, double width, double height, const std::string& line, int size) {
    std::string rich = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><richtext version=\"1.0.0.0\" "
                       "xmlns=\"http://www.wxwidgets.org\"><paragraphlayout textcolor=\"#FFFFFF\" fontsize=\"" +
                       std::to_string(size) +
                       "\" fontstyle=\"90\" fontweight=\"92\" fontunderlined=\"0\" fontface=\"Arial\" "
                       "alignment=\"2\"><paragraph alignment=\"2\"><text>" +
                       line + "</text></paragraph></paragraphlayout></richtext>";
    return "<text unique=\"77\" type=\"text\"><center x=\"" + std::to_string(x + width / 2) + "\" y=\"" +
           std::to_string(y + height / 2) + "\"/><size width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"/><attachment-richtextbuffer><![CDATA[" + base64Unpadded(rich) +
           "]]></attachment-richtextbuffer></text>";
}

TEST_F(Frames, DrawTextAcrossATileSeamWithinItsBox) {
    // 960 x 540: 9.6 pixels a unit, tiles 56.25 units high. The text's box, y 52 to 60, spans the seam.
    std::string seam = documentXml(0, 0, 100, 300, textXml(10, 52, 80, 8, "WIDE SEAM TEST", 14));
    CFilter roll(library());
    for (auto [name, value] :
         {std::pair{"width", "960"}, {"height", "540"}, {"duration", "10"}, {"type", "ct_scrolling"}})
        roll.set(name, value);
    roll.set("plugindata", pluginData(seam));
    ASSERT_EQ(roll.open(), 0) << roll.lastError();
    // The view starts at y = 30.3: the box covers pixel rows 208 to 285, the second tile row begins at 249.
    Frame frame = roll.read((30.3 + 56.25) / 35.625);
    ASSERT_FALSE(frame.pixels.empty());
    auto inked = [&](int top, int bottom, int left, int right) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += frame.alpha(x, y) > 0;
        return count;
    };
    EXPECT_GT(inked(239, 249, 96, 864), 0) << "ink just above the seam";
    EXPECT_GT(inked(249, 259, 96, 864), 0) << "ink just below the seam";
    EXPECT_EQ(inked(0, 200, 0, 960) + inked(294, 540, 0, 960), 0) << "nothing above or below the box";
    EXPECT_EQ(inked(0, 540, 0, 90) + inked(0, 540, 870, 960), 0) << "nothing beside the box";
}

TEST_F(Frames, DrawNothingLeftOfOrAboveTheOrigin) {
    std::string outside = documentXml(-50, -50, 100, 100, rectangleXml(-40, -40, 30, 30, 0, 255, 0));
    auto up = filter({{"type", "ct_scrolling"}, {"plugindata", pluginData(outside)}});
    for (double t : {2.0, 5.0, 8.0})
        EXPECT_TRUE(allAlpha(up->read(t), 0)) << "t=" << t;
}

TEST_F(Frames, ShowEachBackgroundOpaqueBehindTheRoll) {
    tests::TempFolder folder(L"frames-backgrounds");
    std::vector<std::uint32_t> grey(16 * 8, argb(255, 200, 200, 200));
    ASSERT_TRUE(writePicture(folder.path(L"gradient.png"), 16, 8, grey));
    // A 400 x 200 picture, half transparent, for a 200 x 100 frame: drawn 200 x 100 at (0, 0).
    std::vector<std::uint32_t> orange(400 * 200, argb(128, 200, 100, 0));
    ASSERT_TRUE(writePicture(folder.path(L"wide.png"), 400, 200, orange));
    struct Case {
        std::string type, colour, image;
        std::uint32_t background;
    };
    for (const auto& [type, colour, image, background] : {
             Case{"bt_singlecolor", "#336699", "", argb(255, 0x33, 0x66, 0x99)},
             {"bt_singlecolor", "no such colour", "", opaqueBlack},
             {"bt_gradient", "#FF8000", "", argb(255, 199, 100, 0)},
             {"bt_gradient", "white", "", argb(255, 199, 199, 199)},
             {"bt_image", "", fileUri(folder.path(L"wide.png")), argb(255, 100, 50, 0)},
         }) {
        auto up = filter({{"type", "ct_scrolling"},
                          {"plugindata", pluginData(roll)},
                          {"backgroundtype", type},
                          {"color", colour},
                          {"skinpath", fileUri(folder.path())},
                          {"imagepath", image}});
        Frame frame = up->read(4.0);
        ASSERT_FALSE(frame.pixels.empty()) << type;
        EXPECT_TRUE(allAlpha(frame, 255)) << type << " " << colour;
        EXPECT_TRUE(closeTo(frame.at(150, 80), background)) << type << " " << colour;
        EXPECT_EQ(frame.at(40, 30), argb(255, 255, 0, 0)) << type;
    }
}

TEST_F(Frames, TintAWhiteGradientToTwoHundredFiftyFour) {
    tests::TempFolder folder(L"frames-tint");
    ASSERT_TRUE(writePicture(folder.path(L"gradient.png"), 4, 4, std::vector<std::uint32_t>(16, 0xFFFFFFFFu)));
    auto page = filter({{"backgroundtype", "bt_gradient"}, {"color", "#FFFFFF"}, {"skinpath", fileUri(folder.path())}});
    EXPECT_EQ(page->read(1.0).at(100, 50), argb(255, 254, 254, 254));
}

TEST_F(Frames, PutBlackBandsBesideAWidePicture) {
    tests::TempFolder folder(L"frames-bands");
    // 200 x 50 into a 200 x 100 frame: drawn at (0, 25); above and below it black.
    ASSERT_TRUE(writePicture(folder.path(L"band.png"), 200, 50, std::vector<std::uint32_t>(200 * 50, 0xFF00FF00u)));
    auto page = filter({{"backgroundtype", "bt_image"}, {"imagepath", fileUri(folder.path(L"band.png"))}});
    Frame frame = page->read(1.0);
    for (auto [y, colour] : {std::pair{0, opaqueBlack},
                             {24, opaqueBlack},
                             {26, 0xFF00FF00u},
                             {73, 0xFF00FF00u},
                             {76, opaqueBlack},
                             {99, opaqueBlack}})
        EXPECT_EQ(frame.at(100, y), colour) << "row " << y;
}

TEST_F(Frames, LeaveOutAMissingPicture) {
    auto scrolling = filter({{"type", "ct_scrolling"},
                             {"plugindata", pluginData(roll)},
                             {"backgroundtype", "bt_image"},
                             {"imagepath", "file:///C:/no/such/picture.png"}});
    EXPECT_EQ(scrolling->read(4.0).at(150, 80), 0u) << "no background: transparent";
    auto paged = filter({{"backgroundtype", "bt_image"}, {"imagepath", "file:///C:/no/such/picture.png"}});
    EXPECT_EQ(paged->read(4.0).at(150, 80), opaqueBlack) << "the paged canvas is opaque";
    // Once the picture is there, the next opening makes the background and the same time shows it.
    tests::TempFolder folder(L"frames-late-picture");
    ASSERT_TRUE(writePicture(folder.path(L"late.png"), 200, 100, std::vector<std::uint32_t>(200 * 100, 0xFF00FF00u)));
    paged->set("imagepath", fileUri(folder.path(L"late.png")));
    ASSERT_EQ(paged->open(), 0);
    EXPECT_EQ(paged->read(4.0).at(150, 80), 0xFF00FF00u);
}

/// Two pages over ten seconds: a white one, then a red one.
std::vector<std::pair<std::string, std::string>> twoPages() {
    return {{"plugindata_0", pluginData(documentXml(0, 0, 100, 50, rectangleXml(0, 0, 100, 50, 255, 255, 255)))},
            {"plugindata_1", pluginData(documentXml(0, 0, 100, 50, rectangleXml(0, 0, 100, 50, 255, 0, 0)))}};
}

TEST_F(Frames, FadeEachPageInAndOut) {
    auto pages = filter({{"backgroundtype", "bt_singlecolor"}, {"color", "black"}});
    auto clear = filter({{"backgroundtype", "bt_transparent"}});
    for (const auto& [name, value] : twoPages()) {
        pages->set(name, value);
        clear->set(name, value);
    }
    ASSERT_EQ(pages->open(), 0);
    ASSERT_EQ(clear->open(), 0);
    struct Case {
        double time;
        unsigned alpha;
        bool red;
    };
    for (auto [time, alpha, red] : {Case{0.0, 0, false},
                                    {0.25, 190, false},
                                    {0.4, 255, false},
                                    {2.5, 255, false},
                                    {4.75, 190, false},
                                    {5.0, 0, false},
                                    {5.25, 190, true},
                                    {7.5, 255, true},
                                    {10.0, 0, true},
                                    {-1.0, 0, false},
                                    {11.0, 0, false}}) {
        unsigned other = red ? 0 : alpha;
        EXPECT_EQ(pages->read(time).at(100, 50), argb(255, alpha, other, other)) << "t=" << time;
        EXPECT_EQ(clear->read(time).at(100, 50), argb(alpha, alpha, other, other)) << "t=" << time;
    }
}

TEST_F(Frames, KeepTheSlotOfAPageThatDoesNotParseAsAnEmptyPage) {
    const std::string broken = base64Unpadded("<document>");
    std::vector<std::pair<std::string, std::string>> pages = twoPages();
    // A third page that does not parse still takes its third of the time; a page sent again that does not parse
    // is empty.
    auto third = filter({{"duration", "9"}, pages[0], pages[1], {"plugindata_2", broken}});
    EXPECT_EQ(third->lastError(), "could not parse xml for parameter plugindata_2");
    auto again = filter({{"duration", "9"}, pages[0], pages[1], {"plugindata_1", broken}});
    for (auto [time, thirds, halves] : {std::tuple{1.5, 0xFFFFFFFFu, 0xFFFFFFFFu},
                                        {4.5, 0xFFFF0000u, opaqueBlack},
                                        {7.5, opaqueBlack, opaqueBlack}}) {
        EXPECT_EQ(third->read(time).at(100, 50), thirds) << "t=" << time;
        EXPECT_EQ(again->read(time).at(100, 50), halves) << "t=" << time;
    }
}

TEST_F(Frames, HandOutAFrameForAnyTime) {
    for (const char* type : {"ct_scrolling", "ct_paged"}) {
        for (const char* duration : {"10", "0", "-5", "nan", "1e308", "inf"}) {
            auto any = filter({{"type", type},
                               {"duration", duration},
                               {"plugindata", pluginData(roll)},
                               {"backgroundtype", "bt_singlecolor"},
                               {"color", "#204060"}});
            for (double t : {-1e308, -1.0, 0.0, 3.0, 1e12, 1e308, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()}) {
                Frame frame = any->read(t);
                ASSERT_EQ(frame.pixels.size(), 20000u) << type << " over " << duration << " at " << t;
                EXPECT_TRUE(allAlpha(frame, 255));
            }
        }
    }
}

TEST_F(Frames, DoNotDependOnTheOrderOfReading) {
    for (const char* type : {"ct_scrolling", "ct_paged"}) {
        std::vector<double> times;
        for (int i = 0; i <= 40; ++i)
            times.push_back(i * 0.25);
        auto inOrder = filter({{"type", type}, {"plugindata", pluginData(roll)}});
        std::vector<Frame> expected;
        for (double t : times)
            expected.push_back(inOrder->read(t));
        std::vector<std::size_t> order(times.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), std::mt19937(20261229));
        auto shuffled = filter({{"type", type}, {"plugindata", pluginData(roll)}});
        for (std::size_t i : order)
            EXPECT_EQ(shuffled->read(times[i]), expected[i]) << type << " t=" << times[i];
    }
}

TEST_F(Frames, KeepInstancesApart) {
    auto alone = [&](bool scrolling) {
        return filter({{"type", scrolling ? "ct_scrolling" : "ct_paged"},
                       {"plugindata", pluginData(roll)},
                       {"backgroundtype", scrolling ? "bt_transparent" : "bt_singlecolor"},
                       {"color", "navy"}});
    };
    std::vector<Frame> first, second;
    {
        auto a = alone(true);
        auto b = alone(false);
        for (double t : {1.0, 4.0, 7.0}) {
            first.push_back(a->read(t));
            second.push_back(b->read(t));
        }
    }
    auto a = alone(true);
    auto b = alone(false);
    std::size_t i = 0;
    for (double t : {1.0, 4.0, 7.0}) {
        EXPECT_EQ(a->read(t), first[i]) << t;
        EXPECT_EQ(b->read(t), second[i]) << t;
        ++i;
    }
}

TEST_F(Frames, FollowASizeChangedAfterOpening) {
    auto pages = filter({{"backgroundtype", "bt_singlecolor"}, {"color", "#123456"}});
    for (const auto& [name, value] : twoPages())
        pages->set(name, value);
    ASSERT_EQ(pages->open(), 0);
    Frame before = pages->read(2.5);
    pages->set("width", "300");
    pages->set("height", "20");
    Frame after = pages->read(2.5);
    ASSERT_EQ(after.stride, -1200) << "a new frame, not the one held for this page and alpha";
    // The page keeps the first document's rectangle, now 40 x 20 pixels; the background is made again for the new
    // size and reaches every pixel.
    EXPECT_EQ(after.at(10, 10), argb(255, 255, 255, 255));
    EXPECT_EQ(after.at(150, 10), argb(255, 0x12, 0x34, 0x56));
    EXPECT_EQ(after.at(299, 19), argb(255, 0x12, 0x34, 0x56));
    pages->set("width", "100");
    EXPECT_EQ(pages->read(2.5).stride, -400);
}

} // namespace
} // namespace rollcast::hosttest
