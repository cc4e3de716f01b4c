#include "graphics/drawing/AlphaCoverage.h"
#include <array>
#include <gtest/gtest.h>
#include <vector>

using graphics::coveredPixel;

namespace {

using Bgra = std::array<std::uint8_t, 4>;

TEST(AlphaCoverage, TouchedPixelsGainTheAlphaOfTheirColour) {
    struct Case {
        const char* what;
        Bgra before, drawn;
        int touched, weighted;
        Bgra after;
    };
    for (const Case& c : {
             Case{"opaque red on nothing", {0, 0, 0, 0}, {0, 0, 255, 0}, 255, 255, {0, 0, 255, 255}},
             Case{"black on nothing", {0, 0, 0, 0}, {0, 0, 0, 0}, 255, 255, {0, 0, 0, 255}},
             Case{"anti-aliased edge", {0, 0, 0, 0}, {0, 0, 128, 0}, 128, 128, {0, 0, 128, 128}},
             Case{"transparent pen", {10, 20, 30, 40}, {0, 0, 255, 0}, 255, 0, {10, 20, 30, 40}},
             Case{"half red over white", {255, 255, 255, 255}, {0, 0, 255, 0}, 255, 128, {127, 127, 255, 255}},
             Case{"or over half alpha", {50, 50, 50, 50}, {255, 255, 255, 0}, 255, 128, {153, 153, 153, 153}},
             Case{"untouched", {1, 2, 3, 4}, {1, 2, 3, 4}, 0, 0, {1, 2, 3, 4}},
         }) {
        Bgra pixel = c.drawn;
        coveredPixel(c.before.data(), pixel.data(), c.touched, c.weighted);
        EXPECT_EQ(pixel, c.after) << c.what;
    }
}

} // namespace

namespace {

// Run by run, a drawing's pixels end as coveredPixel makes them one by one: whole stretches of any length and
// where they start, edges, faint and colour-alpha coverage between them, stray bytes without red, rows apart.
TEST(AlphaCoverage, RunsGiveEveryCoveredPixelWhatItWouldGetAlone) {
    constexpr int width = 23, height = 5, stride = width * 4;
    std::vector<std::uint8_t> before(stride * height), drawn(stride * height), cover(stride * height, 0);
    for (int i = 0; i < stride * height; ++i) {
        before[i] = static_cast<std::uint8_t>(i * 37 % 251);
        drawn[i] = static_cast<std::uint8_t>(i * 91 % 241);
    }
    auto setCover = [&](int x, int y, std::uint8_t red, std::uint8_t green) {
        cover[y * stride + x * 4 + 2] = red;
        cover[y * stride + x * 4 + 1] = green;
    };
    for (int x = 1; x < 22; ++x)
        setCover(x, 0, 255, 255); // one whole run, not aligned to blocks
    for (int x = 0; x < width; ++x)
        setCover(x, 1, 255, x % 3 == 0 ? 255 : 128); // whole and colour-alpha pixels alternating
    setCover(4, 2, 90, 90);                          // an anti-aliased edge alone
    setCover(5, 2, 0, 40);                           // a stray byte without red: not touched
    for (int x = 6; x < 15; ++x)
        setCover(x, 2, 255, 255);
    setCover(15, 2, 30, 10);
    setCover(22, 4, 255, 255); // the last pixel
    std::vector<std::uint8_t> expected = drawn;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* c = &cover[y * stride + x * 4];
            if (c[2] != 0)
                graphics::coveredPixel(&before[y * stride + x * 4], &expected[y * stride + x * 4], c[2], c[1]);
        }

    std::vector<std::uint8_t> picture = before;
    graphics::CCoverage coverage;
    coverage.collect({picture.data(), stride}, {cover.data(), stride}, 0, 0, width, height);
    picture = drawn; // what GDI left
    coverage.apply({picture.data(), stride});
    EXPECT_EQ(picture, expected);
    EXPECT_EQ(cover, std::vector<std::uint8_t>(cover.size(), 0)) << "the coverage is left clear";
}

} // namespace
