// Frame sizes through the real DLL: every size that open admits renders with every background in both modes,
// a picture background shows at every shape and size, and a size changed after opening is drawn whole.
#include "tests/plugin/RollcastDll.h"
#include "tests/support/ProcessMemory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace rollcast::hosttest {
namespace {

/// A roll 300 units long with a red block at y 100 to 110, x 10 to 30.
const std::string roll = documentXml(0, 0, 100, 300, rectangleXml(10, 100, 20, 10, 255, 0, 0));

class Sizes : public RollcastDll {
protected:
    void SetUp() override {
        RollcastDll::SetUp();
        ASSERT_TRUE(writePicture(folder_.path(L"gradient.png"), 16, 8, std::vector<std::uint32_t>(16 * 8, ~0u)));
    }
    std::string picture(const std::wstring& name, int width, int height, std::uint32_t colour) {
        EXPECT_TRUE(writePicture(folder_.path(name.c_str()), width, height,
                                 std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, colour)));
        return fileUri(folder_.path(name.c_str()));
    }
    std::unique_ptr<CFilter> filter(const std::string& type, const std::string& background, int width, int height,
                                    const std::string& image) {
        auto made = std::make_unique<CFilter>(library());
        made->set("width", std::to_string(width));
        made->set("height", std::to_string(height));
        made->set("duration", "10");
        made->set("type", type);
        made->set("plugindata", pluginData(roll));
        made->set("backgroundtype", background);
        made->set("color", "#336699");
        made->set("skinpath", fileUri(folder_.path()));
        made->set("imagepath", image);
        return made;
    }

    tests::TempFolder folder_{L"sizes"};
};

TEST_F(Sizes, EverySizeThatOpensRendersWithEveryBackgroundInBothModes) {
    const std::string image = picture(L"picture.png", 64, 32, 0xFF20C040u);
    struct Case {
        int width, height;
        bool renders;
    };
    for (auto [width, height, renders] : {Case{1, 1, true},
                                          {3840, 2160, true},
                                          {4096, 4096, true},
                                          {16384, 1024, true},
                                          {1024, 16384, true},
                                          {16384, 16, true},
                                          {1, 16384, true},
                                          {16384, 4096, false},
                                          {8192, 8192, false},
                                          {65536, 1024, false},
                                          {4194304, 16, false},
                                          {67108864, 1, false},
                                          {1, 67108864, false}}) {
        for (const char* type : {"ct_scrolling", "ct_paged"}) {
            for (const char* background : {"bt_image", "bt_gradient", "bt_singlecolor", "bt_transparent"}) {
                const std::string name =
                    std::to_string(width) + " x " + std::to_string(height) + " " + type + " " + background;
                auto tried = filter(type, background, width, height, image);
                if (!renders) {
                    EXPECT_EQ(tried->open(), -1) << name;
                    EXPECT_EQ(tried->lastError().rfind("invalid frame size", 0), 0u) << tried->lastError();
                    EXPECT_TRUE(tried->read(4.0).pixels.empty()) << name;
                    continue;
                }
                ASSERT_EQ(tried->open(), 0) << name << ": " << tried->lastError();
                // The first frame renders the tiles, a later one new tiles beside the kept ones.
                for (double time : {4.0, 6.0}) {
                    Frame frame = tried->read(time);
                    ASSERT_FALSE(frame.pixels.empty()) << name << " t=" << time << ": " << tried->lastError();
                    if (std::string(background) != "bt_transparent") {
                        EXPECT_EQ(frame.alpha(width / 2, height / 2), 255u) << name << " t=" << time;
                    }
                }
            }
        }
    }
}

TEST_F(Sizes, ASizeThatCannotRenderIsRefusedWhenSetAndKeptSoFramesAreRefused) {
    CFilter tried(library());
    EXPECT_EQ(tried.set("width", "65536"), -1) << "too long a side alone";
    EXPECT_EQ(tried.lastError().rfind("invalid frame size 65536 x 1: frames have at most 16384", 0), 0u)
        << tried.lastError();
    EXPECT_EQ(tried.set("width", "16384"), 0);
    EXPECT_EQ(tried.set("height", "4096"), -1) << "too many pixels";
    EXPECT_EQ(tried.open(), -1);
    EXPECT_TRUE(tried.read(1.0).pixels.empty()) << "never a frame of another size than the one set";
    EXPECT_EQ(tried.set("height", "1024"), 0);
    EXPECT_EQ(tried.open(), 0) << tried.lastError();
    EXPECT_EQ(tried.read(1.0).pixels.size(), 16384u * 1024u);
}

TEST_F(Sizes, APictureOfAnyShapeShowsAtTheFramesCentre) {
    struct Case {
        int pictureWidth, pictureHeight, width, height;
    };
    for (auto [pictureWidth, pictureHeight, width, height] : {Case{16, 256, 3840, 2160},
                                                              {64, 32, 3840, 2160},
                                                              {4096, 1, 3840, 2160},
                                                              {1, 4096, 3840, 2160},
                                                              {16, 256, 4096, 1024},
                                                              {64, 32, 16384, 1024},
                                                              {64, 32, 1, 4096},
                                                              {4096, 1, 16, 16}}) {
        const std::string shape = std::to_string(pictureWidth) + " x " + std::to_string(pictureHeight);
        const std::string image = picture(L"shape.png", pictureWidth, pictureHeight, 0xFF20C040u);
        // Both modes draw the same background; scrolling is tried with the first shape.
        for (const char* type : {"ct_paged", "ct_scrolling"}) {
            if (type[3] == 's' && pictureWidth != 16)
                continue;
            auto shown = filter(type, "bt_image", width, height, image);
            ASSERT_EQ(shown->open(), 0) << shown->lastError();
            EXPECT_EQ(shown->lastError(), "") << shape;
            // Far from the roll's block, which is at the left; a picture one row high lies on row (height - 1) / 2.
            Frame frame = shown->read(1.0);
            ASSERT_FALSE(frame.pixels.empty()) << shape << " " << type;
            EXPECT_TRUE(closeTo(frame.at(width * 3 / 4, (height - 1) / 2), 0xFF20C040u))
                << shape << " at " << width << " x " << height << " " << type;
        }
    }
}

TEST_F(Sizes, AFrameReadAtAnotherSizeThanOpenedIsDrawnWholeAtThatSize) {
    for (const char* type : {"ct_scrolling", "ct_paged"}) {
        auto resized = filter(type, "bt_singlecolor", 200, 100, "");
        ASSERT_EQ(resized->open(), 0) << resized->lastError();
        ASSERT_FALSE(resized->read(4.0).pixels.empty());
        for (auto [width, height] :
             {std::pair{400, 300}, {2000, 2000}, {16384, 16}, {50, 400}, {8, 8192}, {200, 100}}) {
            resized->set("width", std::to_string(width));
            resized->set("height", std::to_string(height));
            Frame frame = resized->read(4.0);
            ASSERT_EQ(frame.pixels.size(), static_cast<std::size_t>(width) * height) << resized->lastError();
            EXPECT_TRUE(
                std::all_of(frame.pixels.begin(), frame.pixels.end(), [](std::uint32_t p) { return p >> 24 == 255; }))
                << type << " " << width << " x " << height;
            EXPECT_EQ(frame.at(width - 1, height - 1), 0xFF336699u) << type << " " << width << " x " << height;
        }
        // At 400 x 300 the view is 100 x 75 units; scrolling at t = 4 it starts at y = 375 * 0.4 - 75 = 75, so the
        // block is at pixels x 40 to 120, y 100 to 140.
        resized->set("width", "400");
        resized->set("height", "300");
        Frame frame = resized->read(4.0);
        if (std::string(type) == "ct_scrolling") {
            EXPECT_EQ(frame.at(80, 120), 0xFFFF0000u);
            EXPECT_EQ(frame.at(80, 145), 0xFF336699u);
        } else {
            // The page is fitted by its height: 300 units to 300 pixels, the block at x 10 to 30, y 100 to 110.
            EXPECT_EQ(frame.at(20, 105), 0xFFFF0000u);
        }
    }
}

TEST_F(Sizes, APictureFarTallerThanTheFrameShowsItsMiddle) {
    // Enlarged to the frame's width, these pictures are 2^26 to 2^32 rows high: the frame shows a sliver of the
    // sixteen green rows in their middle, between red, and the picture's rows that it scales stay near the frame's.
    struct Case {
        int pictureHeight, width, height;
    };
    for (auto [pictureHeight, width, height] : {Case{4096, 16384, 1024}, {131072, 16384, 1024}, {262144, 16384, 16}}) {
        std::vector<std::uint32_t> halves(static_cast<std::size_t>(pictureHeight), 0xFFFF0000u);
        std::fill(halves.begin() + pictureHeight / 2 - 8, halves.begin() + pictureHeight / 2 + 8, 0xFF00FF00u);
        ASSERT_TRUE(writePicture(folder_.path(L"tall.png"), 1, pictureHeight, halves));
        auto shown = filter("ct_paged", "bt_image", width, height, fileUri(folder_.path(L"tall.png")));
        ASSERT_EQ(shown->open(), 0) << shown->lastError();
        Frame frame = shown->read(1.0);
        ASSERT_FALSE(frame.pixels.empty()) << shown->lastError();
        const std::string name =
            "1 x " + std::to_string(pictureHeight) + " at " + std::to_string(width) + " x " + std::to_string(height);
        EXPECT_TRUE(closeTo(frame.at(width * 3 / 4, height / 4), 0xFF00FF00u)) << name;
        EXPECT_TRUE(closeTo(frame.at(width * 3 / 4, height * 3 / 4), 0xFF00FF00u)) << name;
    }
}

TEST_F(Sizes, ScrollingTilesFollowASizeChangedWhilePaged) {
    // Opened scrolling at 200 x 100, read paged at 400 x 300, then scrolling again at that size: the tiles are
    // those of 400 x 300, as a filter opened at that size draws them.
    auto changed = filter("ct_scrolling", "bt_singlecolor", 200, 100, "");
    ASSERT_EQ(changed->open(), 0);
    ASSERT_FALSE(changed->read(4.0).pixels.empty());
    changed->set("type", "ct_paged");
    changed->set("width", "400");
    changed->set("height", "300");
    ASSERT_FALSE(changed->read(4.0).pixels.empty());
    changed->set("type", "ct_scrolling");
    auto opened = filter("ct_scrolling", "bt_singlecolor", 400, 300, "");
    ASSERT_EQ(opened->open(), 0);
    for (double time : {4.0, 4.5}) {
        Frame frame = changed->read(time);
        keepFramePicture("sizes scrolling after paged t=" + std::to_string(time), frame.width, frame.height,
                         frame.pixels);
        EXPECT_TRUE(frame == opened->read(time)) << "t=" << time;
    }
}

TEST_F(Sizes, ATypeChangedAfterOpeningDrawsAsAnOpeningOfThatType) {
    // The type is read by each frame: a filter opened paged and then read scrolling, at the size it opened at or
    // at another, shows the roll as a filter opened scrolling does, and back again.
    struct Case {
        const char* name;
        int width, height; // read at, after opening at 200 x 100
    };
    for (auto [name, width, height] : {Case{"the same size", 200, 100}, {"another size", 400, 300}}) {
        auto changed = filter("ct_paged", "bt_singlecolor", 200, 100, "");
        ASSERT_EQ(changed->open(), 0);
        ASSERT_FALSE(changed->read(4.0).pixels.empty());
        changed->set("type", "ct_scrolling");
        changed->set("width", std::to_string(width));
        changed->set("height", std::to_string(height));
        auto opened = filter("ct_scrolling", "bt_singlecolor", width, height, "");
        ASSERT_EQ(opened->open(), 0);
        auto paged = filter("ct_paged", "bt_singlecolor", width, height, "");
        ASSERT_EQ(paged->open(), 0);
        for (double time : {3.2, 4.0, 3.2}) {
            Frame frame = changed->read(time);
            keepFramePicture(std::string("sizes scrolling after opened paged at ") + name, frame.width, frame.height,
                             frame.pixels);
            EXPECT_TRUE(frame == opened->read(time)) << name << ", t=" << time;
        }
        changed->set("type", "ct_paged");
        EXPECT_TRUE(changed->read(5.0) == paged->read(5.0)) << name << ", paged again";
    }
}

TEST_F(Sizes, ManySizeChangesDrawEachSizeAsAnOpeningAtItAndKeepMemoryFlat) {
    const std::string image = picture(L"middle.png", 64, 32, 0xFF20C040u);
    struct Size {
        int width, height;
    };
    const std::vector<Size> sizes{{640, 360}, {2048, 1024}, {16384, 16}, {16, 4096}, {1, 1}};
    for (const char* type : {"ct_scrolling", "ct_paged"}) {
        auto changing = filter(type, "bt_image", 320, 180, image);
        ASSERT_EQ(changing->open(), 0);
        std::size_t settled = 0;
        for (int round = 0; round < 3; ++round) {
            for (auto [width, height] : sizes) {
                // The smaller side first, so that no size between is refused.
                changing->set(width < height ? "width" : "height", std::to_string(std::min(width, height)));
                changing->set(width < height ? "height" : "width", std::to_string(std::max(width, height)));
                Frame frame = changing->read(4.0);
                ASSERT_EQ(frame.pixels.size(), static_cast<std::size_t>(width) * height) << changing->lastError();
                if (round == 0) {
                    auto opened = filter(type, "bt_image", width, height, image);
                    ASSERT_EQ(opened->open(), 0);
                    EXPECT_TRUE(opened->read(4.0) == frame) << type << " " << width << " x " << height;
                }
            }
            if (round == 0)
                settled = tests::committedMemory();
        }
        EXPECT_LT(tests::committedMemory(), settled + (64u << 20)) << type;
    }
}

TEST_F(Sizes, ASizeChangedWhileAFrameIsHeldLeavesItsPixelsWhole) {
    for (const char* type : {"ct_scrolling", "ct_paged"}) {
        auto held = filter(type, "bt_singlecolor", 300, 200, "");
        ASSERT_EQ(held->open(), 0);
        unsigned char* pixels = nullptr;
        int stride = 0;
        ASSERT_EQ(library().beginReadFrame(held->handle(), 4.0, &pixels, &stride), 0);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(held->set("width", "16384"), 0);
        EXPECT_EQ(held->set("height", "4096"), -1);
        // The frame handed out stays the one of 300 x 200 until the next frame: its last pixel is still there.
        std::uint32_t last = 0;
        std::memcpy(&last, pixels + std::ptrdiff_t(199) * stride + 299 * 4, 4);
        EXPECT_EQ(last, 0xFF336699u) << type;
        EXPECT_EQ(library().endReadFrame(held->handle()), 0);
        EXPECT_TRUE(held->read(4.0).pixels.empty()) << type << ": the size refused gives no frame";
        held->set("height", "16");
        EXPECT_EQ(held->read(4.0).pixels.size(), 16384u * 16u) << held->lastError();
    }
}

TEST_F(Sizes, APageOfATinyDurationStartsAndEndsUnseen) {
    for (const char* duration : {"5e-324", "2e-323"}) {
        auto tiny = filter("ct_paged", "bt_transparent", 20, 10, "");
        tiny->set("duration", duration);
        tiny->set("plugindata", pluginData(documentXml(0, 0, 100, 50, rectangleXml(0, 0, 100, 50, 255, 255, 255))));
        ASSERT_EQ(tiny->open(), 0);
        const double end = std::strtod(duration, nullptr);
        EXPECT_EQ(tiny->read(0.0).alpha(10, 5), 0u) << duration;
        EXPECT_EQ(tiny->read(end).alpha(10, 5), 0u) << duration;
    }
}

} // namespace
} // namespace rollcast::hosttest
